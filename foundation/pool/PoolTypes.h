#pragma once

namespace Tovrik::Pooling {

// Growth rule of a pool.
enum class PoolType { Constant = 0, Dynamic = 1 };

// Where a provided item joins the in-use list.
enum class PoolAddType { AddFirst = 0, AddLast = 1 };

// A freshly made item starts as Collected; the pool never sets Created.
enum class ItemPoolState { Created = 0, Provided = 1, Collected = 2 };

} // namespace Tovrik::Pooling
