/*
 * Makes a type's runtime name readable, keeping the raw name if demangling fails.
 */
#include "framework/Singleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Vantle::detail {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so free must release the result.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace Vantle::detail
