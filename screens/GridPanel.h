#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/Loading.h"
#include "foundation/Log.h"
#include "screens/BaseContent.h"
#include "screens/ItemBeanList.h"

#include <memory>
#include <vector>

// A home tab that shows one answer of the content server in a grid (a BaseGridView `View`)
// with a spinner while it asks. The answer is one page: the grid's end of drag asks for nothing.
template <typename View> class GridPanel : public BaseContent {
public:
    // Hides the spinner; binds the grid the first time, later refreshes it from the top.
    void InitBaseListView()
    {
        ShowSpinner(false);
        if (!mainImageListView)
            return;
        if (_mListViewInited) {
            mainImageListView->RefreshGridView(_mainListItemBeans, true);
            return;
        }
        _mListViewInited = true;
        mainImageListView->InitBaseListView(
            _mainListItemBeans, nullptr, nullptr, [self = engine::Handle(this)](bool isBottom) {
                if (self)
                    self->OnEndDrag(isBottom);
            });
    }
    void OnEndDrag(bool isBottom)
    {
        const size_t total = _mainListItemBeans ? _mainListItemBeans->size() : 0;
        BaseFramework::Log::D(this, "OnEndDrag {0}............totalSize:{1}", isBottom, total);
    }
    void OnReturnClick()
    {
        if (_mainListItemBeans)
            _mainListItemBeans->clear();
        if (mainImageListView)
            mainImageListView->ResetGridView();
    }

    engine::Handle<View> mainImageListView;
    engine::Handle<ImageLoading> loading;

protected:
    void ClearLoaded()
    {
        if (_mainListItemBeans)
            _mainListItemBeans->clear();
    }
    void ShowSpinner(bool shown)
    {
        if (loading)
            loading->GetGameObject()->SetActive(shown);
    }
    // Adds the records of an answer to the loaded list (a new list when it is empty).
    template <typename T> void Append(const std::vector<std::shared_ptr<T>>& records)
    {
        if (!_mainListItemBeans || _mainListItemBeans->empty())
            _mainListItemBeans = Logic::Scripts::ListView::MakeItemBeanList(records);
        else
            _mainListItemBeans->insert(_mainListItemBeans->end(), records.begin(), records.end());
    }

    Logic::Scripts::ListView::ItemBeanListPtr _mainListItemBeans;
    bool _mListViewInited = false;
};
