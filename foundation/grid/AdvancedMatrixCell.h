#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "foundation/grid/IAdvancedPositionable.h"

namespace Tovrik::AdvancedMatrix {

namespace detail {

template <typename T>
struct IsSharedOwner : std::false_type {};
template <typename U>
struct IsSharedOwner<std::shared_ptr<U>> : std::true_type {};

} // namespace detail

// What a cell can hold: a value, a raw pointer or a handle. A value-initialised T is the empty
// cell (null for pointers). Owning pointers are refused: the grid never owns or destroys items.
template <typename T>
concept AdvancedMatrixCell = std::copyable<T> && std::default_initializable<T> && std::equality_comparable<T> &&
                             !detail::IsSharedOwner<T>::value;

// A cell that points to an item knowing its own cell; needed for position syncing and the
// neighbour queries.
template <typename T>
concept AdvancedPositionableCell = AdvancedMatrixCell<T> && requires(const T& cell) {
    *cell;
    requires std::derived_from<std::remove_cvref_t<decltype(*cell)>, IAdvancedPositionable>;
    requires !std::is_const_v<std::remove_reference_t<decltype(*cell)>>;
};

template <AdvancedMatrixCell T>
class AdvancedMatrix;

} // namespace Tovrik::AdvancedMatrix
