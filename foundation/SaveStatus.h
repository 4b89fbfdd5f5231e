#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace BaseFramework {

// Whether the player's progress and settings reach the disk. Every save that fails (a full
// disk, no permission) is reported here: one error line naming what was not saved and where,
// and, once per picture opening, the toast "progress could not be saved". Failed writes of the
// preferences store (works lists, player data) are reported here by themselves.
//
// Any thread; the toast is shown on the main thread.
class SaveStatus {
public:
    using Notice = std::function<void(const std::string& text)>;

    static constexpr std::string_view kNotSavedText = "progress could not be saved";

    // `what` names the data for the log ("the region list"), `where` the file or key.
    static void Failed(std::string_view what, std::string_view where);
    static void Succeeded();
    // A picture opens: its first failed save is shown again.
    static void BeginOpening();

    // False from a failed save until a save succeeds; true before any save.
    static bool LastSaveSucceeded();
    static int FailedSaves(); // since the process started

    // Takes the toast instead of the scene's toast manager (tests); empty puts it back.
    static void SetNotice(Notice notice);
};

}
