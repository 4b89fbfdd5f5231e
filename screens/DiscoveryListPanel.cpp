/*
 * Loads the discovery themes when the panel awakes: it clears old records, shows the spinner and
 * sends the request, then appends the parsed themes and builds the list.
 */
#include "screens/DiscoveryListPanel.h"

#include "screens/ThemeBeans.h"
#include "services/APIManager.h"

namespace Logic::Scripts::V2::Discovery {

void DiscoveryListPanel::Awake()
{
    ClearLoaded();
    LoadDisTheme();
}

void DiscoveryListPanel::LoadDisTheme()
{
    ShowSpinner(true);
    API::APIManager::Instance()->QueryDiscoveryThemeList(
        1, [self = engine::Handle(this)](std::optional<std::string> text) {
            if (self)
                self->OnThemeList(text);
        });
}

void DiscoveryListPanel::OnThemeList(const std::optional<std::string>& text)
{
    // Missing text, empty text, unreadable text and an empty list all end alike: the spinner goes
    // and nothing is appended.
    auto themes = text && !text->empty() ? ThemeItemBeansFromJson(*text) : std::nullopt;
    if (!themes || themes->empty()) {
        ShowSpinner(false);
        return;
    }
    Append(*themes);
    InitBaseListView();
}

}
