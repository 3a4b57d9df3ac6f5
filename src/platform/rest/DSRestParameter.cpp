/*
 * Builds a command's parameters from metadata records and gives indexed, range-checked access to
 * them. Each parameter is held on the heap, so its address survives growth of the list, and Assign
 * replaces the whole set.
 */
#include "platform/rest/DSRestParameter.h"

#include "platform/rtl/Exceptions.h"

#include <utility>

TDSRestParameter::TDSRestParameter(const TDSRestParameterMetaData& AMetaData)
    : FName(AMetaData.Name),
      FDirection(AMetaData.Direction),
      FDataType(AMetaData.DBXType),
      FTypeName(AMetaData.TypeName)
{
}

bool TDSRestParameter::IsInput() const
{
    return FDirection == TDBXParameterDirections::InParameter
        || FDirection == TDBXParameterDirections::InOutParameter;
}

void TDSRestParameterList::Assign(std::span<const TDSRestParameterMetaData> AMetaData)
{
    // Clearing destroys the earlier parameters, so references taken before an Assign no longer
    // hold.
    FItems.clear();
    FItems.reserve(AMetaData.size());
    for (const auto& record : AMetaData)
        FItems.push_back(std::make_unique<TDSRestParameter>(record));
}

TDSRestParameter& TDSRestParameterList::operator[](int AIndex)
{
    return const_cast<TDSRestParameter&>(std::as_const(*this)[AIndex]);
}

const TDSRestParameter& TDSRestParameterList::operator[](int AIndex) const
{
    // With Count 3, index 3 reports "out of range 0..2"; an empty list reports "0..-1".
    if (AIndex < 0 || AIndex >= Count())
        throw EArgumentOutOfRangeException("parameter index " + std::to_string(AIndex)
                                           + " out of range 0.." + std::to_string(Count() - 1));
    return *FItems[static_cast<size_t>(AIndex)];
}

TDSRestParameter* TDSRestParameterList::ReturnParameter()
{
    for (auto& item : FItems)
        if (item->ParameterDirection() == TDBXParameterDirections::ReturnParameter)
            return item.get();
    return nullptr;
}
