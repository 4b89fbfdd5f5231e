#pragma once
#include <string>

namespace Base::Native::NativeShare {

// The system share sheet, through the maker's share helper.
class ShareUtil {
public:
    static constexpr const char* SHARE_DIALOG_TITLE = "Share to";

    // True when the sheet took the image.
    static bool ShareImage(const std::string& imagePath, const std::string& text, const std::string& subject,
        const std::string& title, const std::string& dialogTitle);
    // Shares `text` followed directly by `url`.
    static bool ShareText(const std::string& text, const std::string& url, const std::string& subject,
        const std::string& title, const std::string& dialogTitle);
};

}
