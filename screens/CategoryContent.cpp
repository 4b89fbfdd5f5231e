/*
 * Builds the older home panels by requesting a list, reading its JSON and making a row for each
 * entry. Both panels show the loading indicator, send the query in Awake and make rows through
 * AddRow when the answer comes. CategoryContent also fills its rows, whose picture counts return
 * through GetItemFinish and may hide a row or its button. Rows are matched by section index, and
 * LayOutRows restacks whatever is visible.
 */
#include "screens/CategoryContent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "foundation/Const.h"
#include "foundation/Log.h"
#include "foundation/ParentScrollRect.h"
#include "screens/BeanListJson.h"
#include "screens/Category.h"
#include "screens/HomeApi.h"
#include "services/APIManager.h"

using Logic::Scripts::Home::Category::CategoryBean;
using Logic::Scripts::Home::Category::HomeCategoryBean;

namespace {

const BaseFramework::LogTag::Named kTag { "CategoryContent" };

}

// --- CategoryRows ---

Category* CategoryRows::Row(int position) const
{
    // By the row's own index: a section whose template made no row has no entry here.
    for (const auto& row : _categories)
        if (row && row->Position() == position)
            return row.Get();
    // GetItemFinish relies on this null to ignore a report for a row that does not exist.
    return nullptr;
}

Category* CategoryRows::AddRow(int position, std::shared_ptr<CategoryBean> bean)
{
    auto* parent = contentTransform ? contentTransform->GetGameObject() : GetGameObject();
    auto* object = engine::Engine::Current().Instantiate(position == 0 ? categoryPrefab : categoryPrefab2, parent);
    auto* row = object ? object->GetComponent<Category>() : nullptr;
    // An instance without the row component is destroyed, so it does not stay under the content as
    // a stray child.
    if (!row) {
        if (object)
            engine::Object::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    row->Init(position, std::move(bean), parentScrollRect, [self = engine::Handle(this)](int index, int size) {
        if (self)
            self->GetItemFinish(index, size);
    });
    // The row has to be listed before its SetUp runs, because the size report sent from there
    // finds it through Row.
    _categories.emplace_back(row);
    return row;
}

void CategoryRows::GetItemFinish(int position, int size)
{
    auto* row = Row(position);
    if (!row)
        return;
    // No pictures hides the row and closes the gap. A count from 1 up to one below the page size
    // only removes the button, and a full page keeps it, since more may follow.
    if (size <= 0) {
        row->GetGameObject()->SetActive(false);
        LayOutRows();
    } else if (size < Const::Value::PageSize()) {
        row->HideMore();
    }
}

void CategoryRows::LayOutRows()
{
    float y = 0;
    for (const auto& row : _categories) {
        // Hidden rows take no space. With heights 300, hidden and 200, the shown rows sit at 0 and
        // -300 and the content becomes 500 tall.
        if (!row || !row->GetGameObject()->IsActiveSelf())
            continue;
        auto* rect = row->GetRectTransform();
        // Anchored to the top edge and stretched across the width. As both vertical anchors are
        // equal, the size's y is the row's real height, which the running sum needs.
        rect->SetAnchorMin({ 0, 1 });
        rect->SetAnchorMax({ 1, 1 });
        rect->SetPivot({ 0.5f, 1 });
        rect->SetAnchoredPosition({ 0, -y });
        y += rect->GetSizeDelta().y;
    }
    if (contentTransform)
        contentTransform->SetSizeDelta({ contentTransform->GetSizeDelta().x, y });
}

// --- CategoryContent ---

void CategoryContent::Awake()
{
    // Switched on before the query, so that an answer arriving at once can still switch it off.
    StartLoading(true);
    HomeApi::Get().QueryHomeList([self = engine::Handle(this)](std::optional<std::string> text) {
        if (self)
            self->OnHomeList(text);
    });
}

void CategoryContent::OnHomeList(const std::optional<std::string>& text)
{
    BaseFramework::Log::D(kTag, "CategoryList: {0}", text.value_or(""));
    if (text && !text->empty()) {
        if (auto beans = ReadBeanList<HomeCategoryBean>(*text, kTag, "home list")) {
            _beans = std::move(*beans);
            AddAllCategory();
        }
    }
    // Reached on failure as well, so the indicator does not stay on when no list could be read.
    StartLoading(false);
}

void CategoryContent::AddAllCategory()
{
    for (size_t i = 0; i < _beans.size(); ++i) {
        const auto& section = *_beans[i];
        // The index is the section's own, even if an earlier section made no row.
        auto* row = AddRow(static_cast<int>(i), section.categroy);
        // A section without a picture list is set up with an empty one, so it reports 0 and is
        // hidden.
        if (row)
            row->SetUp(section.paintList.value_or(std::vector<Logic::Scripts::Home::Base::ImageItemBeanPtr> {}));
    }
    // Needed even though GetItemFinish may already have stacked rows: it does so only for empty
    // ones, and rows added later still lack a place.
    LayOutRows();
}

// --- CategoryContent2 ---

void CategoryContent2::Awake()
{
    StartLoading(true);
    HomeApi::Get().QueryCategoryList([self = engine::Handle(this)](std::optional<std::string> text) {
        if (self)
            self->OnCategoryList(text);
    });
}

void CategoryContent2::OnCategoryList(const std::optional<std::string>& text)
{
    // Done first because a missing or empty answer returns early below.
    StartLoading(false);
    BaseFramework::Log::D(kTag, "CategoryList: {0}", text.value_or(""));
    if (!text || text->empty())
        return;
    if (auto beans = ReadBeanList<CategoryBean>(*text, kTag, "category list")) {
        _beans = std::move(*beans);
        AddAllCategory();
    }
}

void CategoryContent2::AddAllCategory()
{
    // SetUp is not called on these rows, so no size report comes back and none of them is hidden
    // or loses its button here.
    for (size_t i = 0; i < _beans.size(); ++i)
        AddRow(static_cast<int>(i), _beans[i]);
    LayOutRows();
}
