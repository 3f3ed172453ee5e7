#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/grid/AdvancedMatrixVector.h"

// The grid's log lines, kept out of the template so its header stays free of string building.
namespace Tovrik::AdvancedMatrix::detail {

void LogDiagonalShape(std::string_view traversal, const AdvancedMatrixVector& size);
void LogStartOutOfSize(std::string_view traversal, const AdvancedMatrixVector& start, const AdvancedMatrixVector& size);
void LogWriteOutOfSize(const AdvancedMatrixVector& position, const AdvancedMatrixVector& size);
void LogInvalidSize(std::string_view operation, const AdvancedMatrixVector& size);
void LogDataLength(const AdvancedMatrixVector& size, std::size_t length);
void LogSyncUnsupported();

} // namespace Tovrik::AdvancedMatrix::detail
