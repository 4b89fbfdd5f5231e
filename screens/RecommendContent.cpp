/*
 * Requests the recommended pictures once on Awake and builds the list from the answer, with the
 * loading state on in between.
 */
#include "screens/RecommendContent.h"

#include "services/APIManager.h"
#include "services/ImageItemBean.h"

void RecommendContent::Awake()
{
    StartLoading(true);
    Logic::Scripts::API::APIManager::Instance()->QueryRecommendItems(
        [self = engine::Handle(this)](std::optional<std::string> text) {
            if (self)
                self->OnRecommendItems(text);
        },
        "", "");
}

void RecommendContent::OnRecommendItems(const std::optional<std::string>& text)
{
    using Logic::Scripts::Home::Base::ImageItemBean;
    // Comes before the checks, so a failed or empty answer ends the loading state too.
    StartLoading(false);
    if (!text || text->empty())
        return;
    // Text that does not parse counts as no pictures, and the list is then built empty.
    auto pictures = ImageItemBean::ListFromJson(*text).value_or(std::vector<std::shared_ptr<ImageItemBean>> {});
    if (_recommendItemBeans && !_recommendItemBeans->empty())
        return;
    _recommendItemBeans = Logic::Scripts::ListView::MakeItemBeanList(pictures);
    if (recommendListView)
        recommendListView->InitBaseListView(_recommendItemBeans, nullptr);
}
