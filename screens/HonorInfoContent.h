#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/MoveView.h"
#include "screens/BaseContent.h"
#include "screens/HonorClaim.h"
#include "screens/HonorListView.h"
#include "screens/HonorTips.h"
#include "screens/ItemBeanList.h"
#include "services/HomeEvents.h"
#include "services/HonorBean.h"

#include <memory>
#include <vector>

namespace Logic::Scripts::V2::Honor {

// The honors panel: the count of levels reached and the list of honors. A row's claim button
// claims its level and adds its hints; a row's background opens the claim pop-up or the
// description dialog.
class HonorInfoContent : public BaseContent {
public:
    using HonorBeanPtr = std::shared_ptr<::Logic::Scripts::V2::Honor::Logic::HonorBean>;

    engine::Handle<::MoveView> moveView;
    engine::Handle<engine::ui::Text> titleText;
    engine::Handle<engine::ui::Text> reachCountText;
    engine::Handle<engine::ui::Text> reachCountTextTips;
    engine::Handle<HonorListView> honorListView;
    engine::Handle<HonorClaim> honorClaim;
    engine::Handle<HonorTips> honorTips;

    void LoadImage();
    void InitBaseListView();
    void UpdateUi();
    void AutoScroll(const std::vector<HonorBeanPtr>& data);
    void ScrollToItem(int index);

    // The grid's actions.
    void ItemClicked(int position);
    void ItemBgClicked(int position);
    void OnEndDrag(bool) { }
    void OnContinueAction(const HonorBeanPtr& honorBean);

    static constexpr float kAutoScrollDelay = 0.1f; // seconds

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    HonorBeanPtr BeanAt(int position) const;
    // The overlay stays active while out of view, so showing it runs no OnEnable: the honors
    // that arrive after it was made are loaded here.
    void OnHonorDataLoaded(const ::Logic::Scripts::Home::Event::HonorDataLoadedEvent&);

    void StartAutoScroll(int index);

    ::Logic::Scripts::ListView::ItemBeanListPtr _mainListItemBeans;
    int _pendingScrollIndex = -1; // asked for while the panel could not run tasks yet
    bool _mListViewInited = false;
    bool _mInited = false;
};

}
