#pragma once

#include "platform/rest/DBXValue.h"
#include "platform/rest/DSRestParameterMetaData.h"
#include "platform/rtl/TObject.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

// One parameter of a prepared command: what the metadata record said, and its value.
class TDSRestParameter : public TObject {
public:
    explicit TDSRestParameter(const TDSRestParameterMetaData& AMetaData);

    const std::string& Name() const { return FName; }
    int ParameterDirection() const { return FDirection; }
    int DataType() const { return FDataType; }
    const std::string& TypeName() const { return FTypeName; }

    // An input the call sends (in or in-out).
    bool IsInput() const;

    TDBXWritableValue& Value() { return FValue; }
    const TDBXWritableValue& Value() const { return FValue; }

private:
    std::string FName;
    int FDirection;
    int FDataType;
    std::string FTypeName;
    TDBXWritableValue FValue;
};

// The parameters of a command in the order of its metadata. Each parameter keeps its address
// for the life of the list, so a caller may hold on to one.
class TDSRestParameterList : public TObject {
public:
    void Assign(std::span<const TDSRestParameterMetaData> AMetaData);

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EArgumentOutOfRangeException for an index outside 0..Count-1.
    TDSRestParameter& operator[](int AIndex);
    const TDSRestParameter& operator[](int AIndex) const;

    // The parameter that receives the method's return value, or nullptr when there is none.
    TDSRestParameter* ReturnParameter();

private:
    std::vector<std::unique_ptr<TDSRestParameter>> FItems;
};
