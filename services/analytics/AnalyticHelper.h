#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace Pennfold::ModuleAnalytic {

// The game's catalogue of analytics events, one operation per event. Until the analytics
// service is wired in, every event is dropped here; callers reach the catalogue only through
// AnalyticHelperRuntimeData and send nothing while none is registered.
class AnalyticHelper : public Platform::Component {
public:
    virtual void Log_session_start() {}
    virtual void Log_session_end() {}
    virtual void Log_level_start(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_level_win(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_level_fail(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_undo(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_freeze(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_ufo(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_rechallenge(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_rechallenge_ads(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_undo_ads(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_freeze_ads(std::int32_t /*level*/, std::int32_t /*sub*/) {}
    virtual void Log_use_ufo_ads(std::int32_t /*level*/, std::int32_t /*sub*/) {}
};

} // namespace Pennfold::ModuleAnalytic
