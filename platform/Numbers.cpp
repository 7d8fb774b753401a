#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

#if defined(__x86_64__) || defined(__i386__)
namespace {
// The x87 unit rounds to nearest (half to even) with its full 64-bit
// precision: what the process does unless someone changed the control word.
inline bool FpuRoundsToNearestExtended()
{
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return (cw & 0x0F00) == 0x0300;
}
} // namespace
#endif

int64_t RoundEven64(long double x)
{
#if defined(__x86_64__) || defined(__i386__)
    // The common case, without switching the rounding mode twice (floor and
    // the conversion each do, and that costs more than the rest): adding and
    // taking away 1.5 · 2^63 leaves x rounded half to even, exactly; the
    // integer then fits a double, whose conversion truncates by itself.
    if (std::fabs(x) < 0x1p52L && FpuRoundsToNearestExtended()) {
        const long double big = 0x1.8p63L;
        const long double r = (x + big) - big;
        return static_cast<int64_t>(static_cast<double>(r));
    }
#endif
    if (std::isnan(x)) return 0;
    // Done by hand rather than with nearbyintl, which follows whatever
    // rounding mode the process happens to be in.
    const long double fl = std::floor(x);
    const long double diff = x - fl; // exact
    long double res;
    if (diff > 0.5L) res = fl + 1;
    else if (diff < 0.5L) res = fl;
    else res = (std::fmod(fl, 2.0L) == 0) ? fl : fl + 1;
    // values beyond the range (infinities too) stick to its ends
    if (res >= 9223372036854775808.0L) return std::numeric_limits<int64_t>::max();
    if (res < -9223372036854775808.0L) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(res);
}

int32_t RoundEven(long double x)
{
    int64_t v = RoundEven64(x);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool TryStrToInt(std::string_view text, int32_t& value)
{
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    bool neg = false;
    if (s.front() == '+' || s.front() == '-') {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    uint64_t acc = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), acc, base);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    if (base == 16) {
        // hexadecimal texts may name the full 32-bit pattern
        if (acc > 0xFFFFFFFFull) return false;
        uint32_t bits = static_cast<uint32_t>(acc);
        if (neg) bits = 0u - bits; // two's complement, no signed overflow
        value = static_cast<int32_t>(bits);
        return true;
    }
    if (neg) {
        if (acc > 2147483648ull) return false;
        value = static_cast<int32_t>(-static_cast<int64_t>(acc));
    } else {
        if (acc > 2147483647ull) return false;
        value = static_cast<int32_t>(acc);
    }
    return true;
}

int32_t StrToInt(std::string_view text)
{
    int32_t v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

namespace {

// Longest prefix of s that reads as [sign]digits[.digits][(e|E)[sign]digits].
// Returns the number of characters read (0 when no number starts here).
size_t ScanReal(std::string_view s)
{
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < n && s[i] == '.') {
        size_t j = i + 1, frac = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') { ++j; ++frac; }
        if (digits + frac > 0) { i = j; digits += frac; }
    }
    if (digits == 0) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        size_t exp = 0;
        while (j < n && s[j] >= '0' && s[j] <= '9') { ++j; ++exp; }
        if (exp > 0) i = j;
    }
    return i;
}

bool ParseReal(std::string_view s, double& value)
{
    std::string_view t = s;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    return ec == std::errc() && p == t.data() + t.size();
}

} // namespace

bool TryStrToFloat(std::string_view text, double& value)
{
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    if (ScanReal(s) != s.size()) return false;
    double v = 0;
    if (!ParseReal(s, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(std::string_view text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

void Val(std::string_view text, double& value, int& code)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    std::string_view rest = text.substr(start);
    size_t len = ScanReal(rest);
    double v = 0;
    if (len > 0 && !ParseReal(rest.substr(0, len), v)) len = 0;
    if (len == 0) {
        // nothing readable: the position of the first character that is not
        // a blank (one past the end for an empty or blank text)
        value = 0;
        code = static_cast<int>(start) + 1;
        return;
    }
    if (start + len == text.size()) {
        value = v;
        code = 0;
    } else {
        value = 0;
        code = static_cast<int>(start + len) + 1;
    }
}

void Val(std::string_view text, int32_t& value, int& code)
{
    // Leading blanks, a sign, then decimal digits or "$" (also "x", "0x") and
    // hexadecimal digits; a fraction, an exponent, a trailing character or an
    // overflow stops at the character where it shows.
    value = 0;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // hexadecimal texts may name the full 32-bit pattern
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (neg ? 2147483648ull : 2147483647ull);
    uint64_t acc = 0;
    size_t digits = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) break;
        acc = acc * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (acc > limit) {
            code = static_cast<int>(i) + 1;
            return;
        }
        ++digits;
    }
    if (digits == 0 || i < n) {
        code = static_cast<int>(i) + 1;
        return;
    }
    uint32_t bits = static_cast<uint32_t>(acc);
    if (neg) bits = 0u - bits;
    value = static_cast<int32_t>(bits);
    code = 0;
}

std::string FormatFixed(double x, int width, int decimals)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    char buf[512];
    // to_chars with fixed precision is locale-free and rounds correctly
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string s = (ec == std::errc()) ? std::string(buf, p) : std::string("0");
    if (s.size() > 1 && s[0] == '-') {
        // "-0.00" prints as "0.00" in the class library only when the value is
        // exactly zero; a negative value that rounds to zero keeps its sign.
        if (x == 0) s.erase(0, 1);
    }
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string FormatInt(int64_t x, int width)
{
    std::string s = std::to_string(x);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string IntToStr(int64_t x) { return std::to_string(x); }

std::string FloatToStr(double x)
{
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    if (x == 0) return "0";
    // The value rounded to 15 significant digits: "d.dddddddddddddde+XX".
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    if (ec != std::errc()) return "0";
    std::string_view sci(buf, static_cast<size_t>(p - buf));
    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const size_t epos = sci.find('e');
    std::string digits;
    digits += sci[0];
    if (epos > 2) digits += sci.substr(2, epos - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string_view expText = sci.substr(epos + 1);
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    int e = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), e);

    // Fixed form while the integer part has at most 15 digits and the value
    // is at least 0.0001, else "1.5E20" / "1E-5".
    if (e >= 15 || e < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += std::to_string(e);
    } else if (e >= 0) {
        const size_t intLen = static_cast<size_t>(e) + 1;
        if (digits.size() <= intLen) {
            out += digits;
            out.append(intLen - digits.size(), '0');
        } else {
            out.append(digits, 0, intLen);
            out += '.';
            out.append(digits, intLen, std::string::npos);
        }
    } else {
        out += "0.";
        out.append(static_cast<size_t>(-e - 1), '0');
        out += digits;
    }
    return out;
}
