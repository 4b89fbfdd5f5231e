#pragma once
#include "engine/core/Handle.h"
#include "screens/BaseContent.h"
#include "screens/ItemBeanList.h"
#include "screens/ThemeItemBean.h"

#include <memory>
#include <optional>
#include <string>

class MoveView;

namespace Logic::Scripts::V2::Discovery::ThemeDetails {

class ThemeDetailsListView;

// The theme page: slides in over the home screen for a theme tapped on the discovery tab and
// shows its header, a marker row and its pictures two by two; slides out with its back button
// or the back key. It lives as long as the home scene; one detail request runs at a time and
// disabling the page cancels it.
class ThemeDetailsContent : public BaseContent {
public:
    static constexpr float kBackKeyGraceSeconds = 1; // game time after the page was made
    static constexpr float kMeasureDelaySeconds = 0.5f;

    // The home controller's answer to a theme event.
    void OnPlayIn(const std::shared_ptr<ListView::BaseItemBean>& eventItemBean);
    // Jumps in or out without sliding.
    void OnStop(bool atIn);
    void Init();
    void LoadDataAsync();
    void InitBaseListView();
    void OnItemSizeChanged();
    void OnReturnClick();
    void OnEndDrag(bool) { }

    const std::shared_ptr<ThemeItemBean>& GetThemeItemBean() const { return _themeItemBean; }

    engine::Handle<MoveView> moveView;
    engine::Handle<ThemeDetailsListView> themeDetailsListView;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnThemeDetail(int serial, const std::optional<std::string>& text);
    bool IsShown() const;

    ListView::ItemBeanListPtr _mainListItemBeans;
    std::shared_ptr<ThemeItemBean> _themeItemBean;
    bool _mListViewInited = false;
    bool _isLoading = false;
    int _HashCode = -1; // the key of the detail request in flight; -2: cancelled
    std::string _loadingThemeId; // the theme the request in flight asks for
    int _requestSerial = 0; // counts detail requests; only the latest one's answer is shown
    float _startTime = 0;
    bool _closing = false;
};

}
