#pragma once

#include <string_view>

// Directions of a command parameter, numbered as the server framework numbers them.
namespace TDBXParameterDirections {
inline constexpr int Unknown = 0;
inline constexpr int InParameter = 1;
inline constexpr int OutParameter = 2;
inline constexpr int InOutParameter = 3;
inline constexpr int ReturnParameter = 4;
} // namespace TDBXParameterDirections

// Data type codes of a command parameter, as the server framework numbers them.
namespace TDBXDataTypes {
inline constexpr int UnknownType = 0;
inline constexpr int Int32Type = 6;
inline constexpr int WideStringType = 26;
inline constexpr int JsonValueType = 37;
} // namespace TDBXDataTypes

// One parameter of a server method as a command's Prepare receives it. Constant tables of
// these describe each method, so the texts are views of string literals.
struct TDSRestParameterMetaData {
    std::string_view Name;
    int Direction = TDBXParameterDirections::Unknown;
    int DBXType = TDBXDataTypes::UnknownType;
    std::string_view TypeName;
};
