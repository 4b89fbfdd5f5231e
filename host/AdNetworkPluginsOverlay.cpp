/*
 * Draws the ad networks' ads with engine UI and reports back how a full-screen ad ended. Two
 * optionals hold what is up, one full-screen ad and one banner; the scene objects are built on the
 * first show and afterwards only switched on and off. A driver component on the root object calls
 * Tick from its Update, which runs the countdown down and has Refresh lay out what shows. A press
 * on the close button leads through Press to Close, which hides the ad and then runs the caller's
 * callback.
 */
#include "host/AdNetworkPluginsOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace host {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// Above every canvas of the game.
constexpr int kSortingOrder = 30000;

// Runs the overlay's frame step; the overlay itself is no engine object.
class OverlayDriver : public engine::Component {
public:
    explicit OverlayDriver(AdNetworkPluginsOverlay* overlay)
        : _overlay(overlay)
    { }
    // Cuts the link when the overlay goes, so an Update that still comes afterwards finds null and
    // does nothing.
    void Detach() { _overlay = nullptr; }

protected:
    void Update() override
    {
        // Unscaled time keeps the countdown independent of the game's time scale, so an ad still
        // runs out while the game is paused through it.
        if (_overlay)
            _overlay->Tick(engine::Engine::Current().GetUnscaledDeltaTime());
    }

private:
    AdNetworkPluginsOverlay* _overlay;
};

// One screen unit: a pixel of a 540 pixel wide portrait screen.
float Unit() { return std::max(0.25f, std::min(engine::Screen::GetWidth(), engine::Screen::GetHeight()) / 540.0f); }

GameObject* Panel(const char* name, GameObject* parent, Color color)
{
    auto* object = GameObject::CreateUI(name, parent);
    object->AddComponent<ui::Image>()->SetColor(color);
    return object;
}

