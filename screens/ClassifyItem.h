#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "screens/BaseItemView.h"

namespace engine::ui {
class Text;
}

namespace Logic::Scripts::UI::Classify {

// One category tab: its name, in the selected colour while it is the chosen tab.
class ClassifyItem : public ListView::BaseItemView {
public:
    void InitUi() override;
    // The tab's tap, then it shows itself selected.
    void DoItemClick() override;
    void OnSelected(bool selected) override;

    engine::Handle<engine::ui::Text> text;
    engine::Color normalTextColor { 0.45f, 0.45f, 0.45f, 1 };
    engine::Color selectedTextColor { 1, 1, 1, 1 };
};

}
