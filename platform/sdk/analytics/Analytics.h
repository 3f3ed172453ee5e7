#pragma once

#include "platform/sdk/KitSlot.h"
#include "platform/sdk/analytics/FakeAnalytics.h"
#include "platform/sdk/analytics/IAnalytics.h"

namespace Platform::Sdk {

// The analytics kit in use.
class Analytics : public KitSlot<IAnalytics, FakeAnalytics> {};

} // namespace Platform::Sdk
