#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// An older rate dialog that no template uses any more: three texts and no behaviour.
class RateDialog : public engine::Component {
public:
    engine::Handle<engine::ui::Text> contentText;
    engine::Handle<engine::ui::Text> androidText;
    engine::Handle<engine::ui::Text> iosText;
};
