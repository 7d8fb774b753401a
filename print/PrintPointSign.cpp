#include "print/PrintMain.h"

#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "markplot/PrintZnak.h"
#include "model/FillUnit.h"
#include "platform/Numbers.h"
#include "print/PrintBands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace prn {

std::vector<int32_t> ParseCodeList(std::string_view list)
{
    std::vector<int32_t> codes;
    size_t i = 0;
    auto number = [&](int32_t& v) {
        while (i < list.size() && list[i] == ' ') ++i;
        const char* first = list.data() + i;
        const auto [end, ec] = std::from_chars(first, list.data() + list.size(), v);
        if (ec != std::errc()) return false;
        i = static_cast<size_t>(end - list.data());
        return true;
    };
    while (i < list.size()) {
        int32_t a = 0, b = 0;
        if (!number(a)) {
            ++i;
            continue;
        }
        b = a;
        if (i < list.size() && list[i] == '-') {
            ++i;
            if (!number(b)) b = a;
        }
        for (int32_t c = a; c <= b; ++c) codes.push_back(c);
        while (i < list.size() && (list[i] == ',' || list[i] == ' ')) ++i;
    }
    return codes;
}

} // namespace prn

namespace {

using namespace prn;

enum class TBrushRule : uint8_t { None, Clear, SolidBlack };

// The sizes of one code (lengths in millimetres of paper, times SF). A value
// not given keeps its default; Steps sets both grid steps, StepX and StepY
// one of them (after Steps).
struct TSizeRow {
    std::string_view Codes;
    TBanded Size{}, Size2{}, Size3{}, SizeD{}, Steps{}, StepX{}, StepY{};
    TBrushRule Brush = TBrushRule::None;
};

// Scale family 10. The codes 1 and 3-6 keep the defaults. The rows of the
// codes 10, 11, 12, 121, 360, 450, 520, 550, 560, 583, 1031, 1292, 1810,
// 2530, 2590, 2614, 2640, 2650 and 6417 hold the sign sizes laid down for
// them; every other row is sized from its sign's drawing so that the sign
// prints about 2.6 mm across at the largest scales (2 mm for the vegetation
// and ground signs that fill areas, with grid steps of two to three sign
// widths), smaller toward the small scales, with its bands at the bounds
// 10 000, 25 000 and 50 000.
const TSizeRow kSizes10[] = {
    {.Codes = "10, 21", .Size = B(1, Lt(25000), 0.9, Le(50000), 0.75)},
    {.Codes = "11", .Size = B(1.5, Le(10000), 1.25, Lt(25000), 1.05, Le(50000), 0.8)},
    {.Codes = "12", .Size = B(0.25, Lt(50000), 0.22), .SizeD = B(0.25, Lt(50000), 0.22), .Steps = B(3, Lt(50000), 2.2)},
    {.Codes = "20, 2051", .Size = B(0.95, Le(10000), 0.85, Lt(25000), 0.75, Le(50000), 0.6)},
    {.Codes = "32, 2250", .Size = B(0.65, Le(10000), 0.6, Lt(25000), 0.5, Le(50000), 0.4)},
    {.Codes = "50, 60", .Size = B(0.85, Le(10000), 0.75, Lt(25000), 0.7, Le(50000), 0.55)},
    {.Codes = "70", .Size = B(1.3, Le(10000), 1.15, Lt(25000), 1.05, Le(50000), 0.85)},
    {.Codes = "91-94, 96, 650-651, 741, 960-961, 971-972, 1041, 1045, 1531, 2052", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "101", .Size = B(0.75, Lt(50000), 0.6), .Size3 = B(0.55, Lt(50000), 0.45)},
    {.Codes = "110, 401, 492", .Size = V(0.5)},
    {.Codes = "121-122, 2320, 2330, 2820", .Size = V(0.15), .SizeD = V(0.15), .Steps = V(1)},
    {.Codes = "130", .Size = B(0.95, Lt(50000), 0.75)},
    {.Codes = "360", .Size = B(2.4, Le(10000), 0.75, Lt(25000), 1.6, Le(50000), 1.2)},
    {.Codes = "371-372, 381", .Size = B(1.25, Le(10000), 1.1, Lt(25000), 1, Le(50000), 0.8)},
    {.Codes = "390-394, 3220", .Size = B(0.75, Le(10000), 0.7, Lt(25000), 0.6, Le(50000), 0.5), .Size3 = B(0.55, Le(10000), 0.5, Lt(25000), 0.45, Le(50000), 0.35)},
    {.Codes = "410", .Size = B(2.6, Le(10000), 2.35, Lt(25000), 2.1, Le(50000), 1.7)},
    {.Codes = "421, 1820", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "431", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "440, 570, 580-582, 584, 690, 711-712, 3210", .Size = B(0.5, Le(10000), 0.45, Lt(25000), 0.4, Le(50000), 0.3)},
    {.Codes = "450-451, 1790, 3102, 3190", .Size = B(0.7, Lt(25000), 0.5, Le(50000), 0.4)},
    {.Codes = "460, 2070", .Size = B(1.05, Le(10000), 0.95, Lt(25000), 0.85, Le(50000), 0.7)},
    {.Codes = "470, 4000", .Size = V(0.95), .Size3 = V(0.7)},
    {.Codes = "491", .Size = B(0.75, Lt(50000), 0.6), .Size3 = B(0.55, Lt(50000), 0.45)},
    {.Codes = "500", .Size = B(0.5, Lt(50000), 0.4)},
    {.Codes = "511", .Size = V(0.14)},
    {.Codes = "520, 530, 540", .Size = B(0.6, Le(50000), 0.4), .Size3 = B(2.6, Le(50000), 2)},
    {.Codes = "541", .Size = B(0.75, Lt(50000), 0.6), .Size3 = B(0.55, Lt(50000), 0.45)},
    {.Codes = "550", .Size = B(1, Le(1000), 0.75), .SizeD = B(3.2, Le(50000), 2.4)},
    {.Codes = "560", .Size = B(1, Le(1000), 0.75), .SizeD = B(3.2, Le(50000), 2.4), .Brush = TBrushRule::Clear},
    {.Codes = "583", .Size = V(0.5), .StepX = V(5), .StepY = V(4)},
    {.Codes = "590-591, 593, 1652, 1850-1854", .Size = B(1.3, Le(10000), 1.15, Lt(25000), 1.05, Le(50000), 0.85)},
    {.Codes = "600", .Size = B(1.95, Le(10000), 1.75, Lt(25000), 1.55, Le(50000), 1.25)},
    {.Codes = "601", .Size = B(1.95, Le(10000), 1.75, Lt(25000), 1.55, Le(50000), 1.25)},
    {.Codes = "610", .Size = B(0.85, Le(10000), 0.75, Lt(25000), 0.7, Le(50000), 0.55)},
    {.Codes = "621, 3890", .Size = B(0.75, Lt(50000), 0.6), .Size3 = B(0.55, Lt(50000), 0.45)},
    {.Codes = "622, 641, 1192-1193", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "630", .Size = V(1.3)},
    {.Codes = "660", .Size = B(0.5, Le(10000), 0.45, Lt(25000), 0.4, Le(50000), 0.3)},
    {.Codes = "670, 2030-2031", .Size = B(1.3, Le(10000), 1.15, Lt(25000), 1.05, Le(50000), 0.85)},
    {.Codes = "680", .Size = V(1.3)},
    {.Codes = "691, 693", .Size = B(2.6, Lt(50000), 2.1)},
    {.Codes = "692, 720-721, 730-731, 735", .Size = B(2.35, Lt(50000), 1.9)},
    {.Codes = "694", .Size = V(2.6)},
    {.Codes = "700", .Size = B(1.05, Le(10000), 0.95, Lt(25000), 0.85, Le(50000), 0.7)},
    {.Codes = "751", .Size = B(0.75, Le(10000), 0.7, Lt(25000), 0.6, Le(50000), 0.5), .Size3 = B(0.55, Le(10000), 0.5, Lt(25000), 0.45, Le(50000), 0.35)},
    {.Codes = "772, 1963, 2240", .Size = V(0.95)},
    {.Codes = "850, 1390, 2512, 2515-2516, 2518, 2610, 2613, 3172", .Size = B(1, Lt(50000), 0.8)},
    {.Codes = "891", .Size = B(0.55, Lt(50000), 0.45), .Size3 = B(0.85, Lt(50000), 0.7)},
    {.Codes = "931, 1840, 1860", .Size = B(0.6, Le(10000), 0.55, Lt(25000), 0.5, Le(50000), 0.4)},
    {.Codes = "1031", .Size = B(1.6, Le(10000), 1.35, Le(25000), 1.2, Lt(50000), 1.1), .Size3 = B(1, Le(10000), 0.8, Le(25000), 0.6, Lt(50000), 0.5)},
    {.Codes = "1042", .Size = B(0.35, Lt(50000), 0.28), .Size3 = B(0.5, Lt(50000), 0.4)},
    {.Codes = "1043", .Size = B(1.3, Le(10000), 1.15, Lt(25000), 1.05, Le(50000), 0.85)},
    {.Codes = "1292, 1651", .Size = V(0.2), .SizeD = V(0.2), .Steps = V(1)},
    {.Codes = "1391", .Size = B(1.95, Lt(50000), 1.55)},
    {.Codes = "1420", .Size = B(0.26, Le(10000), 0.23, Lt(25000), 0.21, Le(50000), 0.17)},
    {.Codes = "1444", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "1445", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "1731, 2212-2213, 2254", .Size = V(0.3)},
    {.Codes = "1800", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "1801", .Size = B(0.5, Lt(50000), 0.4)},
    {.Codes = "1810", .Size = B(1.2, Le(25000), 0.75, Le(50000), 0.9)},
    {.Codes = "1830", .Size = B(0.6, Lt(50000), 0.5)},
    {.Codes = "1870", .Size = B(0.75, Lt(50000), 0.6), .Size3 = B(0.55, Lt(50000), 0.45)},
    {.Codes = "1880, 2100", .Size = B(0.45, Le(10000), 0.4, Lt(25000), 0.35, Le(50000), 0.29)},
    {.Codes = "1890", .Size = B(0.24, Lt(50000), 0.19)},
    {.Codes = "1910", .Size = B(0.4, Lt(50000), 0.3), .Size3 = B(0.3, Lt(50000), 0.24)},
    {.Codes = "1950, 1970", .Size = B(0.75, Le(10000), 0.7, Lt(25000), 0.6, Le(50000), 0.5), .Size3 = B(0.55, Le(10000), 0.5, Lt(25000), 0.45, Le(50000), 0.35)},
    {.Codes = "1961-1962", .Size = B(0.85, Lt(50000), 0.7), .Size3 = B(1.3, Lt(50000), 1.05)},
    {.Codes = "2050", .Size = B(0.95, Le(10000), 0.85, Lt(25000), 0.75, Le(50000), 0.6), .Size3 = B(0.7, Le(10000), 0.65, Lt(25000), 0.55, Le(50000), 0.45)},
    {.Codes = "2060", .Size = B(1.3, Le(10000), 1.15, Lt(25000), 1.05, Le(50000), 0.85)},
    {.Codes = "2110", .Size = B(0.35, Lt(25000), 0.3, Le(50000), 0.25), .Size3 = B(0.3, Lt(25000), 0.25, Le(50000), 0.2)},
    {.Codes = "2200", .Size = B(0.95, Lt(50000), 0.75)},
    {.Codes = "2211", .Size = B(2.6, Le(10000), 2.35, Lt(25000), 2.1, Le(50000), 1.7)},
    {.Codes = "2221", .Size = B(1.3, Lt(50000), 1.05), .SizeD = B(0.6, Lt(50000), 0.5)},
    {.Codes = "2222", .Size = B(0.65, Le(10000), 0.6, Lt(25000), 0.5, Le(50000), 0.4)},
    {.Codes = "2251, 6411-6413", .Size = V(1.3)},
    {.Codes = "2252-2253", .Size = B(0.35, Lt(50000), 0.28)},
    {.Codes = "2255", .Size = B(1.3, Lt(50000), 1.05)},
    {.Codes = "2256", .Size = V(1.3)},
    {.Codes = "2261-2262", .Size = B(0.45, Le(10000), 0.4, Lt(25000), 0.35, Le(50000), 0.29)},
    {.Codes = "2291, 2294", .Size = B(0.5, Lt(50000), 0.4), .SizeD = B(0.5, Lt(50000), 0.4)},
    {.Codes = "2401, 2441", .Size = B(1, Le(25000), 0.8), .SizeD = B(2, Le(25000), 1.6), .Steps = V(4.5)},
    {.Codes = "2402, 2504", .Size = B(0.65, Le(25000), 0.5), .Steps = V(4.5)},
    {.Codes = "2403, 2430", .Size = B(1, Le(25000), 0.8), .SizeD = B(1.6, Le(25000), 1.3), .Steps = V(4.5)},
    {.Codes = "2404-2405", .Size = V(0.3), .SizeD = V(0.3), .Steps = V(3)},
    {.Codes = "2440, 2442, 2514", .Size = B(1, Le(25000), 0.8), .SizeD = B(2, Le(25000), 1.6), .Steps = V(4.5)},
    {.Codes = "2443", .Size = B(1, Le(25000), 0.8), .SizeD = B(2, Le(25000), 1.6), .Steps = V(4.5)},
    {.Codes = "2490", .Size = B(1, Le(25000), 0.8), .SizeD = B(2, Le(25000), 1.6), .Steps = V(4.5)},
    {.Codes = "2501-2503", .Size = B(0.65, Le(25000), 0.5), .Steps = V(4.5)},
    {.Codes = "2505", .Size = B(0.65, Le(25000), 0.5), .Steps = V(4.5)},
    {.Codes = "2510, 3166", .Size = B(1, Le(25000), 0.8), .Steps = V(5)},
    {.Codes = "2511", .Size = B(1, Le(25000), 0.8), .SizeD = B(2, Le(25000), 1.6), .Steps = V(4.5)},
    {.Codes = "2513", .Size = B(0.8, Le(25000), 0.65), .Steps = V(4.5)},
    {.Codes = "2517", .Size = B(1, Le(25000), 0.8), .SizeD = B(2, Le(25000), 1.6), .Steps = V(4.5)},
    {.Codes = "2530", .Size = B(0.3, Le(25000), 0.25), .Size2 = B(0.2, Le(25000), 0.15), .Size3 = B(1, Le(25000), 0.75), .Steps = V(6)},
    {.Codes = "2570", .Size = B(1, Le(25000), 0.8), .SizeD = B(2, Le(25000), 1.6), .Steps = V(4.5)},
    {.Codes = "2580", .Size = B(0.5, Le(25000), 0.4), .Steps = V(4.5)},
    {.Codes = "2590, 2660, 6414", .Size = V(0.4), .Size3 = V(0.3), .StepX = V(6.6), .StepY = V(3.3)},
    {.Codes = "2600", .Size = B(0.8, Le(25000), 0.65), .Steps = V(4.5)},
    {.Codes = "2601", .Size = B(0.55, Le(25000), 0.45), .Size3 = B(0.4, Le(25000), 0.3), .Steps = V(4)},
    {.Codes = "2602", .Size = B(0.3, Le(25000), 0.24), .Size3 = B(0.22, Le(25000), 0.18), .Steps = V(4)},
    {.Codes = "2611-2612, 2780", .Size = B(0.4, Le(25000), 0.3), .SizeD = B(0.4, Le(25000), 0.3), .Steps = V(5.5)},
    {.Codes = "2614, 2620", .Size = B(1, Le(25000), 0.75), .StepX = B(6, Le(25000), 3.2), .StepY = B(4, Le(25000), 3.2)},
    {.Codes = "2640-2641", .Size = B(2, Le(10000), 1.8, Lt(25000), 1.6, Lt(50000), 1.2), .SizeD = B(2, Le(10000), 1.8, Lt(25000), 1.6, Lt(50000), 1.2), .StepX = B(8, Le(10000), 7.2, Lt(25000), 6.4, Lt(50000), 4.8), .StepY = B(2, Le(10000), 1.8, Lt(25000), 1.6, Lt(50000), 1.2)},
    {.Codes = "2650-2651", .Size = B(0.15, Le(10000), 0.12, Le(25000), 0.13), .Size3 = B(2, Le(10000), 1.6, Le(25000), 1.2), .Steps = B(4, Le(10000), 3.2, Le(25000), 2.4)},
    {.Codes = "2670", .Size = B(0.75, Le(25000), 0.6), .Steps = V(4.5)},
    {.Codes = "2683, 2711, 2720", .Size = B(0.4, Le(25000), 0.3), .Steps = V(4.5)},
    {.Codes = "2690", .Size = B(0.55, Le(25000), 0.45), .Size3 = B(0.4, Le(25000), 0.3), .Steps = V(4)},
    {.Codes = "2700", .Size = B(0.55, Le(25000), 0.45), .Size3 = B(0.4, Le(25000), 0.3), .Steps = V(4)},
    {.Codes = "2701", .Size = B(0.75, Lt(25000), 0.55, Le(50000), 0.45), .Size3 = B(0.55, Lt(25000), 0.4, Le(50000), 0.35), .Steps = V(4.5)},
    {.Codes = "2713", .Size = B(0.4, Le(25000), 0.3), .Steps = V(4.5)},
    {.Codes = "2730-2731, 2740", .Size = B(0.65, Le(25000), 0.5), .Steps = V(4.5)},
    {.Codes = "2750", .Size = B(1, Le(25000), 0.8), .SizeD = B(0.15, Le(25000), 0.15), .Steps = V(4.5)},
    {.Codes = "2761", .Size = B(0.25, Le(25000), 0.2), .Steps = V(4.5)},
    {.Codes = "2770, 2860", .Size = B(1, Le(10000), 0.9, Lt(25000), 0.8, Le(50000), 0.65), .Steps = V(4.5)},
    {.Codes = "2781", .Size = B(0.55, Le(25000), 0.45), .Size3 = B(0.4, Le(25000), 0.3), .Steps = V(4)},
    {.Codes = "2800", .Size = B(0.65, Le(25000), 0.5), .Steps = V(4.5)},
    {.Codes = "2810", .Size = B(0.5, Le(25000), 0.4), .Steps = V(4.5)},
    {.Codes = "2830", .Size = B(0.4, Le(25000), 0.3), .Size3 = B(0.3, Le(25000), 0.24), .Steps = V(4.5)},
    {.Codes = "2840, 2850", .Size = B(0.1, Le(25000), 0.1), .Steps = V(5.5)},
    {.Codes = "3170, 3180", .Size = V(0.75), .Size3 = V(0.55)},
    {.Codes = "3171", .Size = B(0.75, Lt(50000), 0.6), .Size3 = B(0.55, Lt(50000), 0.45)},
    {.Codes = "3174", .Size = B(0.75, Lt(50000), 0.6), .Size3 = B(0.55, Lt(50000), 0.45)},
    {.Codes = "3230", .Size = V(0.5), .Size3 = V(0.4)},
    {.Codes = "3240", .Size = B(0.45, Le(10000), 0.4, Lt(25000), 0.35, Le(50000), 0.29)},
    {.Codes = "3250", .Size = B(0.26, Lt(50000), 0.21)},
    {.Codes = "6415-6416", .Size = B(1.3, Le(25000), 1.05), .SizeD = B(1.05, Le(25000), 0.85), .Steps = V(6)},
    {.Codes = "6417", .Size = B(1, Le(1000), 0.75), .Size3 = V(2.3), .Steps = V(10)},
};

// Scale family 5. The codes 650, 791, 810, 913, 1090, 1101-1104, 1110-1112,
// 1491, 1492, 1531-1533, 1810, 1811, 1820, 1840, 2061-2063, 2065, 2071,
// 2890-2892, 2920, 2940, 3380, 3400, 3420, 3421 and 6001 keep the defaults.
// The rows of the codes 10, 11, 292, 591, 760, 2440, 3900, 3940, 4100, 4150,
// 4170 and 5150 hold the sign sizes laid down for them; every other row is
// sized from its sign's drawing so that the sign prints about 3 mm across
// (the rows whose signs differ much in their drawing, so that the largest
// stays within about 6 mm), for some a little smaller above 1:1000 or from
// 1:2000 on.
const TSizeRow kSizes5[] = {
    {.Codes = "10, 20-21, 891, 1470, 2244, 2900, 2910, 2921, 5130", .Size = V(1.5)},
    {.Codes = "11", .Size = V(1.5), .Brush = TBrushRule::SolidBlack},
    {.Codes = "30, 80, 110-119, 310-312, 400, 602, 700-701, 790, 800, 890, 892-893, 940-941, 950-952, 955, 970-971, 980, 1510, 1780-1781, 1790, 1800, 2250, 3021, 3032, 3040-3047, 3100-3101, 3340-3341, 3910, 4260-4261, 4270, 4280, 4290, 4300, 4322, 4340, 4555, 4630, 4791", .Size = B(1.5, Le(1000), 1.1)},
    {.Codes = "41, 260-264, 270-274, 413, 510, 513, 630, 792-793, 860, 911-912, 920, 931, 1121, 1130, 1490, 1500-1501, 2600, 2650, 2670, 3080-3084, 3110-3111, 3120, 3370, 3391-3392, 3430, 3440, 5121", .Size = V(0.75)},
    {.Codes = "50-52, 70, 590, 1131, 1280-1281, 1540, 3060, 5122, 5140, 5170", .Size = B(0.85, Lt(2000), 0.7), .Size3 = B(0.65, Lt(2000), 0.5)},
    {.Codes = "53, 3710-3711, 3732-3733, 3810", .Size = V(1.5)},
    {.Codes = "90, 520, 560, 1060-1067, 1071-1073, 1075, 1077, 1080-1083, 1198, 1227, 1583, 2130, 2651, 2821, 3010, 3070, 4781, 4792", .Size = B(0.6, Le(1000), 0.5)},
    {.Codes = "230", .Size = B(0.5, Lt(2000), 0.4)},
    {.Codes = "290-291, 1074, 4030, 4040-4041", .Size = V(1.1)},
    {.Codes = "292", .Size = V(0.6), .Brush = TBrushRule::Clear},
    {.Codes = "300-302, 305", .Size = B(1.2, Le(1000), 0.9)},
    {.Codes = "490, 580-581, 641-642", .Size = V(1.5)},
    {.Codes = "530", .Size = V(0.35), .Size3 = V(0.5)},
    {.Codes = "591", .Size = B(0.75, Lt(2000), 0.5), .Size3 = V(2.5)},
    {.Codes = "620-621, 660-661, 670-671, 680, 880, 1730, 3461", .Size = B(2.75, Le(1000), 2.05)},
    {.Codes = "690-692", .Size = V(3)},
    {.Codes = "710", .Size = B(1.5, Le(1000), 1.1)},
    {.Codes = "730", .Size = V(0.85), .Size3 = V(0.65)},
    {.Codes = "741", .Size = B(3, Le(1000), 2.25)},
    {.Codes = "760-761", .Size = B(2.5, Le(1000), 1.8), .Size3 = B(2, Le(1000), 1.3)},
    {.Codes = "770-772, 780-781", .Size = V(0.85), .Size3 = V(0.65)},
    {.Codes = "960", .Size = V(1.1), .Size3 = V(0.8)},
    {.Codes = "1122", .Size = V(0.17)},
    {.Codes = "1170-1172", .Size = V(1.5)},
    {.Codes = "1390-1394", .Size = V(0.85), .Size3 = V(0.65)},
    {.Codes = "1401, 5180", .Size = V(0.4), .Size3 = V(0.3)},
    {.Codes = "1402, 3112-3113", .Size = V(0.85), .Size3 = V(0.65)},
    {.Codes = "1480", .Size = V(2.25)},
    {.Codes = "1541-1542", .Size = B(1.3, Le(1000), 1)},
    {.Codes = "2069", .Size = V(2.25)},
    {.Codes = "2091", .Size = V(0.65), .Size3 = V(1)},
    {.Codes = "2230", .Size = B(0.85, Lt(2000), 0.7), .Size3 = B(0.65, Lt(2000), 0.5)},
    {.Codes = "2241", .Size = V(0.4)},
    {.Codes = "2242-2243", .Size = V(1), .Size3 = V(1.5)},
    {.Codes = "2270", .Size = B(0.75, Lt(2000), 0.6)},
    {.Codes = "2280, 2290", .Size = V(0.24), .Size3 = V(0.18)},
    {.Codes = "2440-2441, 3530-3531, 3542, 3582, 3630, 3640", .Size = V(0.15), .StepX = V(2), .StepY = V(1.5)},
    {.Codes = "2830", .Size = B(0.9, Lt(2000), 0.7), .Size3 = B(0.7, Lt(2000), 0.55)},
    {.Codes = "2840", .Size = V(0.85), .Size3 = V(0.65)},
    {.Codes = "2880, 5200", .Size = V(0.45), .Size3 = V(0.35)},
    {.Codes = "2950-2952, 2960, 2970-2971, 2980, 2990-2991, 3000-3001", .Size = B(0.85, Lt(2000), 0.7), .Size3 = V(0.1)},
    {.Codes = "3300-3302, 4580", .Size = V(0.3)},
    {.Codes = "3412, 4660-4661, 4670, 4680", .Size = V(0.6)},
    {.Codes = "3460, 3480-3482", .Size = V(0.4)},
    {.Codes = "3610", .Size = V(0.4), .Steps = V(7)},
    {.Codes = "3680-3681", .Size = V(1.5), .Steps = V(6.5)},
    {.Codes = "3690, 3800", .Size = B(1, Lt(2000), 0.8), .Steps = V(6.5)},
    {.Codes = "3700, 3790-3791", .Size = V(1)},
    {.Codes = "3821", .Size = B(1.5, Le(1000), 1.1), .SizeD = B(3, Le(1000), 2.25)},
    {.Codes = "3900-3902", .Size = B(1, Le(1000), 0.75), .SizeD = B(3.5, Lt(2000), 2.5), .Steps = V(5)},
    {.Codes = "3903, 3905, 3908", .Size = B(1.5, Le(1000), 1.1), .SizeD = B(3, Le(1000), 2.25)},
    {.Codes = "3940-3941, 3951-3952", .Size = V(0.4), .Size2 = V(0.3), .Size3 = V(1.2)},
    {.Codes = "3980", .Size = B(1.5, Le(1000), 1.1), .SizeD = B(3, Le(1000), 2.25)},
    {.Codes = "3990-3991, 4060", .Size = V(1.1), .Size3 = V(0.8)},
    {.Codes = "4000", .Size = V(0.9), .Size2 = V(0.3), .Size3 = V(0.7), .Steps = V(6.5)},
    {.Codes = "4010-4011, 4350-4351, 4360, 4370, 4380, 4390, 4400, 4402, 4420, 4430, 4440", .Size = B(0.85, Lt(2000), 0.7), .Size3 = B(0.65, Lt(2000), 0.5), .Steps = V(6.5)},
    {.Codes = "4020", .Size = V(0.85), .Size3 = V(0.65), .Steps = V(6.5)},
    {.Codes = "4070", .Size = V(0.85), .Size3 = V(0.65), .Steps = V(6.5)},
    {.Codes = "4080", .Size = V(0.45), .Size3 = V(0.35), .Steps = V(6.5)},
    {.Codes = "4090", .Size = V(1.5), .Steps = V(6.5)},
    {.Codes = "4100", .Size = V(0.2), .Steps = B(3, Lt(2000), 5)},
    {.Codes = "4110, 4130", .Size = B(1.5, Lt(2000), 1.2), .Steps = V(6.5)},
    {.Codes = "4120", .Size = V(0.75), .Steps = V(6.5)},
    {.Codes = "4150", .Size = V(0.15), .Size3 = V(2), .StepX = V(5), .StepY = V(7)},
    {.Codes = "4160, 4162", .Size = B(1.25, Le(1000), 0.95), .Steps = V(6.5)},
    {.Codes = "4170, 4200, 4210, 4220, 4232, 4250", .Size = B(1, Le(1000), 0.75), .SizeD = V(1.7), .Steps = V(15)},
    {.Codes = "4180", .Size = B(1.5, Le(1000), 1.1), .SizeD = B(3, Le(1000), 2.25), .Steps = V(6.5)},
    {.Codes = "4190", .Size = B(3, Lt(2000), 2.4), .Steps = V(6.5)},
    {.Codes = "4550-4552, 4556", .Size = V(0.15), .Steps = V(1.5)},
    {.Codes = "4553-4554", .Size = V(0.12)},
    {.Codes = "4561-4562", .Size = B(0.75, Lt(2000), 0.6)},
    {.Codes = "4570", .Size = V(1.5), .SizeD = V(0.23)},
    {.Codes = "4590-4591", .Size = V(1)},
    {.Codes = "4621-4622", .Size = V(0.4)},
    {.Codes = "4640", .Size = V(0.85), .Size3 = V(0.65)},
    {.Codes = "4690-4691, 4700, 4710", .Size = V(1)},
    {.Codes = "5010", .Size = B(1.5, Le(1000), 1.1), .SizeD = B(3.05, Le(1000), 2.3)},
    {.Codes = "5150", .Size = B(1, Le(1000), 0.75), .SizeD = V(3.2), .Brush = TBrushRule::Clear},
};

// The survey edition chooses the sizes of family 10 by the series scales
// 1:10 000, 1:25 000 and 1:50 000: two codes have rows of their own, 3166
// none, and the codes below keep the defaults in the scale ranges named.
const TSizeRow kSizes10Gps[] = {
    {.Codes = "492", .Size = B(0.6, Le(10000), 0.5, Le(50000), 0.4)},
    {.Codes = "1810", .Size = B(2.4, Le(10000), 1.2, Le(50000), 0.9)},
};
// below 1:10 000
constexpr std::string_view kGpsDefaultsBelow10 = "450, 451, 1790, 2110, 2701, 3102, 3190";
// between 1:10 000 and 1:25 000
constexpr std::string_view kGpsDefaultsTo25 =
    "10, 11, 20, 21, 32, 50, 60, 70, 371, 372, 381, 390-394, 410, 440, 450, 451, 460, 492, 570, 580-582, 584, "
    "590, 591, 593, 600, 601, 610, 660, 670, 690, 700, 711, 712, 751, 931, 1031, 1043, 1420, 1652, 1790, 1810, "
    "1840, 1850-1854, 1860, 1880, 1950, 1970, 2030, 2031, 2050, 2051, 2060, 2070, 2100, 2110, 2211, 2222, 2250, "
    "2261, 2262, 2640, 2641, 2650, 2651, 2701, 2770, 2860, 3102, 3190, 3210, 3220, 3240";
// between 1:25 000 and 1:50 000
constexpr std::string_view kGpsDefaultsTo50 =
    "10, 11, 20, 21, 32, 50, 60, 70, 360, 371, 372, 381, 390-394, 410, 440, 450, 451, 460, 492, 570, 580-582, "
    "584, 590, 591, 593, 600, 601, 610, 660, 670, 690, 700, 711, 712, 751, 931, 1031, 1043, 1420, 1652, 1790, "
    "1840, 1850-1854, 1860, 1880, 1950, 1970, 2030, 2031, 2050, 2051, 2060, 2070, 2100, 2110, 2211, 2222, 2250, "
    "2261, 2262, 2640, 2641, 2701, 2770, 2860, 3102, 3190, 3210, 3220, 3240";

std::unordered_set<int32_t> CodeSet(std::string_view list)
{
    const std::vector<int32_t> codes = ParseCodeList(list);
    return {codes.begin(), codes.end()};
}

// The survey edition's row of Code at the scale denominator d, from the
// main table's row.
const TSizeRow* GpsRow10(int32_t Code, double d, const TSizeRow* row)
{
    static const auto own = IndexRows(kSizes10Gps);
    static const auto below10 = CodeSet(kGpsDefaultsBelow10);
    static const auto to25 = CodeSet(kGpsDefaultsTo25);
    static const auto to50 = CodeSet(kGpsDefaultsTo50);
    if (Code == 3166) return nullptr;
    if (const TSizeRow* r = FindRow(kSizes10Gps, own, Code)) row = r;
    if (d < 10000 && below10.contains(Code)) return nullptr;
    if (d > 10000 && d < 25000 && to25.contains(Code)) return nullptr;
    if (d > 25000 && d < 50000 && to50.contains(Code)) return nullptr;
    return row;
}

const std::unordered_map<int32_t, size_t>& Index10()
{
    static const auto index = IndexRows(kSizes10);
    return index;
}
const std::unordered_map<int32_t, size_t>& Index5()
{
    static const auto index = IndexRows(kSizes5);
    return index;
}

struct TSizes {
    double SizeD = 0;
    int32_t Size = 0, Size3 = 0, Size2 = 0, StepX = 0, StepY = 0;
};

// Brush, defaults and the code's row.
TSizes ChooseSizes(TCanvas& Canvas, const TSizeRow* row, double Scale, double SF)
{
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Canvas.Pen.Color;
    TSizes s;
    s.Size = Scale <= 1000 ? RoundMul(1.0, SF) : RoundMul(0.75, SF);
    s.Size2 = RoundMul(0.15, SF);
    s.Size3 = RoundMul(0.75, SF);
    s.SizeD = SF;
    s.StepX = s.StepY = RoundMul(7.0, SF);
    if (!row) return s;
    auto len = [&](const TBanded& b, int32_t& v) {
        if (b.Given()) v = RoundMul(b.At(Scale), SF);
    };
    len(row->Size, s.Size);
    len(row->Size2, s.Size2);
    len(row->Size3, s.Size3);
    if (row->SizeD.Given()) s.SizeD = static_cast<double>(LdMul(row->SizeD.At(Scale), SF));
    len(row->Steps, s.StepX);
    len(row->Steps, s.StepY);
    len(row->StepX, s.StepX);
    len(row->StepY, s.StepY);
    switch (row->Brush) {
    case TBrushRule::None:
        break;
    case TBrushRule::Clear:
        Canvas.Brush.Style = bsClear;
        break;
    case TBrushRule::SolidBlack:
        Canvas.Brush.Style = bsSolid;
        Canvas.Brush.Color = clBlack;
        break;
    }
    return s;
}

using TDispatcher = void (*)(TCanvas&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, double);

void PointSign(TCanvas& Canvas, uint8_t Kind, int32_t Code, int32_t X, int32_t Y, const TSizes& s,
               TDispatcher Draw, double& SizeD, int32_t& Size, int32_t& Size3, int32_t& Size2, int32_t& StepX,
               int32_t& StepY)
{
    if (Kind == 1) Draw(Canvas, Code, X, Y, s.Size, s.Size2, s.Size3, 2, s.SizeD);
    SizeD = s.SizeD;
    Size = s.Size;
    Size3 = s.Size3;
    Size2 = s.Size2;
    StepX = s.StepX;
    StepY = s.StepY;
}

// A grid this large belongs to an outline far beyond the page: only the
// part of it on the canvas is visited.
constexpr int64_t kWholeGridLimit = 4'000'000;

void AreaSignFill(TCanvas& Canvas, uint8_t Kind, int32_t Code, const TNn& Points, double SF, double Scale,
                  bool family10)
{
    if (Points.empty()) return;
    const TPenStyle penStyle = Canvas.Pen.Style;
    Canvas.Pen.Style = psSolid;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Canvas.Pen.Color;

    TSizes s;
    if (family10)
        PrintPointSign10(Canvas, Kind, Code, Points[0].x, Points[0].y, Scale, SF, s.SizeD, s.Size, s.Size3, s.Size2,
                         s.StepX, s.StepY);
    else
        PrintPointSign5(Canvas, Kind, Code, Points[0].x, Points[0].y, Scale, SF, s.SizeD, s.Size, s.Size3, s.Size2,
                        s.StepX, s.StepY);
    const TDispatcher Draw = family10 ? &Znchk : &Znchk5Prn;

    int64_t minX = Points[0].x, maxX = minX, minY = Points[0].y, maxY = minY;
    for (const TPoint& p : Points) {
        minX = std::min<int64_t>(minX, p.x);
        maxX = std::max<int64_t>(maxX, p.x);
        minY = std::min<int64_t>(minY, p.y);
        maxY = std::max<int64_t>(maxY, p.y);
    }
    if (s.StepX == 0 || s.StepY == 0) {
        Canvas.Pen.Style = penStyle;
        return;
    }
    const int64_t columns = RoundEven64(static_cast<long double>(maxX - minX) / s.StepX);
    const int64_t rows = RoundEven64(static_cast<long double>(maxY - minY) / s.StepY);
    const bool shifted = family10 ? !(Code >= 2610 && Code <= 2614)
                                  : !(Code == 4090 || Code == 4100 || Code == 4120 || Code == 4130);

    // The rows and columns to visit: all of them, or those near the canvas.
    int64_t r0 = 0, r1 = rows, c0 = 0, c1 = columns;
    if (rows >= 0 && columns >= 0 && (rows + 1) > kWholeGridLimit / (columns + 1)) {
        const TRect clip = Canvas.ClipRect();
        const int64_t pad = std::abs(int64_t{s.Size}) + std::abs(int64_t{s.StepX}) + std::abs(int64_t{s.StepY});
        // y = minY + r StepY; x = minX (+ half) + (c + 1) StepX.
        auto firstAt = [](int64_t from, int64_t origin, int64_t step) {
            return step > 0 ? std::max<int64_t>(0, (from - origin) / step - 1) : 0;
        };
        auto lastAt = [](int64_t to, int64_t origin, int64_t step, int64_t n) {
            return step > 0 ? std::min<int64_t>(n, (to - origin) / step + 1) : n;
        };
        r0 = firstAt(clip.Top - pad, minY, s.StepY);
        r1 = lastAt(int64_t{clip.Bottom} + pad, minY, s.StepY, rows);
        c0 = firstAt(clip.Left - pad, minX, s.StepX);
        c1 = lastAt(int64_t{clip.Right} + pad, minX, s.StepX, columns);
    }

    int counter = 0;
    for (int64_t r = r0; r <= r1; ++r) {
        const int64_t y = minY + r * s.StepY;
        int64_t x = minX;
        if (shifted && (r % 2) != 0) x += s.StepX / 2;
        x += c0 * s.StepX;
        for (int64_t c = c0; c <= c1; ++c) {
            x += s.StepX;
            if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
            const auto xi = static_cast<int32_t>(x), yi = static_cast<int32_t>(y);
            if (!Bounded(xi, yi, Points)) continue;
            if (!family10) ++counter;
            bool near = false;
            for (size_t j = 0; j + 1 < Points.size(); ++j) {
                int32_t flag = 0;
                Croiser(Points[j].x, Points[j].y, Points[j + 1].x, Points[j + 1].y, xi, yi, s.Size, flag);
                if (flag == 1) {
                    near = true;
                    break;
                }
            }
            if (near) continue;
            Draw(Canvas, Code, xi, yi, s.Size, s.Size2, s.Size3, static_cast<uint8_t>(c), s.SizeD);
            if (family10) ++counter;
        }
    }
    if (counter < 2) {
        int32_t cx = Points[0].x, cy = Points[0].y;
        PointsCentroid(Points, cx, cy);
        Draw(Canvas, Code, cx, cy, s.Size, s.Size2, s.Size3, 2, s.SizeD);
    }
    Canvas.Pen.Style = penStyle;
}

} // namespace

