#pragma once
#include "screens/GridPanel.h"
#include "screens/RecommendImageListView.h"

#include <optional>
#include <string>

namespace Logic::Scripts::V2::Recommend {

// Home tab 2: the recommended pictures in a two-column grid, asked for once when the panel is
// made. The last picture of the answer becomes the daily picture of the banner carousel
// (UserData::BannerRecId), which the carousel reads when it is made.
class RecommendListPanel : public GridPanel<RecommendImageListView> {
public:
    void LoadImage();

protected:
    void Awake() override;

private:
    void OnRecommendItems(const std::optional<std::string>& text);
};

}
