#pragma once
// Namespace-qualified C++ type names, for node names and log lines.
//
//   TypeName<Zavo::Managers::MainManager>()   // "Zavo::Managers::MainManager"
//   DynamicTypeName(component)                  // the most derived type of a live object

#include <string>
#include <string_view>
#include <typeinfo>

namespace Zavo::Utility {

namespace detail {
template <class T>
constexpr std::string_view RawTypeSignature() {
    return __PRETTY_FUNCTION__;
}
}  // namespace detail

// Taken from the compiler's function signature ("... [with T = X]" on gcc, "[T = X]" on clang).
template <class T>
std::string_view TypeName() {
    std::string_view s = detail::RawTypeSignature<T>();
    std::string_view marker = "T = ";
    auto begin = s.find(marker);
    if (begin == std::string_view::npos) return s;
    begin += marker.size();
    auto end = s.find_first_of(";]", begin);
    return s.substr(begin, end - begin);
}

std::string DemangledName(const std::type_info& type);

template <class T>
std::string DynamicTypeName(const T& object) {
    return DemangledName(typeid(object));
}

}  // namespace Zavo::Utility
