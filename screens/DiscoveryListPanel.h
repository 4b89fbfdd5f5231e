#pragma once
#include "screens/DiscoveryListView.h"
#include "screens/GridPanel.h"

#include <optional>
#include <string>

namespace Logic::Scripts::V2::Discovery {

// The discovery tab: the grid of themes, asked for once when the panel is made. A tap on a
// theme opens its page (the home controller answers the theme event).
class DiscoveryListPanel : public GridPanel<DiscoveryListView> {
public:
    void LoadDisTheme();
    void OnItemClick(int) { }

protected:
    void Awake() override;

private:
    void OnThemeList(const std::optional<std::string>& text);
};

}
