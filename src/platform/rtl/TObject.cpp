#include "TObject.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string ClassNameOf(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Template arguments never occur in our class names; a namespace qualifier may.
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

std::string TObject::ClassName() const
{
    return ClassNameOf(typeid(*this));
}
