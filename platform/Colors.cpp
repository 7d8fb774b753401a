#include "platform/Colors.h"

#include "platform/Numbers.h"

#include <cctype>
#include <cstdio>

namespace {

struct NamedColor {
    TColor Value;
    const char* Name;
};

// The class library's order; clLtGray and clDkGray share values with clSilver
// and clGray and are only read, never written.
constexpr NamedColor kNames[] = {
    {clBlack, "clBlack"},   {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"},     {clPurple, "clPurple"}, {clTeal, "clTeal"},   {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"},       {clLime, "clLime"},   {clYellow, "clYellow"},
    {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clNone, "clNone"},     {clDefault, "clDefault"},
    {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
};

bool EqualNoCase(std::string_view a, const char* b)
{
    size_t n = 0;
    for (; b[n]; ++n) {
        if (n >= a.size()) return false;
        if (std::tolower(static_cast<unsigned char>(a[n])) != std::tolower(static_cast<unsigned char>(b[n])))
            return false;
    }
    return n == a.size();
}

} // namespace

std::string ColorToString(TColor c)
{
    for (const auto& n : kNames)
        if (n.Value == c) return n.Name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
    return buf;
}

bool TryStringToColor(std::string_view text, TColor& c)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    for (const auto& n : kNames)
        if (EqualNoCase(text, n.Name)) { c = n.Value; return true; }
    int32_t v = 0;
    if (!TryStrToInt(text, v)) return false;
    c = static_cast<TColor>(v);
    return true;
}

TColor StringToColor(std::string_view text)
{
    TColor c = 0;
    if (!TryStringToColor(text, c))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return c;
}
