#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BaseShowAniObject.h"
#include "services/HonorBean.h"

#include <functional>
#include <memory>

namespace Logic::Scripts::V2::Honor {

// The description dialog of an honor that cannot be claimed now: what it asks for, and for an
// honor the player can work on, a "continue" button that leads there.
class HonorTips : public ::Logic::ColorLib::UI::BaseShowAniObject {
public:
    using HonorBeanPtr = std::shared_ptr<::Logic::Scripts::V2::Honor::Logic::HonorBean>;
    using ContinueAction = std::function<void(const HonorBeanPtr&)>;

    engine::Handle<engine::ui::Text> descText;
    engine::Handle<engine::ui::Text> btnText;
    engine::Handle<engine::ui::Image> honorIcon;

    void SetOnContinueAction(ContinueAction action) { _onContinueAction = std::move(action); }
    void SetShowBean(HonorBeanPtr honorBean) { _honorBeans = std::move(honorBean); }
    const HonorBeanPtr& GetShowBean() const { return _honorBeans; }

    void UpdateInfos();
    // Bound to the buttons by the template.
    void OnContinue();
    void OnCloseClick() { OnClose(); }

    static constexpr const char* kOkText = "Ok";

protected:
    void OnEnable() override;
    void Closed() override;

private:
    HonorBeanPtr _honorBeans;
    ContinueAction _onContinueAction;
};

}
