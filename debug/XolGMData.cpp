/*
 * Turns the switches into JSON and hands the always-show flag to the host.
 */
#include "debug/XolGMData.h"

#include "debug/GMTool2.h"
#include "platform/io/JsonRecord.h"

namespace Tovrik::ModuleGMTool2 {

std::string XolGMData::ToJson() const {
    return Platform::JsonRecord::ToText(*this);
}

void XolGMData::SetAlwayShowGMTool() {
    // instance() creates a host if none exists.
    GMTool2::instance()->SetAllwayShowGM(isAllwayShowGMTool);
}

} // namespace Tovrik::ModuleGMTool2