// The label stretches over its parent, so whoever sizes the parent sizes the text area too. It is
// no raycast target, which leaves presses to the panel behind it.
ui::Text* Label(const char* name, GameObject* parent, Color color)
{
    auto* object = GameObject::CreateUI(name, parent);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({ 0, 0 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
    auto* text = object->AddComponent<ui::Text>();
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

// Places a rectangle at a screen rectangle; the overlay's canvas units are screen pixels.
void Place(GameObject* object, Rect area)
{
    // With anchors and pivot all at the lower left corner, the anchored position is that corner
    // and the size delta is the plain size. This holds for children of the full-screen panel as
    // well, because that panel covers the whole canvas.
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin({ 0, 0 });
    rect->SetAnchorMax({ 0, 0 });
    rect->SetPivot({ 0, 0 });
    rect->SetAnchoredPosition(area.Min());
    rect->SetSizeDelta(area.Size());
}

// Corner 0 is the lower left and corner 2 the upper right. Nothing comes back for an object that
// is missing or hidden, so a caller never gets the rectangle of something that does not show.
std::optional<Rect> ScreenRect(const engine::Handle<GameObject>& object)
{
    if (!object || !object->IsActiveInHierarchy())
        return std::nullopt;
    auto corners = object->GetRectTransform()->GetWorldCorners();
    return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

// Every network gets a colour of its own, so a player sees which one served.
Color NetworkColour(const std::string& network)
{
    if (network == "admob")
        return { 0.26f, 0.52f, 0.96f, 1 };
    if (network == "facebook")
        return { 0.23f, 0.35f, 0.6f, 1 };
    if (network == "vireoads")
        return { 0.55f, 0.3f, 0.75f, 1 };
    if (network == "buad")
        return { 0.93f, 0.45f, 0.2f, 1 };
    // "hw" lands here, and so does any name not listed above.
    return { 0.8f, 0.15f, 0.2f, 1 };
}

}

AdNetworkPluginsOverlay::AdNetworkPluginsOverlay(Timing timing)
    : _timing(timing)
{ }

AdNetworkPluginsOverlay::~AdNetworkPluginsOverlay()
{
    // The handle holds the base component type because OverlayDriver is known only inside this
    // source file, hence the cast. Detaching comes before the destroy request and also happens
    // when the engine is already gone.
    if (auto* driver = dynamic_cast<OverlayDriver*>(_driver.Get()))
        driver->Detach();
    if (_root && engine::Engine::Exists())
        engine::Object::Destroy(_root.Get());
}

// May be called before each show: it returns at once when the objects exist. Without an engine it
// leaves _root empty, so callers have to test _root before they touch any other handle.
void AdNetworkPluginsOverlay::Build()
{
    if (_root || !engine::Engine::Exists())
        return;
    auto* root = GameObject::CreateUI("AdNetworkPluginsOverlay");
    // Keeps the overlay, and with it a running ad, across scene changes.
    engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<ui::Canvas>()->SetSortingOrder(kSortingOrder);
    _driver = engine::Handle<engine::Component>(root->AddComponent<OverlayDriver>(this));
    _root = engine::Handle(root);

    auto* banner = Panel("Banner", root, { 0.26f, 0.52f, 0.96f, 1 });
    _bannerText = engine::Handle(Label("Text", banner, { 1, 1, 1, 1 }));
    banner->SetActive(false);
    _bannerObject = engine::Handle(banner);

    // The backdrop takes every press meant for what lies under it.
    auto* full = Panel("FullScreen", root, { 0.08f, 0.08f, 0.1f, 0.96f });
    auto* fullRect = full->GetRectTransform();
    fullRect->SetAnchorMin({ 0, 0 });
    fullRect->SetAnchorMax({ 1, 1 });
    fullRect->SetOffsetMin({});
    fullRect->SetOffsetMax({});
    // The card covers the middle of the screen: 80% of its width and 40% of its height.
    // ShowFullScreen looks it up by the name "Card", and Refresh finds the close label by "Text",
    // so these names must stay in step.
    auto* card = Panel("Card", full, { 0.26f, 0.52f, 0.96f, 1 });
    auto* cardRect = card->GetRectTransform();
    cardRect->SetAnchorMin({ 0.1f, 0.3f });
    cardRect->SetAnchorMax({ 0.9f, 0.7f });
    cardRect->SetOffsetMin({});
    cardRect->SetOffsetMax({});
    _title = engine::Handle(Label("Title", card, { 1, 1, 1, 1 }));
    auto* countdown = GameObject::CreateUI("Countdown", full);
    _countdown = engine::Handle(Label("Text", countdown, { 1, 1, 1, 1 }));
    auto* close = Panel("Close", full, { 0.92f, 0.92f, 0.92f, 1 });
    Label("Text", close, { 0.1f, 0.1f, 0.1f, 1 })->SetText("Close");
    _closeObject = engine::Handle(close);
    full->SetActive(false);
    _fullScreenObject = engine::Handle(full);
}

void AdNetworkPluginsOverlay::ShowFullScreen(
    const std::string& id, const std::string& network, AdFormat format, std::function<void(bool watched)> closed)
{
    // The earlier ad's callback runs here, before any state of the new ad is set.
    if (_fullScreen)
        Close(); // one full-screen ad at a time, as on a phone
    Build();
    if (!_root) {
        // With nothing to draw on, the ad counts as closed unwatched right away, so the caller is
        // not left waiting for an answer.
        if (closed)
            closed(false);
        return;
    }
    const bool reward = format == AdFormat::RewardVideo;
    // A splash ad takes the interstitial time; only rewarded videos use the longer-named reward
    // time. With the default timing that is 3 and 5 seconds.
    _fullScreen = FullScreen { id, format, reward ? _timing.rewardSeconds : _timing.interstitialSeconds,
        std::move(closed) };
    const char* kind = reward ? "Rewarded video" : format == AdFormat::Splash ? "Splash ad" : "Interstitial ad";
    _title->SetText(std::string(kind) + "\n" + network + " test ad");
    _fullScreenObject->Find("Card")->GetComponent<ui::Image>()->SetColor(NetworkColour(network));
    _fullScreenObject->SetActive(true);
    Refresh();
}

void AdNetworkPluginsOverlay::ShowBanner(const std::string& id, const std::string& network)
{
    Build();
    if (!_root)
        return;
    // A second banner replaces the first on the same strip. A later HideBanner with the first id
    // then does nothing, since only the current id matches.
    _banner = Banner { id };
    _bannerText->SetText(network + " test banner");
    _bannerObject->GetComponent<ui::Image>()->SetColor(NetworkColour(network));
    _bannerObject->SetActive(true);
    Refresh();
}

void AdNetworkPluginsOverlay::HideBanner(const std::string& id)
{
    if (!_banner || _banner->id != id)
        return;
    _banner.reset();
    if (_bannerObject)
        _bannerObject->SetActive(false);
}

// The button works from the first moment, even while the countdown runs; closing early just
// reports the ad as not watched. Presses elsewhere are ignored.
void AdNetworkPluginsOverlay::Press(Vector2 screenPoint)
{
    auto close = CloseButtonScreenRect();
    if (_fullScreen && close && close->Contains(screenPoint))
        Close();
}

void AdNetworkPluginsOverlay::Close()
{
    if (!_fullScreen)
        return;
    // The state is moved out and cleared, and the panel hidden, before the callback runs. A
    // callback that shows the next ad therefore finds the overlay free, and that ad's panel is not
    // switched off again afterwards.
    auto ended = std::move(*_fullScreen);
    _fullScreen.reset();
    if (_fullScreenObject)
        _fullScreenObject->SetActive(false);
    // Watched means the countdown reached zero: a 5 second video closed after 4.6 seconds has 0.4
    // left and reports false.
    if (ended.closed)
        ended.closed(ended.left <= 0);
}

void AdNetworkPluginsOverlay::Tick(float seconds)
{
    // Clamped at zero, so a long frame cannot push the time below it.
    if (_fullScreen && _fullScreen->left > 0)
        _fullScreen->left = std::max(0.0f, _fullScreen->left - seconds);
    Refresh();
}

// Recomputes positions and font sizes from the current screen size, so a resized window or a moved
// banner area is picked up on the next frame.
void AdNetworkPluginsOverlay::Refresh()
{
    if (!_root)
        return;
    const float u = Unit();
    const float width = static_cast<float>(engine::Screen::GetWidth());
    const float height = static_cast<float>(engine::Screen::GetHeight());
    if (_banner && _bannerObject) {
        std::optional<Rect> area = _bannerArea ? _bannerArea() : std::nullopt;
        // Without an area from the game, the strip spans the bottom: on a 1080 x 1920 screen u is
        // 2 and the strip is 120 pixels high.
        Place(_bannerObject.Get(), area.value_or(Rect(0, 0, width, 60 * u)));
        // The height limit keeps the text inside a low strip: at u = 2 an 80 pixel strip gets size
        // 36 rather than 52.
        _bannerText->SetFontSize(static_cast<int>(std::lround(std::min(26 * u, _bannerObject->GetRectTransform()->GetRect().height * 0.45f))));
    }
    if (_fullScreen && _fullScreenObject) {
        _title->SetFontSize(static_cast<int>(std::lround(34 * u)));
        // At 1080 x 1920 the button starts at (780, 1760) and measures 260 x 120, which leaves 40
        // pixels to the right and top edges.
        Place(_closeObject.Get(), Rect(width - 150 * u, height - 80 * u, 130 * u, 60 * u));
        _closeObject->Find("Text")->GetComponent<ui::Text>()->SetFontSize(static_cast<int>(std::lround(26 * u)));
        // The handle points at the text, which fills its parent; the parent is what gets placed.
        // It ends 20 units short of the close button.
        auto* countdown = _countdown->GetGameObject()->GetParent();
        Place(countdown, Rect(20 * u, height - 80 * u, width - 190 * u, 60 * u));
        _countdown->SetFontSize(static_cast<int>(std::lround(26 * u)));
        // Rounded up, so 0.2 seconds still reads "1 s" and the finished text appears only when
        // Close would report the ad as watched.
        const int left = static_cast<int>(std::ceil(_fullScreen->left));
        const bool reward = _fullScreen->format == AdFormat::RewardVideo;
        if (left > 0)
            _countdown->SetText((reward ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s");
        else
            _countdown->SetText(reward ? "Reward earned" : "Ad finished");
    }
}

std::optional<AdFormat> AdNetworkPluginsOverlay::FullScreenFormat() const
{
    return _fullScreen ? std::optional(_fullScreen->format) : std::nullopt;
}

float AdNetworkPluginsOverlay::SecondsLeft() const { return _fullScreen ? _fullScreen->left : 0; }

std::optional<Rect> AdNetworkPluginsOverlay::CloseButtonScreenRect() const
{
    return _fullScreen ? ScreenRect(_closeObject) : std::nullopt;
}

std::optional<Rect> AdNetworkPluginsOverlay::BannerScreenRect() const
{
    return _banner ? ScreenRect(_bannerObject) : std::nullopt;
}

}
