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

std::weak_ptr<const void> TObject::TLifetime::Watch() const
{
    std::shared_ptr<const void> token = FToken.load();
    if (!token) {
        // Two threads may watch the object for the first time at once; the first token stays.
        std::shared_ptr<const void> made = std::make_shared<char>();
        if (FToken.compare_exchange_strong(token, made))
            token = std::move(made);
    }
    return token;
}

TWeakObjectRef::TWeakObjectRef(TObject* AObject) : FObject(AObject)
{
    if (AObject)
        FLifetime = AObject->FLifetime.Watch();
}
