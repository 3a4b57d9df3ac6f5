#pragma once

#include <string>
#include <typeinfo>

// Root of every class that the client names by class name (components, exceptions).
// ClassName() is the class's own unqualified name, as the log lines show it.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    std::string ClassName() const;
};

// The unqualified class name of a dynamic type, for types that are not TObjects.
std::string ClassNameOf(const std::type_info& type);
