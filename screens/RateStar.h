#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

// One star of the rate dialog's row: its child image "Selected" shows it lit.
class RateStar : public engine::Component {
public:
    // A change of state fades the lit image in or out over 0.2 s; the same state again sets it
    // at once, white and fully lit or unlit.
    void SetSelected(bool selected);
    bool IsSelected() const { return _isSelected; }

protected:
    void Awake() override;

private:
    static constexpr float kFadeSeconds = 0.2f;

    bool _isSelected = false;
    engine::Handle<engine::ui::Image> _selectedTransform; // the child "Selected"
};
