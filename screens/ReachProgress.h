#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "services/HonorBean.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Logic::Scripts::V2::Honor {

// One level dot of an honor row.
class DotItem : public engine::Component {
public:
    std::array<std::shared_ptr<engine::Sprite>, 2> sprites; // 0 empty, 1 filled
    engine::Handle<engine::ui::Image> image;

    void InitDot(bool fill);
};

// An honor row's level dots: one per level, the levels reached filled. Dots are made from the
// dot template as a longer honor needs them and reused by later honors of the recycled row.
class ReachProgress : public engine::Component {
public:
    std::string itemPrefab; // the DotItem template
    engine::Handle<engine::Transform> contentTransform;

    void Init(std::shared_ptr<::Logic::Scripts::V2::Honor::Logic::HonorBean> honorBean);
    // The dot at `pos`, made and appended when missing; null when the template makes none.
    DotItem* GetDotItem(int pos);

private:
    std::vector<engine::Handle<DotItem>> _items;
    std::shared_ptr<::Logic::Scripts::V2::Honor::Logic::HonorBean> _honorBean;
    bool _inited = false;
};

}
