#include "model/ZnakDispUnit.h"

#include "platform/Colors.h"

namespace ZnakDisp {

void DrawSteps(TCanvas& Canvas, int32_t X, int32_t Y, const TStep* First, const TStep* End)
{
    for (const TStep* s = First; s != End && s->Op != TOp::Row; ++s) {
        const int16_t* v = s->V;
        switch (s->Op) {
        case TOp::Row:
            break;
        case TOp::Line:
            Canvas.MoveTo(X + v[0], Y + v[1]);
            for (int i = 2; i < s->N; i += 2) Canvas.LineTo(X + v[i], Y + v[i + 1]);
            break;
        case TOp::Pixel: {
            const TColor c = v[2] == Black ? clBlack : v[2] == Blue ? clBlue : Canvas.Pen.Color;
            Canvas.SetPixel(X + v[0], Y + v[1], c);
            break;
        }
        case TOp::Disc:
            Canvas.Ellipse(X + v[0] - v[2], Y + v[1] - v[2], X + v[0] + v[2], Y + v[1] + v[2]);
            break;
        case TOp::Ellipse:
            Canvas.Ellipse(X + v[0], Y + v[1], X + v[2], Y + v[3]);
            break;
        case TOp::Rect:
            Canvas.Rectangle(X + v[0], Y + v[1], X + v[2], Y + v[3]);
            break;
        case TOp::Ring: {
            const int x2 = X + v[0] + v[2];
            const int y2 = Y + v[1] + v[2];
            Canvas.Arc(X + v[0] - v[2], Y + v[1] - v[2], x2, y2, x2, y2, x2, y2);
            break;
        }
        case TOp::Arc:
            Canvas.Arc(X + v[0] - v[2], Y + v[1] - v[2], X + v[0] + v[2], Y + v[1] + v[2], X + v[3], Y + v[4],
                       X + v[5], Y + v[6]);
            break;
        case TOp::Sector:
            Canvas.Pie(X + v[0] - v[2], Y + v[1] - v[2], X + v[0] + v[2], Y + v[1] + v[2], X + v[3], Y + v[4],
                       X + v[5], Y + v[6]);
            break;
        case TOp::Poly: {
            TPoint pts[MaxPoints];
            const int n = s->N / 2;
            for (int i = 0; i < n; ++i) pts[i] = TPoint{X + v[2 * i], Y + v[2 * i + 1]};
            Canvas.Polygon(pts, n);
            break;
        }
        case TOp::BrushSolid:
            Canvas.Brush.Style = bsSolid;
            break;
        case TOp::BrushClear:
            Canvas.Brush.Style = bsClear;
            break;
        case TOp::BrushBlack:
            Canvas.Brush.Color = clBlack;
            break;
        case TOp::BrushBlue:
            Canvas.Brush.Color = clBlue;
            break;
        case TOp::BrushGreen:
            Canvas.Brush.Color = clGreen;
            break;
        case TOp::BrushPenColour:
            Canvas.Brush.Color = Canvas.Pen.Color;
            break;
        case TOp::PenBlue:
            Canvas.Pen.Color = clBlue;
            break;
        }
    }
}

std::vector<TSignRow> ListRows(const TStep* table, std::size_t n)
{
    std::vector<TSignRow> rows;
    for (std::size_t i = 0; i < n; ++i) {
        const TStep& s = table[i];
        if (s.Op != TOp::Row) continue;
        TSignRow row;
        row.Chosen = s.Chosen;
        for (int k = 0; k < s.N; k += 2) {
            for (int code = s.V[k]; code <= s.V[k + 1]; ++code) row.Codes.push_back(code);
            if (!row.Label.empty()) row.Label += ", ";
            row.Label += std::to_string(s.V[k]);
            if (s.V[k + 1] != s.V[k]) row.Label += "\u2013" + std::to_string(s.V[k + 1]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace ZnakDisp

namespace {

using namespace ZnakDisp;

// The family 10 signs. The rows marked chosen were drawn after the printed
// sign of the same code at its usual size on the screen (about 3 pixels to
// the printed sign's unit), kept within 12 pixels of the point.
constexpr TStep Signs10[] = {
    given({10, 21}), line({{-3, 2}, {3, 2}, {0, -4}, {-3, 2}}), pixel({0, 0}, Black),
    given({12, 2611, 2780}), brushPenColour, brushSolid, disc({0, 0}, 1),
    chosen({20}), line({{-3, 2}, {3, 2}, {0, -4}, {-3, 2}}), pixel({0, 0}, Black),
        line({{-1, 3}, {-1, 5}}), line({{1, 3}, {1, 5}}),
        line({{-3, 0}, {-5, -1}}), line({{-2, -2}, {-4, -3}}),
        line({{3, 0}, {5, -1}}), line({{2, -2}, {4, -3}}),
        line({{-4, 3}, {-6, 5}}), line({{4, 3}, {6, 5}}),
        line({{0, -5}, {0, -8}}),
    chosen({32, 2250}), line({{-6, 0}, {-3, 0}, {-3, -5}, {0, -6}, {3, -5}, {3, 0}, {6, 0}}),
    chosen({50}), line({{-3, 3}, {3, 3}, {3, -3}, {-3, -3}, {-3, 3}}), pixel({0, 0}, Black),
    chosen({70}), ring({0, 0}, 4), line({{3, -3}, {-3, 3}}), line({{-3, -3}, {3, 3}}),
    given({93, 96, 650, 972, 1041, 1045, 1531}), brushSolid, brushPenColour, rect({-3, -2}, {3, 2}),
    given({110}), brushClear, rect({-3, -3}, {3, 3}), brushSolid, brushPenColour, rect({-3, 0}, {0, 3}),
    chosen({{121, 122}}), brushSolid, brushPenColour, disc({0, 0}, 1),
    given({130}), arc({0, 0}, 3, {3, 0}, {-3, 0}), line({{-5, 0}, {5, 0}}),
    chosen({360}), brushSolid, brushPenColour, poly({{-2, 0}, {0, -10}, {2, 0}}), line({{-4, 0}, {4, 0}}),
    chosen({{371, 372}}), brushSolid, brushPenColour, poly({{3, 3}, {-3, 3}, {-3, -3}}),
        line({{-3, -3}, {3, -3}, {3, 3}}), poly({{1, -4}, {0, -12}, {-1, -4}}),
    chosen({381}), brushSolid, brushPenColour, poly({{3, 3}, {-3, 3}, {-3, -3}}), line({{-3, -3}, {3, -3}, {3, 3}}),
    chosen({401}), arc({0, 0}, 6, {6, 0}, {-6, 0}), line({{-6, -1}, {-2, 0}}), line({{0, -6}, {0, -2}}),
        line({{6, -1}, {2, 0}}),
    chosen({410}), line({{0, 3}, {-3, 3}, {0, -3}}), brushSolid, brushPenColour, poly({{0, 3}, {0, -3}, {3, 3}}),
    chosen({421}), line({{3, 0}, {-3, 0}, {-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, 0}}), line({{0, -3}, {0, 3}}),
    chosen({431}), line({{-6, 0}, {6, 0}, {6, 3}, {-6, 3}, {-6, 0}}), line({{0, 0}, {0, 3}}),
        line({{-3, 0}, {-3, -3}, {3, -3}, {3, 0}}),
    given({440, {581, 582}, 3210}), brushSolid, brushBlack, poly({{0, -3}, {-3, -2}, {0, -12}, {3, -2}}),
        ring({0, 0}, 3),
    given({{450, 451}, 3102, {3170, 3171}}), ring({0, 0}, 3), pixel({0, 0}, PenColour),
    given({1790}), penBlue, ring({0, 0}, 3), pixel({0, 0}, PenColour),
    given({460}), ring({0, 0}, 3), brushSolid, brushBlack, sector({0, 0}, 3, {3, 0}, {-3, 0}),
    given({470, 4000}), line({{3, 0}, {0, 0}, {0, -4}}), ring({0, -6}, 3), brushSolid, brushBlack,
        sector({0, -6}, 3, {3, -6}, {-3, -6}),
    chosen({491}), brushSolid, brushPenColour, rect({-2, -2}, {2, 2}),
        line({{0, 0}, {-6, -6}}), line({{0, 0}, {6, -6}}), line({{0, 0}, {6, 6}}), line({{0, 0}, {-6, 6}}),
        line({{-6, -3}, {-6, -6}, {-3, -6}}), line({{3, -6}, {6, -6}, {6, -3}}),
        line({{6, 3}, {6, 6}, {3, 6}}), line({{-6, 3}, {-6, 6}, {-3, 6}}),
    chosen({492}), brushSolid, brushPenColour, disc({0, 0}, 2), line({{0, -2}, {0, -6}, {2, -4}, {2, -9}}),
        line({{0, -7}, {2, -9}, {4, -7}}),
    chosen({500, 1830}), brushSolid, brushPenColour, disc({0, 0}, 3),
    chosen({520}), brushSolid, brushPenColour, rect({-2, -2}, {2, 2}), line({{0, -2}, {0, -10}}),
        line({{-2, -10}, {2, -10}}), line({{-2, -8}, {2, -8}}),
    chosen({540}), brushSolid, brushPenColour, disc({0, 0}, 2), line({{0, -2}, {0, -10}}),
        line({{-2, -10}, {2, -10}}), line({{-2, -8}, {2, -8}}),
    chosen({541}), brushClear, ellipse({-2, -2}, {3, 2}), line({{0, -2}, {2, -6}, {-3, -6}, {2, -10}}),
        line({{-3, -9}, {2, -10}, {4, -8}}),
    chosen({550}), brushSolid, brushPenColour,
        poly({{-2, 0}, {-9, 2}, {-9, -1}, {-2, -4}, {-1, -10}, {0, -11}, {1, -10}, {2, -4}, {9, -1}, {9, 2}, {2, 0},
              {1, 7}, {3, 7}, {3, 9}, {1, 9}, {1, 10}, {-1, 10}, {-1, 9}, {-3, 9}, {-3, 7}, {-1, 7}, {-2, 0}}),
    chosen({560}), brushClear,
        poly({{-2, 0}, {-9, 2}, {-9, -1}, {-2, -4}, {-1, -10}, {0, -11}, {1, -10}, {2, -4}, {9, -1}, {9, 2}, {2, 0},
              {1, 7}, {3, 7}, {3, 9}, {1, 9}, {1, 10}, {-1, 10}, {-1, 9}, {-3, 9}, {-3, 7}, {-1, 7}, {-2, 0}}),
    chosen({570}), brushSolid, brushPenColour, disc({0, 0}, 3), line({{-3, -1}, {0, -12}, {3, -1}}),
    chosen({580, 584}), ring({0, 0}, 3), line({{-3, -1}, {0, -12}, {3, -1}}),
    chosen({583}), line({{-6, -4}, {0, 4}, {6, -4}}), brushSolid, brushPenColour, ellipse({-8, 2}, {-6, 4}),
        ellipse({6, 2}, {8, 4}),
    chosen({590, 593, 2222}), ring({0, 0}, 3), line({{0, -3}, {0, -6}}), line({{0, 3}, {0, 6}}),
        line({{-3, -2}, {-6, -4}}), line({{3, -2}, {6, -4}}), line({{-3, 2}, {-6, 4}}), line({{3, 2}, {6, 4}}),
    chosen({{600, 601}}), line({{3, 0}, {0, 0}, {0, -8}}), line({{-2, -8}, {2, -4}}), line({{2, -8}, {-2, -4}}),
    chosen({610}), arc({0, 0}, 4, {4, 0}, {-4, 0}), line({{0, -4}, {0, -8}}),
    chosen({621, 3890}), line({{-4, -3}, {4, -3}, {4, 3}, {-4, 3}, {-4, -3}}), line({{0, -3}, {0, 3}}),
    chosen({622}), line({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4}}), line({{-4, -4}, {4, 4}}),
        line({{4, -4}, {-4, 4}}),
    chosen({630}), line({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}, {-5, -5}}), line({{-2, -5}, {-2, -1}}),
        line({{2, -5}, {2, -1}}), line({{-2, 5}, {-2, 1}}), line({{2, 5}, {2, 1}}),
    chosen({670}), brushSolid, brushPenColour, poly({{4, 0}, {-4, 0}, {0, -4}}), line({{0, -4}, {0, -8}}),
        line({{-4, -8}, {4, -8}}), line({{5, -9}, {4, -8}, {5, -7}}), line({{-3, -9}, {-4, -8}, {-3, -7}}),
    chosen({690}), brushSolid, brushPenColour, disc({0, 0}, 2), line({{0, -2}, {0, -8}}),
        line({{-2, -8}, {2, -8}, {2, -10}, {0, -12}}),
    chosen({691, 693}), line({{-3, 0}, {0, -6}, {3, 0}, {-3, 0}}), line({{0, -6}, {0, -12}}),
        line({{-2, -9}, {2, -9}}),
    chosen({692, {720, 721}, {730, 731}, 735}),
        line({{-3, 0}, {-3, -9}, {-1, -11}, {1, -11}, {3, -9}, {3, 0}}), line({{-5, 0}, {6, 0}}),
        line({{2, -10}, {4, -9}, {4, 0}}),
    chosen({694}), line({{2, 0}, {0, 0}, {0, -10}}), line({{2, -8}, {-2, -8}}),
    chosen({741, 1963}), line({{0, -3}, {0, 3}}), line({{-3, 0}, {3, 0}}),
    chosen({751}), line({{4, 2}, {-4, 2}, {-4, -2}, {4, -2}, {4, 2}}), line({{4, -2}, {6, -4}}),
        line({{-4, -2}, {-6, -4}}),
    chosen({772}), brushSolid, brushPenColour, poly({{-3, 3}, {-3, -3}, {3, -3}}), line({{3, 4}, {3, -4}}),
        line({{-3, 4}, {-3, -4}}), line({{4, 3}, {-4, 3}}), line({{4, -3}, {-4, -3}}),
    chosen({891}), line({{2, 0}, {0, 0}, {0, -10}, {6, -10}, {6, -6}, {0, -6}}),
    chosen({931, 1860}), brushSolid, brushBlue, disc({0, 0}, 2), line({{0, 2}, {0, 3}, {2, 5}, {-2, 7}}),
    chosen({1031}), ring({0, 0}, 5), line({{-4, 3}, {-3, -3}, {0, 3}, {3, -3}, {4, 3}}),
    given({1042}), brushSolid, brushBlack, poly({{2, 0}, {0, -9}, {-2, 0}}), brushClear, disc({-4, -9}, 2),
        line({{-2, -9}, {0, -9}}), line({{-4, 0}, {4, 0}}),
    chosen({1043}), ring({0, 0}, 3), line({{0, -3}, {0, 3}}),
    chosen({1192}), line({{-4, 4}, {-4, -4}, {4, -4}, {4, 4}, {-4, 4}}), line({{-6, 6}, {-1, 2}}),
        line({{6, 6}, {1, 2}}), line({{-6, -6}, {-1, -2}}), line({{6, -6}, {1, -2}}),
    chosen({1193}), line({{-5, 5}, {-5, -5}, {5, -5}, {5, 5}, {-5, 5}}), line({{-5, 5}, {-1, 2}}),
        line({{5, 5}, {1, 2}}), line({{-5, -5}, {-1, -2}}), line({{5, -5}, {1, -2}}),
    chosen({1292, 2820, 2830}), brushSolid, brushPenColour, disc({0, 0}, 1), disc({-3, -4}, 1),
        disc({-3, 4}, 1), disc({-6, 0}, 1), disc({4, -3}, 1), disc({3, 6}, 1), disc({5, 1}, 1),
    chosen({1390, 2512, {2515, 2516}, 2518, 2610, {2612, 2614}, 3172}), ring({0, 0}, 3),
    chosen({1391}), line({{3, 0}, {0, 0}, {0, -9}}), line({{3, -12}, {0, -9}, {3, -6}}),
    given({1444}), brushBlack, brushSolid, ring({0, 0}, 3), sector({0, 0}, 3, {3, 3}, {-3, -3}),
    chosen({1445}), ring({0, 0}, 3), line({{-2, -2}, {2, 2}}),
    given({1652, 2262}), ring({0, 0}, 3), line({{0, -3}, {0, -6}}), line({{0, 3}, {0, 6}}),
        line({{-3, 0}, {-6, 0}}), line({{3, 0}, {6, 0}}), line({{-3, -2}, {-6, -4}}), line({{3, -2}, {6, -4}}),
        line({{-3, 2}, {-6, 4}}), line({{3, 2}, {6, 4}}),
    given({2261}), ring({0, 0}, 3), line({{0, -3}, {0, -6}}), line({{0, 3}, {0, 6}}),
        line({{-3, 0}, {-6, 0}}), line({{3, 0}, {6, 0}}), line({{-3, -2}, {-6, -4}}), line({{3, -2}, {6, -4}}),
        line({{-3, 2}, {-6, 4}}), line({{3, 2}, {6, 4}}), ring({0, 0}, 6),
    chosen({1731, {2212, 2213}, 2254}), brushSolid, poly({{-2, 0}, {-4, -2}, {-4, 0}}),
        poly({{2, 0}, {4, -2}, {4, 0}}), poly({{-1, 2}, {0, 4}, {2, 2}}),
    given({1800}), penBlue, ring({0, 0}, 4), brushSolid, brushBlue, disc({0, 0}, 2),
    chosen({1810}), penBlue, ring({0, 0}, 2), pixel({0, 0}, PenColour), line({{0, -2}, {0, -8}}),
        line({{-2, -8}, {2, -4}}), line({{2, -8}, {-2, -4}}),
    chosen({1820}), penBlue, ring({0, 0}, 2), pixel({0, 0}, PenColour),
        line({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4}}),
    chosen({1840}), ring({0, 0}, 4), line({{0, -4}, {0, -8}, {2, -8}}), line({{0, 4}, {0, 8}, {-2, 8}}),
        line({{-4, -2}, {-8, -4}, {-6, -6}}), line({{4, -2}, {8, -4}, {9, -2}}),
        line({{-4, 2}, {-8, 4}, {-9, 2}}), line({{4, 2}, {8, 4}, {6, 6}}),
    given({{1850, 1851}, {1853, 1854}}), brushSolid, brushBlue, rect({-3, -3}, {3, 3}),
    given({1852}), brushSolid, brushBlack, rect({-3, -3}, {3, 3}),
    chosen({1870}), penBlue, brushSolid, brushBlue, disc({0, 0}, 2),
        line({{-3, 3}, {3, 3}, {3, -3}, {-3, -3}, {-3, 3}}),
    given({1890}), brushClear, disc({0, 0}, 3), line({{0, -3}, {0, -9}, {2, -10}, {3, -8}}),
        line({{0, -9}, {-2, -10}, {-3, -8}}), line({{-2, -7}, {3, -7}}),
    chosen({1961}), line({{-4, 0}, {4, 0}}), line({{0, 0}, {0, 4}}),
    chosen({1962}), line({{-4, 0}, {4, 0}}), line({{0, 0}, {0, -4}}),
    chosen({{2030, 2031}}), line({{0, -6}, {0, 0}, {-6, -2}}), line({{6, -2}, {0, 0}, {5, 6}}), line({{-5, 6}, {0, 0}}),
    chosen({2050}), line({{4, 0}, {0, 0}, {0, -5}, {-4, -9}, {4, -9}, {0, -5}}),
    chosen({2051}), line({{-3, -1}, {3, -1}, {0, 4}, {-3, -1}}), pixel({0, 1}, Black),
    chosen({2060}), line({{-6, -3}, {6, -3}}), line({{-6, 0}, {-1, 0}}), line({{1, 0}, {6, 0}}), brushSolid,
        brushPenColour, disc({0, 0}, 1), line({{-6, -2}, {-5, 0}}), line({{6, -2}, {5, 0}}),
        line({{0, -2}, {0, -11}}), line({{-1, -11}, {1, -10}}), line({{1, -11}, {-1, -10}}),
    chosen({2100}), line({{-3, 0}, {3, 3}}), line({{-3, -3}, {3, -6}}), line({{6, -3}, {9, 3}}),
    chosen({2200}), brushSolid, brushPenColour, poly({{-5, 0}, {-2, -10}, {5, 0}}), poly({{2, 0}, {4, -8}, {8, 0}}),
    chosen({2221}), line({{-2, 0}, {-5, 0}}), line({{2, 0}, {5, 0}}), line({{0, -2}, {0, -5}}),
        line({{0, 2}, {0, 5}}), line({{-2, 2}, {-4, 4}}), line({{2, 2}, {4, 4}}), line({{-2, -2}, {-4, -4}}),
        line({{2, -2}, {4, -4}}), ring({0, 0}, 6),
    chosen({2251}), line({{-4, 2}, {0, -2}, {4, 2}}),
    chosen({2252}), brushSolid, brushPenColour, poly({{-3, -3}, {-10, 0}, {-3, 3}}), poly({{3, -3}, {10, 0}, {3, 3}}),
    chosen({2253}), line({{-2, 0}, {-6, 0}}), line({{2, 0}, {6, 0}}), line({{0, -2}, {0, -6}}), line({{0, 2}, {0, 6}}),
    chosen({2255}), line({{-3, 0}, {3, 0}}),
    chosen({2256}), line({{-3, -3}, {3, 3}}), line({{3, -3}, {-3, 3}}),
    chosen({2401, 2441}), line({{0, -10}, {0, 0}, {2, 0}}), line({{-1, -9}, {0, -10}, {1, -9}}),
        line({{-2, -6}, {0, -7}, {2, -6}}), line({{-2, -3}, {0, -4}, {2, -3}}),
    chosen({2402, {2501, 2505}}), ring({0, 0}, 3), line({{0, 3}, {6, 3}}),
    chosen({2403, 2430}),
        line({{-4, -10}, {-6, -8}, {-5, -6}, {-7, -4}, {-7, -2}, {-4, -2}, {-4, 0}, {-2, 0}}),
        line({{-4, -10}, {-2, -8}, {-3, -6}, {-1, -4}, {-1, -2}, {-4, -2}}),
        line({{3, -10}, {3, 0}, {5, 0}}), line({{2, -9}, {3, -10}, {4, -9}}), line({{1, -6}, {3, -7}, {5, -6}}),
        line({{1, -3}, {3, -4}, {5, -3}}),
    chosen({2404}), brushSolid, brushPenColour, disc({0, 0}, 2),
    given({2405}), brushSolid, brushGreen, disc({0, 0}, 2),
    chosen({2440, 2442, 2514}), line({{0, -10}, {-2, -8}, {-1, -6}, {-3, -4}, {-3, -2}, {0, -2}, {0, 0}, {2, 0}}),
        line({{0, -10}, {2, -8}, {1, -6}, {3, -4}, {3, -2}, {0, -2}}),
    chosen({2443}), line({{0, -10}, {-2, -8}, {-1, -6}, {-3, -4}, {-3, -2}, {0, -2}, {0, 0}, {2, 0}}), brushSolid,
        brushPenColour, poly({{0, -10}, {2, -8}, {1, -6}, {3, -4}, {3, -2}, {0, -2}}),
    chosen({2490}), line({{5, 0}, {0, 0}, {5, -5}}),
    chosen({2510, 3166}), ring({0, 0}, 2),
    chosen({2511}), line({{0, -10}, {0, 0}, {5, 0}}), line({{0, -4}, {-4, -6}}), line({{0, -6}, {4, -8}}),
    chosen({2513}), ring({0, 0}, 3), line({{4, -4}, {-4, 4}}),
    chosen({2517}), line({{0, -8}, {0, 0}, {4, 0}}),
    chosen({2530}), ring({0, 0}, 2), brushSolid, brushPenColour, disc({-5, -5}, 1), disc({5, -5}, 1),
        ellipse({-2, 4}, {1, 6}),
    chosen({2570}), line({{-10, 0}, {-6, -4}, {0, -4}, {10, 2}}), line({{-6, -2}, {-8, -6}}), line({{-2, -4}, {-2, -8}}),
    chosen({2580}), arc({0, 0}, 3, {3, 0}, {-3, 0}), line({{3, 0}, {9, 0}}),
    chosen({2590, 2660, 6414}), line({{-2, -2}, {-2, 2}}), line({{2, -2}, {2, 2}}),
    chosen({2600}), line({{-3, 6}, {-3, 0}, {-6, -6}, {-7, -6}, {-3, 0}}), line({{3, 6}, {3, 0}, {6, -6}, {7, -6}, {3, 0}}),
    chosen({2601}), line({{-3, -3}, {-3, 3}}), line({{0, -3}, {0, 3}}), line({{3, -3}, {3, 3}}),
    chosen({2602}), line({{0, -6}, {0, 0}}), line({{6, -3}, {3, 0}}), line({{-6, -3}, {-3, 0}}), brushSolid,
        brushPenColour, disc({-9, 0}, 1), disc({9, 0}, 1),
    chosen({2620}), line({{0, -10}, {0, 10}}), line({{6, -9}, {-6, -5}, {-6, -3}, {6, 3}, {6, 5}, {-6, 9}}),
    chosen({2640}), line({{0, -10}, {0, 0}, {3, -4}}), line({{0, 0}, {-3, -4}}),
    chosen({2641}), line({{0, -10}, {0, 0}, {3, -4}}), line({{0, 0}, {-3, -4}}), line({{-5, 5}, {5, 5}}),
    chosen({{2650, 2651}}), brushSolid, brushPenColour, disc({0, 0}, 1), line({{0, 0}, {0, 5}}),
    chosen({2670}), brushSolid, brushPenColour, disc({0, -6}, 2), line({{0, -6}, {0, 6}}),
        line({{-3, 6}, {-3, 0}, {-9, -6}, {-7, -6}, {-3, 0}}), line({{3, 6}, {3, 0}, {6, -6}, {7, -6}, {3, 0}}),
    chosen({2683, {2710, 2711}, 2713, 2720}), line({{-6, -3}, {6, -3}}), line({{0, 0}, {9, 0}}), line({{-6, 3}, {3, 3}}),
    given({2690}), disc({-5, 0}, 1), disc({0, 0}, 1), disc({5, 0}, 1),
    chosen({2700}), line({{0, -8}, {0, 0}}), brushSolid, brushPenColour, disc({-4, 0}, 2), disc({4, 0}, 2),
    chosen({2701}), disc({-5, 0}, 1), disc({0, 0}, 1),
    given({{2730, 2731}, 2740}), penBlue, line({{-4, -4}, {-4, 4}}), line({{0, -3}, {0, 4}}), line({{4, -4}, {4, 4}}),
    chosen({2750}), brushSolid, brushPenColour, poly({{0, -3}, {-3, -8}, {-5, -9}, {-3, -6}, {-2, -3}}),
        poly({{3, -2}, {6, -3}, {9, -5}, {6, -2}, {3, 0}}), poly({{3, 2}, {6, 5}, {9, 8}, {5, 5}, {2, 3}}),
        poly({{-2, 3}, {-3, 6}, {-5, 11}, {-5, 6}, {-3, 3}}), poly({{-2, -2}, {-6, 0}, {-9, 2}, {-5, 2}, {-2, 0}}),
    chosen({2761}), line({{-8, 0}, {-4, -8}, {6, -6}, {8, 4}, {-4, 8}, {-8, 0}}),
    chosen({2770, 2860}), arc({0, 0}, 4, {4, 0}, {-4, 0}),
    chosen({2781}), brushSolid, brushPenColour, disc({-4, 0}, 1), disc({4, 0}, 1), disc({0, -3}, 1),
    chosen({2800}), brushSolid, brushPenColour, poly({{-3, 0}, {-3, 9}, {3, 0}}),
    chosen({2810}), brushSolid, brushPenColour, poly({{-6, 0}, {-3, -3}, {3, -3}, {6, 0}, {6, 3}, {3, 3}, {0, 0}, {-3, 3}}),
    chosen({2840}), brushSolid, brushPenColour, disc({-11, 0}, 1), ellipse({-5, -1}, {-2, 1}),
        ellipse({2, -1}, {5, 1}), disc({11, 0}, 1),
    chosen({2850}), brushSolid, brushPenColour, disc({-11, 0}, 1), disc({-5, -7}, 1), disc({5, -11}, 1),
        disc({11, 0}, 1), disc({-5, 7}, 1), disc({5, 11}, 1),
    given({3165}), disc({0, 0}, 12),
    chosen({3230}), line({{-4, 2}, {-4, -2}, {4, -2}, {4, 2}, {-4, 2}}), line({{-4, 2}, {-6, 4}}),
        line({{-4, -2}, {-6, -4}}), line({{4, 2}, {6, 4}}), line({{4, -2}, {6, -4}}),
    given({6411, 6413}), line({{-3, -3}, {0, 0}, {3, -3}}),
    given({6412}), line({{-3, -3}, {0, 0}, {3, -3}}), line({{-3, 3}, {3, 3}}),
    chosen({{6415, 6416}}), line({{3, 0}, {3, -9}, {-3, -9}, {-3, 0}}),
    given({6417}), line({{-2, 2}, {-3, 2}, {-4, 1}, {-4, -1}, {-3, -2}, {-2, -2}, {2, 2}, {3, 2}, {4, 1}, {4, -1},
                         {3, -2}, {2, -2}}),
};

constexpr auto Index10 = BuildIndex<6417>(Signs10, 12);
// 202 codes in 123 rows of shared drawings; four of those rows draw a little
// differently for one of their codes (1790, 1852, 2261, 6412), which stand
// here as rows of their own.
static_assert(Index10.Codes == 202);
static_assert(Index10.Rows == 127);

} // namespace

void ScreenPointSign10(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Code, bool& Found)
{
    DrawSign(Canvas, X, Y, Code, Found, Signs10, Index10);
}

std::vector<ZnakDisp::TSignRow> ScreenPointSign10Rows()
{
    return ZnakDisp::ListRows(Signs10, std::size(Signs10));
}
