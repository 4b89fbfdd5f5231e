/*
 * Copies pixels off the screen, optionally stamps a watermark on them, and saves them to disk. The
 * whole-screen and RectTransform forms only work out a screen rectangle and pass it on. The
 * rectangle forms read the pixels, and WriteCapture then does the shared last steps of watermark,
 * save and callback. The component at the end takes a separate path: it numbers its shots and
 * hands each target file straight to the engine's screenshot call.
 */
#include "foundation/ScreenshotUtil.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/Localization.h"
#include "foundation/RectTransformExtension.h"
#include "foundation/StringExtension.h"
#include "foundation/Texture2DExtension.h"

#include <filesystem>

namespace GameUtil {

namespace {
// Each field is cut toward zero on its own: x 10.9 with width 20.9 becomes 10 and 20, so the right
// edge moves from 31.8 to 30.
engine::RectInt ToPixels(const engine::Rect& rect)
{
    return { static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
        static_cast<int>(rect.height) };
}

// The caller owns the result and must call Destroy on it once the pixels are used.
std::shared_ptr<engine::Texture2D> Read(const engine::Rect& fromRect)
{
    auto pixels = ToPixels(fromRect);
    // An empty area still needs a valid texture: a width of 0.5 is cut to 0 and raised to 1 here.
    // Only the texture is raised; the read below keeps the cut size.
    auto texture = engine::Texture2D::Create(
        std::max(pixels.width, 1), std::max(pixels.height, 1), engine::TextureFormat::ARGB32, false);
    engine::ScreenCapture::ReadPixels(*texture, pixels, 0, 0);
    texture->Apply();
    return texture;
}

engine::Rect WholeScreen()
{
    return { 0, 0, static_cast<float>(engine::Screen::GetWidth()), static_cast<float>(engine::Screen::GetHeight()) };
}
}

std::string ScreenshotUtil::SCREENSHOT_FILE_PATH()
{
    return (engine::Application::GetPersistentDataPath() / "screenshot.png").string();
}

// The watermark goes into `texture` itself, so a caller's own target texture keeps it afterwards.
// `onFinish` receives the path actually used, which matters when an empty one was replaced by the
// default. Captures that give no path all write to that same file.
void ScreenshotUtil::WriteCapture(
    engine::Texture2D& texture, Finish& onFinish, std::string path, const std::shared_ptr<engine::Texture2D>& watermask)
{
    if (path.empty())
        path = SCREENSHOT_FILE_PATH();
    if (watermask)
        Texture2DExtension::AddWatermark(texture, *watermask);
    Texture2DExtension::Save(texture, path);
    if (onFinish)
        onFinish(path);
}

// The screen is measured before the inner routine waits for the frame's end.
engine::Routine ScreenshotUtil::Capture(Finish onFinish, std::string path, std::shared_ptr<engine::Texture2D> watermask)
{
    co_await Capture(WholeScreen(), std::move(onFinish), std::move(path), std::move(watermask));
}

engine::Routine ScreenshotUtil::Capture(
    engine::Rect fromRect, Finish onFinish, std::string path, std::shared_ptr<engine::Texture2D> watermask)
{
    co_await engine::EndOfFrame {};
    auto texture = Read(fromRect);
    WriteCapture(*texture, onFinish, std::move(path), watermask);
    // Destroyed only after the callback has returned, since saving needs the pixels.
    texture->Destroy();
}

// `rect` is held by reference, so it must still exist when this body runs. Its area is worked out
// before the wait, so a move later in the frame does not shift the captured region.
engine::Routine ScreenshotUtil::Capture(
    const engine::RectTransform& rect, Finish onFinish, std::string path, std::shared_ptr<engine::Texture2D> watermask)
{
    co_await Capture(
        RectTransformExtension::GetScreenRect(rect), std::move(onFinish), std::move(path), std::move(watermask));
}

// `toTex` must not be null. It stays the caller's and is not destroyed here; the whole texture is
// saved, not just the part that was captured.
engine::Routine ScreenshotUtil::Capture(engine::Rect fromRect, std::shared_ptr<engine::Texture2D> toTex, int toX,
    int toY, Finish onFinish, std::string path, std::shared_ptr<engine::Texture2D> watermask)
{
    co_await engine::EndOfFrame {};
    Texture2DExtension::CaptureScreen(*toTex, fromRect, toX, toY);
    WriteCapture(*toTex, onFinish, std::move(path), watermask);
}

engine::Routine ScreenshotUtil::Capture(engine::Rect fromRect, std::shared_ptr<engine::Texture2D> toTex,
    engine::Rect toRect, Finish onFinish, std::string path, std::shared_ptr<engine::Texture2D> watermask)
{
    co_await engine::EndOfFrame {};
    auto shot = Read(fromRect);
    Texture2DExtension::Overlay(*toTex, *shot, static_cast<int>(toRect.x), static_cast<int>(toRect.y),
        static_cast<int>(toRect.width), static_cast<int>(toRect.height));
    // The pixels are already in `toTex`, so the intermediate shot can go before the file is
    // written.
    shot->Destroy();
    WriteCapture(*toTex, onFinish, std::move(path), watermask);
}

// The callback has already run when this returns.
void ScreenshotUtil::CaptureSync(
    engine::Rect fromRect, Finish onFinish, std::string path, std::shared_ptr<engine::Texture2D> waterMask)
{
    auto texture = Read(fromRect);
    WriteCapture(*texture, onFinish, std::move(path), waterMask);
    texture->Destroy();
}

void ScreenshotUtil::CaptureSync(
    const engine::RectTransform& rect, Finish onFinish, std::string path, std::shared_ptr<engine::Texture2D> waterMask)
{
    CaptureSync(
        RectTransformExtension::GetScreenRect(rect), std::move(onFinish), std::move(path), std::move(waterMask));
}

}

void ScreenShot::CaptureScreen()
{
    GetGameObject()->SetActive(false);
    CaptureScreens();
    // Our own object is inactive now, so the executor hosts the delay.
    BaseFramework::CoroutineTaskExtension::Delay(
        nullptr, 2.0f, [self = engine::Handle<engine::GameObject>(GetGameObject())] {
            // The object may have been destroyed during the delay, so the handle is tested first.
            if (self)
                self->SetActive(true);
        });
}

// The counter starts at 0 in each run, so the first shot empties its folder of an earlier run's
// files. Later shots only add: if the language changes after shot 2, the next one goes to the new
// language's folder as Screenshot_3.png, and that folder is not emptied first.
void ScreenShot::CaptureScreens()
{
    ++_index;
    auto language = BaseFramework::Localization::Instance()->LocalLanguage().value_or("");
    auto folder = engine::Application::GetPersistentDataPath()
        / BaseFramework::StringExtension::Format(
            "{0}x{1}_{2}", engine::Screen::GetWidth(), engine::Screen::GetHeight(), language);
    // The overloads taking an error code report a filesystem failure without throwing, and the
    // capture is requested either way.
    std::error_code error;
    if (_index == 1)
        std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    engine::ScreenCapture::CaptureScreenshot(
        folder / BaseFramework::StringExtension::Format("Screenshot_{0}.png", _index));
}
