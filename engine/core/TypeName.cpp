/*
 * Turns a type's ABI name into a short class name, using the raw name if demangling fails.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces before the first template bracket.
    size_t bracket = full.find('<');
    // Searching backwards from the bracket leaves qualified arguments alone: "a::Box<b::Item>"
    // becomes "Box<b::Item>".
    size_t cut = full.rfind("::", bracket);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace engine
