#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One argument of Format: an integer, a floating-point number or a text.
class TVarRec {
public:
    TVarRec(int value) : FValue(static_cast<int64_t>(value)) {}
    TVarRec(long value) : FValue(static_cast<int64_t>(value)) {}
    TVarRec(long long value) : FValue(static_cast<int64_t>(value)) {}
    TVarRec(unsigned value) : FValue(static_cast<int64_t>(value)) {}
    TVarRec(double value) : FValue(value) {}
    TVarRec(float value) : FValue(static_cast<double>(value)) {}
    TVarRec(const char* value) : FValue(std::string(value)) {}
    TVarRec(std::string value) : FValue(std::move(value)) {}

    const std::variant<int64_t, double, std::string>& Value() const { return FValue; }

private:
    std::variant<int64_t, double, std::string> FValue;
};

// printf-like formatting as the client's log lines use it, with "." as decimal separator:
// %s text, %d integer, %x hexadecimal, %f fixed with two decimals unless a precision is given
// (%.0f), %e and %g, optional "-", width and precision, %% for a per-cent sign.
// A placeholder without a matching argument raises EConvertError.
std::string Format(const std::string& format, const std::vector<TVarRec>& args);

// Shortest decimal text of a floating-point number with up to 15 significant digits
// ("5" for 5.0, "16000.5", "1E20").
std::string FloatToStr(double value);
