#pragma once
// Inside the print unit: values that change with the scale denominator, and
// the code lists of the print tables.
//
// A banded value is one value, or up to four values split at bounds of the
// scale denominator d in rising order: B(a, Lt(25000), b) is a for
// d < 25 000 and b otherwise; B(a, Le(10000), b, Lt(25000), c) is a for
// d ≤ 10 000, b for 10 000 < d < 25 000 and c from 25 000 on.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace prn {

struct TBound {
    uint8_t Cmp = 0; // 1: d < At, 2: d <= At
    int32_t At = 0;
};
constexpr TBound Lt(int32_t d) { return TBound{1, d}; }
constexpr TBound Le(int32_t d) { return TBound{2, d}; }

struct TBanded {
    uint8_t N = 0; // number of values; 0: not given
    double Value[4]{};
    TBound Upto[3]{};

    constexpr bool Given() const { return N > 0; }
    constexpr double At(double d) const
    {
        for (int i = 0; i + 1 < N; ++i) {
            const TBound& b = Upto[i];
            if ((b.Cmp == 1 && d < b.At) || (b.Cmp == 2 && d <= b.At))
                return Value[i];
        }
        return N > 0 ? Value[N - 1] : 0.0;
    }
};

constexpr TBanded V(double a)
{
    TBanded r;
    r.N = 1;
    r.Value[0] = a;
    return r;
}
constexpr TBanded B(double a, TBound u, double b)
{
    TBanded r = V(a);
    r.N = 2;
    r.Value[1] = b;
    r.Upto[0] = u;
    return r;
}
constexpr TBanded B(double a, TBound u, double b, TBound u2, double c)
{
    TBanded r = B(a, u, b);
    r.N = 3;
    r.Value[2] = c;
    r.Upto[1] = u2;
    return r;
}
constexpr TBanded B(double a, TBound u, double b, TBound u2, double c, TBound u3, double e)
{
    TBanded r = B(a, u, b, u2, c);
    r.N = 4;
    r.Value[3] = e;
    r.Upto[2] = u3;
    return r;
}

// The codes of a list such as "91-94, 96, 650-651"; an unreadable piece is
// skipped (the lists are the program's own).
std::vector<int32_t> ParseCodeList(std::string_view list);

// Code -> index of the first row whose list holds it.
template <class Row, size_t N>
std::unordered_map<int32_t, size_t> IndexRows(const Row (&rows)[N])
{
    std::unordered_map<int32_t, size_t> index;
    for (size_t i = 0; i < N; ++i)
        for (int32_t code : ParseCodeList(rows[i].Codes))
            index.emplace(code, i);
    return index;
}

// The row of Code in a table indexed by IndexRows, or nullptr.
template <class Row, size_t N>
const Row* FindRow(const Row (&rows)[N], const std::unordered_map<int32_t, size_t>& index, int32_t Code)
{
    const auto it = index.find(Code);
    return it == index.end() ? nullptr : &rows[it->second];
}

} // namespace prn
