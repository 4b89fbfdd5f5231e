/*
 * Asks for the recommended pictures once on waking and hands a usable answer to the grid. The
 * spinner goes up before the request; an absent, unreadable or empty answer takes it down and
 * leaves the list as it was.
 */
#include "screens/RecommendListPanel.h"

#include "foundation/StringExtension.h"
#include "services/APIManager.h"
#include "services/ImageItemBean.h"
#include "services/UserData.h"

namespace Logic::Scripts::V2::Recommend {

void RecommendListPanel::Awake()
{
    ClearLoaded();
    LoadImage();
}

void RecommendListPanel::LoadImage()
{
    ShowSpinner(true);
    API::APIManager::Instance()->QueryRecommendItems(
        [self = engine::Handle(this)](std::optional<std::string> text) {
            if (self)
                self->OnRecommendItems(text);
        },
        "", "");
}

void RecommendListPanel::OnRecommendItems(const std::optional<std::string>& text)
{
    using Home::Base::ImageItemBean;
    auto pictures = text && !text->empty() ? ImageItemBean::ListFromJson(*text) : std::nullopt;
    if (!pictures || pictures->empty()) {
        ShowSpinner(false);
        return;
    }
    Append(*pictures);
    const auto& daily = *pictures->back();
    // The id comes first, then the image: id "12" and png "a.png" are stored as "12,a.png".
    UserData::Instance().SetBannerRecId(
        BaseFramework::StringExtension::Format("{0},{1}", daily.id.value_or(""), daily.png.value_or("")));
    InitBaseListView();
}

}
