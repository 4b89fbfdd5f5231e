/*
 * Fills the honors panel from HonorManager and handles the taps on its rows. Loading can start
 * from Awake, OnEnable or the data-loaded event, whichever first finds the manager ready; the
 * first load sets up the grid and later ones refresh it. Each load also updates the reached count
 * and looks for a claimable honor to scroll to. The grid reports taps as positions, which are
 * turned back into beans through the list built by the last load.
 */
#include "screens/HonorInfoContent.h"

#include "engine/ui/RecyclingListView.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/EventManager.h"
#include "foundation/Localization.h"
#include "foundation/StringExtension.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/PlayerDataManager.h"

#include <string>
#include <utility>

namespace Logic::Scripts::V2::Honor {

using ::Logic::Scripts::V2::Honor::Logic::HonorBean;
using ::Logic::Scripts::V2::Honor::Logic::HonorManager;

namespace {
constexpr const char* kAchievedKey = "achieved_num";
}

// Registers before testing Inited, so honors that are not ready yet still reach the panel through
// the event.
void HonorInfoContent::Awake()
{
    BaseFramework::EventManager::Instance()->RegisterEvent<::Logic::Scripts::Home::Event::HonorDataLoadedEvent>(
        this, &HonorInfoContent::OnHonorDataLoaded);
    if (HonorManager::Instance().Inited)
        LoadImage();
}

void HonorInfoContent::OnDestroy()
{
    // The event manager may already be gone at this point, hence the check that Awake does
    // without.
    if (auto* events = BaseFramework::EventManager::Instance())
        events->UnRegisterEvent<::Logic::Scripts::Home::Event::HonorDataLoadedEvent>(
        this, &HonorInfoContent::OnHonorDataLoaded);
}

void HonorInfoContent::OnHonorDataLoaded(const ::Logic::Scripts::Home::Event::HonorDataLoadedEvent&)
{
    if (!HonorManager::Instance().Inited)
        return; // the atlas came first; the configuration will announce itself
    HonorManager::Instance().DataChanged(); // what changed is shown now
    LoadImage();
    _mInited = true;
}

void HonorInfoContent::OnEnable()
{
    // A scroll put off by AutoScroll starts now that the panel can host the delay. The exchange
    // resets the index to -1, so it runs only once.
    if (_pendingScrollIndex > 0)
        StartAutoScroll(std::exchange(_pendingScrollIndex, -1));
    auto& manager = HonorManager::Instance();
    if (!manager.Inited)
        return;
    // Queried on every enable once the manager is ready, even if the branch below then loads
    // regardless of the answer.
    const bool changed = manager.DataChanged();
    // A panel made before the honors had loaded has nothing to refresh: it loads them now, or
    // it would stay empty for the rest of the run.
    if (!_mListViewInited)
        LoadImage();
    else if (changed && _mInited)
        LoadImage();
    // Set only after the test above: when Awake has already filled the list, the first enable
    // skips a second load, and changes trigger a refresh from the next enable on.
    _mInited = true;
}

// With no honors it returns before the grid is set up, so _mListViewInited stays false and a later
// enable tries again. The list is filled before the scroll, which needs its rows.
void HonorInfoContent::LoadImage()
{
    const auto& honors = HonorManager::Instance().GetHonorBeans();
    if (honors.empty())
        return;
    _mainListItemBeans = ::Logic::Scripts::ListView::MakeItemBeanList(honors);
    InitBaseListView();
    UpdateUi();
    AutoScroll(honors);
}

// Sets up the grid and wires the callbacks once; later calls only swap in the new beans. Without a
// list the flag stays false, so the setup is tried again on the next load.
void HonorInfoContent::InitBaseListView()
{
    auto* list = honorListView.Get();
    if (!list)
        return;
    if (_mListViewInited) {
        list->RefreshGridView(_mainListItemBeans, false);
        return;
    }
    const engine::Handle<HonorInfoContent> self(this);
    list->InitBaseListView(
        _mainListItemBeans,
        [self](int position) {
            if (self)
                self->ItemClicked(position);
        },
        [self](int position) {
            if (self)
                self->ItemBgClicked(position);
        },
        [self](bool atBottom) {
            if (self)
                self->OnEndDrag(atBottom);
        });
    if (auto* tips = honorTips.Get())
        tips->SetOnContinueAction([self](const HonorBeanPtr& honor) {
            if (self)
                self->OnContinueAction(honor);
        });
    _mListViewInited = true;
}

void HonorInfoContent::UpdateUi()
{
    const int reached = HonorManager::Instance().HonorReachCount();
    if (auto* text = reachCountText.Get())
        text->SetText(std::to_string(reached));
    if (auto* text = reachCountTextTips.Get())
        text->SetText(BaseFramework::StringExtension::Format(
            BaseFramework::Localization::Instance()->GetText(kAchievedKey), reached));
}

// Looks for the first honor that can be claimed: with claimable ones at 2 and 5, it goes to 2. The
// index is used as a row of the grid, so `data` must be in the order of the rows.
void HonorInfoContent::AutoScroll(const std::vector<HonorBeanPtr>& data)
{
    int index = -1;
    for (int i = 0; i < static_cast<int>(data.size()); ++i)
        if (data[i] && data[i]->CanReward()) {
            index = i;
            break;
        }
    // Both -1, nothing claimable, and 0, the first row, leave the list where it is.
    if (index <= 0)
        return;
    // Loaded while being created, the panel is not enabled yet and cannot host the wait.
    if (!IsActiveAndEnabled()) {
        _pendingScrollIndex = index;
        return;
    }
    StartAutoScroll(index);
}

void HonorInfoContent::StartAutoScroll(int index)
{
    // The panel may be destroyed during the delay, so the task holds a handle and checks it.
    BaseFramework::CoroutineTaskExtension::Delay(this, kAutoScrollDelay, [self = engine::Handle(this), index] {
        if (self)
            self->ScrollToItem(index);
    });
}

void HonorInfoContent::ScrollToItem(int index)
{
    auto* list = honorListView.Get();
    if (auto* view = list ? list->loopList.Get() : nullptr)
        view->MovePanelToItemIndex(index, 0);
}

// Gives null when nothing is loaded, the position is out of range or the item is not an honor;
// callers must test the result.
HonorInfoContent::HonorBeanPtr HonorInfoContent::BeanAt(int position) const
{
    if (!_mainListItemBeans || position < 0 || position >= static_cast<int>(_mainListItemBeans->size()))
        return nullptr;
    return std::dynamic_pointer_cast<HonorBean>((*_mainListItemBeans)[position]);
}

void HonorInfoContent::ItemClicked(int position)
{
    auto honor = BeanAt(position);
    if (!honor)
        return;
    // Read before the level goes up, so that the hints added below are those of the level being
    // claimed.
    const int reward = honor->CurrentReward();
    // The bean is asked again at the tap, so a row that is no longer claimable gives nothing.
    if (!honor->CanReward())
        return;
    // The level is raised before the manager is told and the count is redrawn, so both work with
    // the new level.
    ++honor->currLevel;
    HonorManager::Instance().Reward(*honor);
    UpdateUi();
    auto& user = PlayerDataManager::userdata();
    user.SetHintCount(user.HintCount() + reward);
}

// A claimable honor leads to the claim pop-up and never to the description, even when no pop-up is
// set. In both cases the bean is handed over before activation, because activating a dialog runs
// its OnEnable.
void HonorInfoContent::ItemBgClicked(int position)
{
    auto honor = BeanAt(position);
    if (!honor)
        return;
    if (honor->CanReward()) {
        if (auto* claim = honorClaim.Get()) {
            claim->SetShowBean(honor);
            claim->GetGameObject()->SetActive(true);
        }
        return;
    }
    if (auto* tips = honorTips.Get()) {
        tips->SetShowBean(honor);
        tips->GetGameObject()->SetActive(true);
    }
}

// Asks for tab 0, the category page, and passes the honor's key along with the event.
void HonorInfoContent::OnContinueAction(const HonorBeanPtr& honorBean)
{
    if (!honorBean)
        return;
    BaseFramework::EventManager::Instance()->DispatchEvent(
        ::Logic::Scripts::Home::Event::TabClickEvent(0, honorBean->key));
}

}
