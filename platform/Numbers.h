#pragma once
// Number helpers: rounding as the processor does it, the extended-precision
// products of the sign routines, and locale-free number texts in the forms the
// class library used (StrToInt, Val, Str(x:w:d), FloatToStr).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised by the strict conversions; the message is the class library's.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Round to the nearest integer, an exact half to the even neighbour.
int64_t RoundEven64(long double x);
int32_t RoundEven(long double x);

// Real product in extended precision: the double constant times the operand.
inline long double LdMul(double constant, long double operand)
{
    return static_cast<long double>(constant) * operand;
}
// round(constant × operand), the product formed in extended precision.
inline int32_t RoundMul(double constant, long double operand)
{
    return RoundEven(LdMul(constant, operand));
}

// Integer division truncating toward zero (Pascal div).
inline int32_t Div(int32_t a, int32_t b) { return a / b; }

// Strict integer parse: optional blanks around, optional sign, decimal digits
// (or "$" and hexadecimal digits). Throws EConvertError
// "'<text>' is not a valid integer value".
int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int32_t& value);

// Strict real parse with "." as the decimal separator; throws EConvertError
// "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);

// Loose real parse like Pascal's Val: leading blanks skipped, then the longest
// number in the form [sign]digits[.digits][(e|E)[sign]digits]. Code is 0 when
// the whole text was read, else the 1-based position of the first character
// that could not be read (value is then 0). An empty or blank text gives the
// position one past its blanks.
void Val(std::string_view text, double& value, int& code);
// The integer Val: [sign] and decimal digits, or "$" and hexadecimal digits;
// a fraction, an exponent or an overflow stops at the character where it shows.
void Val(std::string_view text, int32_t& value, int& code);

// Str(x:w:d): fixed-point text with exactly d decimals and "." as separator,
// right-aligned with leading blanks to at least w characters.
std::string FormatFixed(double x, int width, int decimals);
// Str(x:w): integer right-aligned to at least w characters.
std::string FormatInt(int64_t x, int width = 0);

// FloatToStr: the value rounded to 15 significant digits, trailing zeros
// dropped, "." as separator; the exponent form ("1.5E20", "1E-5") when the
// integer part would need more than 15 digits or the value is below 0.0001.
std::string FloatToStr(double x);
std::string IntToStr(int64_t x);
