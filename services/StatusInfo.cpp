#include "services/StatusInfo.h"

#include "engine/core/Engine.h"
#include "foundation/BaseScrollRect.h"

StatusInfo::StatusInfo(engine::Engine& engine)
    : _engine(engine)
{ }

StatusInfo& StatusInfo::Instance() { return engine::Engine::Current().GetService<StatusInfo>(); }

namespace {

// The scroll views below keep their drag flag and tap block here, in the running engine's
// flags; set while the program starts, so no drag can come before it.
const bool kScrollViewsReportHere = [] {
    BaseScrollRect::SetTapBlockHooks({
        .setDragging = [](bool dragging) { StatusInfo::Instance().Dragging = dragging; },
        .blockTapsUntil = [](float until) { StatusInfo::Instance().ClickEnableTime = until; },
    });
    return true;
}();

}

bool StatusInfo::CanItemClick() const { return ClickEnableTime <= _engine.GetRealtimeSinceStartup() && !Dragging; }
