#pragma once
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Texture2D.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace GameUtil {

// Screen captures written to files, with an optional watermark. The routines wait for the end
// of the frame so the frame is fully drawn; a component runs them with StartRoutine.
// (Rendering one scene object through a 3-D camera is not offered: this engine draws the UI only.)
class ScreenshotUtil {
public:
    using Finish = std::function<void(const std::string& path)>;

    // The persistent data folder's "screenshot.png", the target when no path is given.
    static std::string SCREENSHOT_FILE_PATH();

    static engine::Routine Capture(
        Finish onFinish, std::string path = {}, std::shared_ptr<engine::Texture2D> watermask = nullptr);
    static engine::Routine Capture(engine::Rect fromRect, Finish onFinish, std::string path = {},
        std::shared_ptr<engine::Texture2D> watermask = nullptr);
    static engine::Routine Capture(const engine::RectTransform& rect, Finish onFinish, std::string path = {},
        std::shared_ptr<engine::Texture2D> watermask = nullptr);
    static engine::Routine Capture(engine::Rect fromRect, std::shared_ptr<engine::Texture2D> toTex, int toX, int toY,
        Finish onFinish, std::string path = {}, std::shared_ptr<engine::Texture2D> watermask = nullptr);
    static engine::Routine Capture(engine::Rect fromRect, std::shared_ptr<engine::Texture2D> toTex, engine::Rect toRect,
        Finish onFinish, std::string path = {}, std::shared_ptr<engine::Texture2D> watermask = nullptr);

    // The same at once, without waiting for the frame's end.
    static void CaptureSync(engine::Rect fromRect, Finish onFinish, std::string path = {},
        std::shared_ptr<engine::Texture2D> waterMask = nullptr);
    static void CaptureSync(const engine::RectTransform& rect, Finish onFinish, std::string path = {},
        std::shared_ptr<engine::Texture2D> waterMask = nullptr);

private:
    static void WriteCapture(engine::Texture2D& texture, Finish& onFinish, std::string path,
        const std::shared_ptr<engine::Texture2D>& watermask);
};

}

// A developer control that captures the screen into "<w>x<h>_<language>/Screenshot_<n>.png".
class ScreenShot : public engine::Component {
public:
    // Hides its own object for the capture and shows it again 2 s later.
    void CaptureScreen();
    static void CaptureScreens();

private:
    static inline int _index = 0;
};
