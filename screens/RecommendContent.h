#pragma once
#include "engine/core/Handle.h"
#include "screens/BaseContent.h"
#include "screens/ImageListView.h"
#include "screens/ItemBeanList.h"

#include <optional>
#include <string>

// The older recommend list: one picture per row; a tap opens the picture.
class RecommendListView : public Logic::Scripts::Home::Base::ImageListView {
public:
    using ImageListView::Clicked;
    void Clicked(int position) override { ImageListView::Clicked(position); }
};

// The older recommend page: one column of recommended pictures, filled once from the first
// answer. Unlike the recommend grid it keeps no daily picture.
class RecommendContent : public BaseContent {
public:
    engine::Handle<RecommendListView> recommendListView;

protected:
    void Awake() override;

private:
    void OnRecommendItems(const std::optional<std::string>& text);

    Logic::Scripts::ListView::ItemBeanListPtr _recommendItemBeans;
};