void PrintPointSign10(TCanvas& Canvas, uint8_t Kind, int32_t Code, int32_t X, int32_t Y, double Scale, double SF,
                      double& SizeD, int32_t& Size, int32_t& Size3, int32_t& Size2, int32_t& StepX, int32_t& StepY)
{
    const TSizeRow* row = FindRow(kSizes10, Index10(), Code);
    if (IsGpsEdition()) row = GpsRow10(Code, Scale, row);
    const TSizes s = ChooseSizes(Canvas, row, Scale, SF);
    PointSign(Canvas, Kind, Code, X, Y, s, &Znchk, SizeD, Size, Size3, Size2, StepX, StepY);
}

void PrintPointSign5(TCanvas& Canvas, uint8_t Kind, int32_t Code, int32_t X, int32_t Y, double Scale, double SF,
                     double& SizeD, int32_t& Size, int32_t& Size3, int32_t& Size2, int32_t& StepX, int32_t& StepY)
{
    const TSizes s = ChooseSizes(Canvas, FindRow(kSizes5, Index5(), Code), Scale, SF);
    PointSign(Canvas, Kind, Code, X, Y, s, &Znchk5Prn, SizeD, Size, Size3, Size2, StepX, StepY);
}

void PrintAreaSignFill10(TCanvas& Canvas, uint8_t Kind, int32_t Code, const TNn& Points, double SF, double Scale)
{
    AreaSignFill(Canvas, Kind, Code, Points, SF, Scale, true);
}

void PrintAreaSignFill5(TCanvas& Canvas, uint8_t Kind, int32_t Code, const TNn& Points, double SF, double Scale)
{
    AreaSignFill(Canvas, Kind, Code, Points, SF, Scale, false);
}
