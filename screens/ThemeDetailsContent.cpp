#include "screens/ThemeDetailsContent.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/EventSystemManager.h"
#include "foundation/MoveView.h"
#include "screens/ThemeBeans.h"
#include "screens/ThemeDetailsListView.h"
#include "services/APIManager.h"

namespace Logic::Scripts::V2::Discovery::ThemeDetails {

namespace {
constexpr int kCancelled = -2;
}

void ThemeDetailsContent::Awake() { _startTime = engine::Time::GetTime(); }

void ThemeDetailsContent::OnPlayIn(const std::shared_ptr<ListView::BaseItemBean>& eventItemBean)
{
    _themeItemBean = std::dynamic_pointer_cast<ThemeItemBean>(eventItemBean);
    if (!_themeItemBean)
        return;
    _closing = false;
    LoadDataAsync();
    if (moveView)
        moveView->PlayIn(moveView->delay, nullptr, engine::Ease::OutQuad);
}

void ThemeDetailsContent::OnStop(bool atIn)
{
    if (moveView)
        moveView->Stop(atIn);
}

void ThemeDetailsContent::Init()
{
    _closing = false;
    LoadDataAsync();
}

void ThemeDetailsContent::LoadDataAsync()
{
    const std::string themeId = _themeItemBean ? _themeItemBean->id.value_or("") : "";
    if (_isLoading && themeId == _loadingThemeId)
        return; // its answer is on the way
    // Counted before any abort, which may answer at once: from here on only the answer of
    // this request is shown.
    const int serial = ++_requestSerial;
    if (_isLoading) {
        // Another theme was opened meanwhile: the page must show that one, not the answer
        // for the theme the player left.
        API::APIManager::Instance()->ClearRequests(_HashCode);
    }
    StartLoading(true);
    _isLoading = true;
    _loadingThemeId = themeId;
    _HashCode = API::APIManager::Instance()->QueryDiscoveryThemeDetail(
        themeId, [self = engine::Handle(this), serial](std::optional<std::string> text) {
            if (self)
                self->OnThemeDetail(serial, text);
        });
}

void ThemeDetailsContent::OnThemeDetail(int serial, const std::optional<std::string>& text)
{
    if (serial != _requestSerial)
        return; // an abandoned request for a theme left before its answer came
    _isLoading = false;
    if (_HashCode == kCancelled)
        return;
    auto detail = text && !text->empty() ? Bean::ThemeDetailBean::FromJson(*text) : nullptr;
    if (!detail) {
        StartLoading(false);
        return;
    }
    auto top = std::make_shared<Bean::ThemeTopItemBean>();
    top->cover = detail->cover;
    top->id = detail->id;
    top->desc = detail->desc;
    top->name = detail->name;
    top->worth = detail->worth;
    top->product_id = detail->product_id;
    _mainListItemBeans = std::make_shared<ListView::ItemBeanList>();
    _mainListItemBeans->push_back(top);
    _mainListItemBeans->push_back(std::make_shared<Bean::ThemeEditChoiceBean>());
    _mainListItemBeans->insert(_mainListItemBeans->end(), detail->paintList.begin(), detail->paintList.end());
    InitBaseListView();
}

void ThemeDetailsContent::InitBaseListView()
{
    if (themeDetailsListView) {
        if (!_mListViewInited) {
            _mListViewInited = true;
            themeDetailsListView->InitBaseListView(
                _mainListItemBeans, nullptr, nullptr, [self = engine::Handle(this)](bool isBottom) {
                    if (self)
                        self->OnEndDrag(isBottom);
                });
        } else {
            themeDetailsListView->RefreshGridView(_mainListItemBeans, false);
        }
    }
    OnItemSizeChanged();
}

void ThemeDetailsContent::OnItemSizeChanged()
{
    // The header's size follows its cover, so the rows are measured again once it has settled.
    BaseFramework::CoroutineTaskExtension::Delay(this, kMeasureDelaySeconds, [self = engine::Handle(this)] {
        if (!self)
            return;
        if (self->themeDetailsListView && self->themeDetailsListView->loopList)
            self->themeDetailsListView->loopList->OnItemSizeChanged(0);
        self->StartLoading(false);
    });
}

void ThemeDetailsContent::OnReturnClick()
{
    auto* events = EventSystemManager::Instance();
    if (events)
        events->EventDisable();
    auto finish = [self = engine::Handle(this)] {
        if (auto* events = EventSystemManager::Instance())
            events->EventEnable();
        if (!self)
            return;
        if (self->_mainListItemBeans)
            self->_mainListItemBeans->clear();
        if (self->themeDetailsListView)
            self->themeDetailsListView->ResetGridView();
    };
    if (moveView)
        moveView->PlayOut(moveView->delay, finish);
    else
        finish();
}

void ThemeDetailsContent::OnDisable()
{
    _isLoading = false;
    // Marked before the abort, whose answer may come at once and must find the page cancelled.
    const int key = _HashCode;
    _HashCode = kCancelled;
    API::APIManager::Instance()->ClearRequests(key);
}

bool ThemeDetailsContent::IsShown() const
{
    if (!moveView)
        return true;
    return moveView->moveStatus == EMoveStatus::In || moveView->moveStatus == EMoveStatus::Inning;
}

void ThemeDetailsContent::Update()
{
    if (engine::Time::GetTime() - _startTime <= kBackKeyGraceSeconds || _closing)
        return;
    // The page stays in the scene while it is out; the back key is then the home screen's.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !IsShown())
        return;
    _closing = true;
    OnReturnClick();
}

}
