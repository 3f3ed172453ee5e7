#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <vector>

namespace Velloc::GUI {

// The argument list of a screen's show and hide and of an element effect's play: values of any
// type. By convention element 0 of a screen's list is its parameter record; the framework passes
// the list through unread.
using GUIParameter = std::vector<std::any>;

namespace GUIParameters {

// The element at index when it holds exactly a T, else null (also past the end).
template <class T> const T* As(const GUIParameter& parameter, std::size_t index) {
    if (index >= parameter.size()) {
        return nullptr;
    }
    return std::any_cast<T>(&parameter[index]);
}

// The parameter record of type T at index, given either as a shared pointer to a T (which is
// returned as it is, so caller and screen share the record) or as a T by value (copied into a new
// record). Null when the element is missing, empty, a null pointer or of another type.
template <class T> std::shared_ptr<T> Record(const GUIParameter& parameter, std::size_t index = 0) {
    if (const auto* shared = As<std::shared_ptr<T>>(parameter, index)) {
        return *shared;
    }
    if (const auto* value = As<T>(parameter, index)) {
        return std::make_shared<T>(*value);
    }
    return nullptr;
}

} // namespace GUIParameters
} // namespace Velloc::GUI
