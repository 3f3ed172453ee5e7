/*
 * Formats the grid's failure reports and sends each to the platform log as an error. The functions
 * return nothing and change no grid state, so stopping or refusing the operation is up to the
 * caller.
 */
#include "foundation/grid/AdvancedMatrixLog.h"

#include <string>

#include "platform/core/Log.h"

namespace Tovrik::AdvancedMatrix::detail {

namespace {

// Ends with a separator so callers can append details directly: position (3,0,0) with size (3,3,1)
// gives "[AdvancedMatrix] SetItem|position out of size|(3,0,0)|Size (3,3,1)".
std::string Line(std::string_view operation, std::string_view fault) {
    std::string line = "[AdvancedMatrix] ";
    line += operation;
    line += '|';
    line += fault;
    line += '|';
    return line;
}

} // namespace

void LogDiagonalShape(std::string_view traversal, const AdvancedMatrixVector& size) {
    Platform::Log::Error(Line(traversal, "SizeY != SizeX || SizeY % 2 == 0") + size.ToString());
}

// A checked walk towards higher x that starts at x = -1 is reported here, because -1 is still
// below the size; one starting at x = SizeX ends earlier without a log line.
void LogStartOutOfSize(std::string_view traversal, const AdvancedMatrixVector& start, const AdvancedMatrixVector& size) {
    Platform::Log::Error(Line(traversal, "start out of size") + start.ToString() + "|Size " +
                         size.ToString());
}

void LogWriteOutOfSize(const AdvancedMatrixVector& position, const AdvancedMatrixVector& size) {
    Platform::Log::Error(Line("SetItem", "position out of size") + position.ToString() + "|Size " + size.ToString());
}

void LogInvalidSize(std::string_view operation, const AdvancedMatrixVector& size) {
    Platform::Log::Error(Line(operation, "invalid size") + size.ToString());
}

void LogDataLength(const AdvancedMatrixVector& size, std::size_t length) {
    Platform::Log::Error(Line("Init", "data length does not match size") + size.ToString() + "|length " +
                         std::to_string(length));
}

void LogSyncUnsupported() {
    Platform::Log::Error(Line("AdvancedMatrix", "position syncing needs cells that point to IAdvancedPositionable") +
                         "syncing is off");
}

} // namespace Tovrik::AdvancedMatrix::detail
