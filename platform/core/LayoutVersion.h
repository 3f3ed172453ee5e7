#pragma once

#include <cstdint>

namespace Platform {

// Counts the changes that can move a user-interface layout, so that the layout pass can skip the
// frames in which nothing it reads has changed: objects made, destroyed, moved in the tree,
// reordered, shown or hidden; components added, removed, enabled or disabled; the local placement
// of nodes in a layout (Transform::SetInLayout); and the interface's own settings (rectangles,
// layout groups, canvases, scalers, scroll offsets), which note their changes themselves.
class LayoutVersion {
public:
    static std::uint64_t Current() { return _current; }
    static void Note() { ++_current; }

private:
    static inline std::uint64_t _current = 1;
};

} // namespace Platform
