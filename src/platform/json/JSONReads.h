#pragma once

#include "JSON.h"

// Reads of a JSON value as an integer. Each raises EConvertError when the value does not
// convert; an absent value (nullptr) never converts.

// A number written as a whole decimal number, or a string holding one; true and false give
// 1 and 0. A fraction, an exponent ("7.0", "1e3"), null, an object, an array or any other
// text fails. Game state members are read this way.
int ReadJSONInteger(const TJSONValue* value);

// As ReadJSONInteger, and a string may also hold a hexadecimal number with a "$" or "0x"
// prefix. The discovery answer's port is read this way.
int ReadJSONIntegerOrHex(const TJSONValue* value);

// The value's text (TJSONValue::Value) parsed as a whole decimal number: 5 and 5.0 and "5"
// give 5; true, false and null fail. The play mode is read this way.
int ReadJSONWholeText(const TJSONValue* value);
