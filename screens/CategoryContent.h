#pragma once
#include "engine/core/Handle.h"
#include "screens/BaseContent.h"
#include "services/CategoryBean.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}
class Category;
class ParentScrollRect;

// What the two older home panels share: rows made under `contentTransform` from the first-row
// template or the other rows' template, stacked from the top in a vertical scroll view, and the
// rows' size reports. A row without pictures is hidden; one with less than a page of pictures
// loses its more-pictures button.
class CategoryRows : public BaseContent {
public:
    void GetItemFinish(int position, int size);

    int CategoryCount() const { return static_cast<int>(_categories.size()); }
    Category* Row(int position) const; // the row of section `position`, if it was made

    engine::Handle<engine::RectTransform> contentTransform; // parent of the rows
    std::string categoryPrefab; // template of row 0
    std::string categoryPrefab2; // template of the other rows
    engine::Handle<ParentScrollRect> parentScrollRect;

protected:
    // A new active row for section `position`, kept in `_categories`; null when the template
    // does not make a row.
    Category* AddRow(int position, std::shared_ptr<Logic::Scripts::Home::Category::CategoryBean> bean);
    // Stacks the shown rows from the top of the content and makes the content as tall as they are.
    void LayOutRows();

    std::vector<engine::Handle<Category>> _categories;
};

// The older home panel built from the home sections: one filled row per section.
class CategoryContent : public CategoryRows {
public:
    void OnHomeList(const std::optional<std::string>& text);
    void AddAllCategory();

protected:
    void Awake() override;

private:
    std::vector<std::shared_ptr<Logic::Scripts::Home::Category::HomeCategoryBean>> _beans;
};

// The older home panel built from the category list: one row per category, given only its
// category, so it shows what its template shows.
class CategoryContent2 : public CategoryRows {
public:
    void OnCategoryList(const std::optional<std::string>& text);
    void AddAllCategory();

protected:
    void Awake() override;

private:
    std::vector<std::shared_ptr<Logic::Scripts::Home::Category::CategoryBean>> _beans;
};
