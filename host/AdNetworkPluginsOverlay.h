#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Forward.h"
#include "host/AdNetworkPlugins.h"

#include <functional>
#include <optional>
#include <string>

namespace host {

// The ad networks' stand-ins made visible, drawn with engine UI on a canvas above every other:
// a banner strip, and full-screen interstitials and rewarded videos with a countdown and a
// close button. A rewarded video rewards only when it is closed after its countdown ran out.
//
// A full-screen ad on a phone is a screen of its own: the game sees no touch while it is up.
// So the front end asks `TakesPointer` and gives presses to `Press` instead of the game.
//
//     auto overlay = std::make_shared<host::AdNetworkPluginsOverlay>();
//     host::RegisteredAdNetworkPlugins()->SetScreen(overlay);
class AdNetworkPluginsOverlay : public AdScreen {
public:
    struct Timing {
        float interstitialSeconds;
        float rewardSeconds;
    };
    explicit AdNetworkPluginsOverlay(Timing timing = { 3, 5 });
    ~AdNetworkPluginsOverlay() override;
    AdNetworkPluginsOverlay(const AdNetworkPluginsOverlay&) = delete;
    AdNetworkPluginsOverlay& operator=(const AdNetworkPluginsOverlay&) = delete;

    // Where the game keeps room for a banner, in screen pixels (y up); nothing: along the bottom.
    void SetBannerArea(std::function<std::optional<engine::Rect>()> area) { _bannerArea = std::move(area); }

    bool TakesPointer() const { return _fullScreen.has_value(); }
    // A press at a screen point (y up) while a full-screen ad is up: the close button closes it.
    void Press(engine::Vector2 screenPoint);

    // What shows, for tests and captures.
    bool IsBannerShown() const { return _banner.has_value(); }
    std::optional<AdFormat> FullScreenFormat() const;
    float SecondsLeft() const;
    std::optional<engine::Rect> CloseButtonScreenRect() const;
    std::optional<engine::Rect> BannerScreenRect() const;

    // AdScreen.
    void ShowFullScreen(const std::string& id, const std::string& network, AdFormat format,
        std::function<void(bool watched)> closed) override;
    void ShowBanner(const std::string& id, const std::string& network) override;
    void HideBanner(const std::string& id) override;

    // Steps the countdown and keeps the banner where the game wants it; run once a frame.
    void Tick(float seconds);

private:
    struct FullScreen {
        std::string id;
        AdFormat format;
        float left;
        std::function<void(bool)> closed;
    };
    struct Banner {
        std::string id;
    };

    void Build();
    void Close();
    void Refresh();

    Timing _timing;
    std::function<std::optional<engine::Rect>()> _bannerArea;
    std::optional<FullScreen> _fullScreen;
    std::optional<Banner> _banner;
    engine::Handle<engine::GameObject> _root, _bannerObject, _fullScreenObject, _closeObject;
    engine::Handle<engine::ui::Text> _bannerText, _title, _countdown;
    engine::Handle<engine::Component> _driver;
};

}
