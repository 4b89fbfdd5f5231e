#include "services/StatusInfo.h"

#include "engine/core/Engine.h"

StatusInfo::StatusInfo(engine::Engine& engine)
    : _engine(engine)
{ }

StatusInfo& StatusInfo::Instance() { return engine::Engine::Current().GetService<StatusInfo>(); }

bool StatusInfo::CanItemClick() const { return ClickEnableTime <= _engine.GetRealtimeSinceStartup() && !Dragging; }
