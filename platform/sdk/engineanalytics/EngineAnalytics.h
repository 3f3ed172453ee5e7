#pragma once

#include "platform/sdk/KitSlot.h"
#include "platform/sdk/engineanalytics/FakeEngineAnalytics.h"
#include "platform/sdk/engineanalytics/IEngineAnalytics.h"

namespace Platform::Sdk {

// The engine analytics in use.
class EngineAnalytics : public KitSlot<IEngineAnalytics, FakeEngineAnalytics> {};

} // namespace Platform::Sdk
