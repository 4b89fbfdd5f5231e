#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

#include <string>

namespace engine::ui {

// Marks a row of a recycling list view: which item it shows now and which template it came
// from, so that it is only reused for rows of the same template.
class ListItem : public Component {
public:
    int GetItemIndex() const { return _itemIndex; }
    const std::string& GetTemplateName() const { return _templateName; }
    RecyclingListView* GetParentListView() const { return _list.Get(); }

private:
    friend class RecyclingListView;

    int _itemIndex = -1;
    std::string _templateName;
    Handle<RecyclingListView> _list;
};

}
