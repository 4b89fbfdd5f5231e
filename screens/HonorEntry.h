#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Logic::Scripts::V2::Honor {

// The small button that opens the honors panel; its red dot shows while a level can be claimed.
class HonorEntry : public engine::Component {
public:
    engine::Handle<engine::GameObject> noticeRedImg;

protected:
    void OnEnable() override;
};

}
