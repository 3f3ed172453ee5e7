#pragma once

#include <string>
#include <typeinfo>

namespace Platform {

// "Namespace.Class" for log lines: C++ namespaces joined with ".", the class alone when it has no
// namespace. Template arguments are kept as the compiler spells them.
std::string FullTypeName(const std::type_info& type);

template <class T> std::string FullTypeName() { return FullTypeName(typeid(T)); }

// The class name without its namespace.
std::string ShortTypeName(const std::type_info& type);

template <class T> std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

} // namespace Platform
