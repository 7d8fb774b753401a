/*
 * Turns the shared object and name lists into the lines of a MapInfo text file. MifWrite sends the
 * header, then the objects, then the names into a TMifOut, which recodes and formats them in one
 * byte buffer; MifLines keeps that buffer whole, while MifExport lets it drain block by block into
 * a stream. For each object ObjectRecords picks the record type, and the Mif... functions choose
 * pen, brush, symbol and colour, looking the object's code up in the constant tables first and
 * falling back on its stored style. The coordinate mode must be set before the first coordinate is
 * written, and the streamed form must be flushed and then committed at the end.
 */
#include "export/MIFUnit.h"

#include "common/DVarGlob.h"
#include "export/ACadComunUnit.h"
#include "export/ExportStream.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QApplication>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <span>

namespace {

// A code list: single codes and ranges (First..Last, both included).
struct TCodeRange {
    // A single code is written with First equal to Last; a range whose First is above its Last
    // would match nothing.
    int32_t First;
    int32_t Last;
};

// Scans the ranges in order and stops at the first hit, so the order does not change the answer
// and an empty list gives false. The range {1290, 1293} matches 1290, 1291, 1292 and 1293.
bool InRanges(int32_t Code, std::span<const TCodeRange> Ranges)
{
    return std::any_of(Ranges.begin(), Ranges.end(),
                       [Code](const TCodeRange& r) { return Code >= r.First && Code <= r.Last; });
}

// The codes whose pens are blue (70 codes); their brushes are cyan, all but
// 1293's.
constexpr TCodeRange kBlueCodes[] = {
    {421, 421},   {592, 592},   {1290, 1293}, {1300, 1301}, {1310, 1310}, {1340, 1343}, {1350, 1350},
    {1360, 1360}, {1371, 1371}, {1390, 1390}, {1410, 1410}, {1430, 1434}, {1440, 1442}, {1446, 1447},
    {1470, 1470}, {1480, 1480}, {1490, 1494}, {1730, 1730}, {1750, 1754}, {1770, 1771}, {1780, 1780},
    {1790, 1790}, {1800, 1800}, {1810, 1810}, {1820, 1820}, {1830, 1830}, {1850, 1851}, {1853, 1854},
    {1860, 1860}, {1870, 1870}, {1880, 1880}, {1892, 1893}, {2000, 2000}, {2291, 2291}, {2293, 2293},
    {2310, 2310}, {2330, 2330}, {2710, 2711}, {2713, 2713}, {2720, 2720}, {2730, 2731}, {2740, 2740},
};

// The codes whose pens and brushes are brown (24 codes).
constexpr TCodeRange kBrownCodes[] = {
    {1520, 1521}, {1690, 1690}, {2130, 2140}, {2221, 2222}, {2230, 2230}, {2270, 2270},
    {2297, 2297}, {2320, 2320}, {2361, 2362}, {2370, 2371},
};

// These constants already have red in the high place, as the file needs it, so they must not pass
// through MifSwapColor: swapping 255 would give 16711680, which is red instead of blue.
constexpr uint32_t kMifBlue = 255;
// Full green and full blue: 255 × 256 + 255 = 65535.
constexpr uint32_t kMifCyan = 65535;
constexpr uint32_t kMifBrown = 8404992; // red 128, green 64, blue 0

// The line patterns of codes; Width 0 keeps the caller's width.
struct TPenRow {
    // An initializer_list holds no elements of its own, just a view of them. The rows of the
    // constant table below stay valid for the whole run, but a row built inside a function must
    // not outlive that function.
    std::initializer_list<int32_t> Codes;
    int Pattern;
    int Width;
};
// The first row that lists the code wins, so a code belongs in one row only. Code 990 gives
// pattern 6 with width 3, while 2134 gives the same pattern 6 and keeps the width of the object's
// own pen.
const TPenRow kPenRows[] = {
    {{411, 1371, 1494, 1650, 1690, 1700, 2297, 2361}, 51, 0},
    {{780, 790, 792}, 61, 0},
    {{904}, 72, 0},
    {{930}, 27, 0},
    {{940}, 28, 0},
    {{952}, 75, 0},
    {{990}, 6, 3},
    {{1010, 1021}, 7, 3},
    {{1520, 1521, 2520}, 5, 0},
    {{1681, 1891, 1892}, 59, 0},
    {{1730, 2133, 3142}, 7, 0},
    {{1751, 1753, 4014, 4015, 4017}, 81, 0},
    {{2134}, 6, 0},
    {{2162}, 114, 0},
    {{2163}, 40, 0},
    {{2230}, 82, 0},
    {{2270, 2541}, 26, 0},
    {{3100, 3101, 3120}, 37, 3},
    {{3130}, 20, 2},
    {{3140}, 25, 0},
    {{3150}, 29, 0},
    {{3160}, 14, 2},
};

// MapInfo's own symbols of codes.
struct TFontSymbol {
    std::initializer_list<TCodeRange> Codes;
    const char* Shape;
    const char* Size;
};
// Searched before the bitmap table, so a code entered in both would get the symbol from here.
// Shape and Size are texts because they are pasted into the Symbol clause unchanged.
const TFontSymbol kFontSymbols[] = {
    {{{10, 10}, {21, 21}}, "42", "8"},
    {{{11, 11}}, "41", "12"},
    {{{1800, 1800}}, "59", "8"},
    {{{1850, 1854}}, "32", "6"},
    {{{2051, 2051}}, "43", "8"},
    {{{2256, 2256}}, "50", "8"},
};

// Bitmap symbols of the receiving side, by file name.
struct TBitmapSymbol {
    // Stored without quotes; ObjectRecords adds them when it builds the clause.
    const char* File;
    const char* Size;
    std::initializer_list<TCodeRange> Codes;
};
// Only the file names go into the export; no picture is opened or copied here. The first row with
// a matching range wins: code 93 lies in 91..94 and gives Budka.bmp with size 8, while 95 lies in
// no row and ends up with the default symbol.
const TBitmapSymbol kBitmapSymbols[] = {
    {"Glina.bmp", "8", {{12, 12}, {2611, 2612}, {2780, 2780}}},
    {"PunktKurgan.bmp", "8", {{20, 20}}},
    {"Grot.bmp", "8", {{32, 32}, {2250, 2250}}},
    {"TochkaCC.bmp", "8", {{50, 50}}},
    {"TochkaCCKurg.bmp", "8", {{60, 60}}},
    {"Reper.bmp", "8", {{70, 70}}},
    {"Budka.bmp", "8",
     {{91, 94}, {96, 96}, {650, 651}, {960, 961}, {971, 972}, {1041, 1041}, {1045, 1045}, {1531, 1531}}},
    {"ZdanVyd.bmp", "8", {{101, 101}}},
    {"DvorOtd.bmp", "8", {{110, 110}}},
    {"Razval.bmp", "8", {{121, 122}}},
    {"Yurta.bmp", "8", {{130, 130}}},
    {"Truba.bmp", "8", {{360, 360}}},
    {"ZavodTr.bmp", "8", {{371, 372}}},
    {"Zavod.bmp", "8", {{381, 381}}},
    {"UstShaht.bmp", "8", {{390, 391}, {393, 394}, {3220, 3220}}},
    {"UstShahtNed.bmp", "8", {{392, 392}}},
    {"Karyer.bmp", "8", {{401, 401}}},
    {"Terrikon.bmp", "8", {{410, 410}}},
    {"Sol.bmp", "8", {{421, 421}}},
    {"Torf.bmp", "8", {{431, 431}}},
    {"SkvVyshk.bmp", "8", {{440, 440}, {581, 582}, {3210, 3210}}},
    {"Skvajina.bmp", "8", {{450, 451}, {1790, 1790}, {3170, 3170}, {3180, 3180}, {3190, 3190}}},
    {"Gazgold.bmp", "8", {{460, 460}}},
    {"Benzin.bmp", "9", {{470, 470}, {4000, 4000}}},
    {"ElektroStatr.bmp", "8", {{491, 491}}},
    {"Transform.bmp", "8", {{492, 492}, {511, 511}}},
    {"Gradir.bmp", "8", {{500, 500}}},
    {"RadioTeleCentr.bmp", "8", {{520, 520}, {540, 540}}},
    {"TeleBashn.bmp", "8", {{530, 530}}},
    {"TeleMachta.bmp", "8", {{541, 541}}},
    {"Aerodrom.bmp", "8", {{550, 550}}},
    {"PloshPosad.bmp", "8", {{560, 560}}},
    {"BashnKap.bmp", "8", {{570, 570}}},
    {"VyshkLeg.bmp", "8", {{580, 580}, {584, 584}}},
    {"Gazon.bmp", "8", {{583, 583}}},
    {"Melniza.bmp", "8", {{590, 590}, {593, 593}, {1652, 1652}}},
    {"Lesopil.bmp", "8", {{591, 591}}},
    {"DvigVetr.bmp", "8", {{600, 600}}},
    {"MelnVetr.bmp", "8", {{601, 601}}},
    {"Pech.bmp", "8", {{610, 610}}},
    {"Parnik.bmp", "8", {{621, 621}, {3890, 3890}}},
    {"Ovosh.bmp", "8", {{622, 622}}},
    {"Paseka.bmp", "8", {{630, 630}}},
    {"Zagon.bmp", "8", {{641, 641}}},
    {"Telefon.bmp", "8", {{660, 660}}},
    {"Meteo.bmp", "8", {{670, 670}}},
    {"Zerkov.bmp", "8", {{680, 680}}},
    {"Mechet.bmp", "8", {{690, 690}}},
    {"MogilaOtd.bmp", "8", {{691, 691}, {693, 693}}},
    {"Pamyatnik.bmp", "8", {{692, 692}, {720, 721}, {730, 731}, {735, 735}}},
    {"ZnakRelig.bmp", "8", {{694, 694}}},
    {"Pagoda.bmp", "8", {{700, 700}}},
    {"Chasovnia.bmp", "8", {{711, 711}}},
    {"Mazar.bmp", "8", {{712, 712}}},
    {"Cimitier.bmp", "8", {{741, 741}}},
    {"Skotomog.bmp", "8", {{751, 751}}},
    {"Shurf.bmp", "8", {{772, 772}}},
    {"Sad.bmp", "8",
     {{850, 850}, {1390, 1390}, {2512, 2512}, {2515, 2516}, {2518, 2518}, {2610, 2610}, {2613, 2613},
      {3172, 3172}, {3174, 3174}}},
    {"Avtobus.bmp", "8", {{891, 891}}},
    {"VyhodNeft.bmp", "8", {{931, 931}}},
    {"Metro.bmp", "8", {{1031, 1031}}},
    {"Semafot.bmp", "8", {{1042, 1042}}},
    {"KrugPovrt.bmp", "8", {{1043, 1043}}},
    {"Pavilyon.bmp", "8", {{1192, 1192}}},
    {"Naves.bmp", "8", {{1193, 1193}}},
    {"UkazDor.bmp", "8", {{1391, 1391}}},
    {"FutShtok.bmp", "8", {{1420, 1420}}},
    {"KolPodVod.bmp", "8", {{1444, 1444}}},
    {"Luk.bmp", "8", {{1445, 1445}}},
    {"Kamni.bmp", "8", {{1731, 1731}, {2212, 2213}, {2254, 2254}}},
    {"Kolonka.bmp", "8", {{1801, 1801}}},
    {"KolodVetr.bmp", "8", {{1810, 1810}}},
    {"KolodBet.bmp", "8", {{1820, 1820}}},
    {"KolodAtr.bmp", "8", {{1830, 1830}}},
    {"Chigir.bmp", "8", {{1840, 1840}}},
    {"Rodnik.bmp", "8", {{1860, 1860}}},
    {"Istochnik.bmp", "8", {{1870, 1870}}},
    {"Geyzer.bmp", "8", {{1880, 1880}}},
    {"Fontan.bmp", "8", {{1890, 1890}}},
    {"Yakor.bmp", "8", {{1910, 1910}}},
    {"BankaM.bmp", "8", {{1950, 1950}}},
    {"KamniPodvd.bmp", "8", {{1961, 1961}}},
    {"KamniNadvd.bmp", "8", {{1962, 1962}}},
    {"KamniOsyh.bmp", "8", {{1963, 1963}}},
    {"SkalaNad.bmp", "8", {{1970, 1970}}},
    {"Mayak.bmp", "8", {{2030, 2030}}},
    {"Ogni.bmp", "8", {{2031, 2031}}},
    {"ZnakBereg.bmp", "8", {{2050, 2050}}},
    {"ZnakKm.bmp", "8", {{2052, 2052}}},
    {"MayakPlav.bmp", "8", {{2060, 2060}}},
    {"Buy.bmp", "8", {{2070, 2070}}},
    {"Plavnik.bmp", "8", {{2100, 2100}}},
    {"Vodorosl.bmp", "8", {{2110, 2110}}},
    {"Ostanez.bmp", "8", {{2200, 2200}}},
    {"KamniOtd.bmp", "8", {{2211, 2211}}},
    {"Yama.bmp", "8", {{2221, 2221}}},
    {"Bugor.bmp", "8", {{2222, 2222}}},
    {"Karst.bmp", "8", {{2240, 2240}}},
    {"Vygon.bmp", "8", {{2251, 2251}}},
    {"PastbKam.bmp", "8", {{2252, 2252}}},
    {"Neudob.bmp", "8", {{2253, 2253}}},
    {"MeleoStr.bmp", "8", {{2255, 2255}}},
    {"Krater.bmp", "8", {{2261, 2262}}},
    {"Firn.bmp", "8", {{2291, 2291}, {2294, 2294}}},
    {"DerHvoya.bmp", "8", {{2401, 2401}, {2441, 2441}}},
    {"RedcLesNiz.bmp", "8", {{2402, 2402}, {2504, 2505}}},
    {"Rosha.bmp", "8", {{2403, 2403}, {2430, 2430}}},
    {"Tutsx.bmp", "8", {{2404, 2404}}},
    {"Tutsel.bmp", "8", {{2405, 2405}}},
    {"DerListv.bmp", "8", {{2440, 2440}, {2442, 2442}, {2514, 2514}}},
    {"DerPoroda.bmp", "8", {{2443, 2443}}},
    {"Burelom.bmp", "8", {{2490, 2490}}},
    {"RedcLes.bmp", "8", {{2501, 2503}}},
    {"Les.bmp", "8", {{2510, 2510}}},
    {"LesGorelyi.bmp", "8", {{2511, 2511}}},
    {"LesKrivoy.bmp", "8", {{2513, 2513}}},
    {"LesVyrubl.bmp", "8", {{2517, 2517}}},
    {"Kust.bmp", "8", {{2530, 2530}}},
    {"Saksaul.bmp", "8", {{2570, 2570}}},
    {"Stlanik.bmp", "8", {{2580, 2580}}},
    {"Lug.bmp", "8", {{2590, 2590}, {2660, 2660}, {6414, 6414}}},
    {"VlagoLub.bmp", "8", {{2600, 2600}}},
    {"Vysokotrav.bmp", "8", {{2601, 2601}}},
    {"Lishay.bmp", "8", {{2602, 2602}}},
    {"Ving.bmp", "8", {{2614, 2614}, {2620, 2620}}},
    {"Ris.bmp", "8", {{2640, 2640}}},
    {"RisOr.bmp", "8", {{2641, 2641}}},
    {"TexnKult.bmp", "8", {{2650, 2650}}},
    {"Kamish.bmp", "8", {{2670, 2670}}},
    {"Boloto.bmp", "16", {{2683, 2683}, {2710, 2711}, {2713, 2713}, {2720, 2720}}},
    {"Step.bmp", "8", {{2690, 2690}}},
    {"Moh.bmp", "8", {{2700, 2700}}},
    {"PoluKust.bmp", "8", {{2701, 2701}}},
    {"Solonchak.bmp", "16", {{2730, 2731}, {2740, 2740}}},
    {"Takyr.bmp", "8", {{2750, 2750}}},
    {"PovPoligon.bmp", "8", {{2761, 2761}}},
    {"PovBugry.bmp", "8", {{2770, 2770}, {2860, 2860}}},
    {"PovKochki.bmp", "8", {{2781, 2781}}},
    {"PovKamni.bmp", "8", {{2800, 2800}}},
    {"PovGalka.bmp", "8", {{2810, 2810}}},
    {"PeskiBugry.bmp", "8", {{2820, 2820}, {2830, 2830}}},
    {"PeskiGryada.bmp", "8", {{2840, 2840}}},
    {"PeskiYacheik.bmp", "8", {{2850, 2850}}},
    {"CentrObl.bmp", "8", {{3171, 3171}}},
    {"Fotr.bmp", "8", {{3230, 3230}}},
    {"Monastr.bmp", "8", {{3240, 3240}}},
    {"PortMare.bmp", "8", {{3250, 3250}}},
    {"Zalej.bmp", "8", {{6411, 6411}, {6413, 6413}}},
    {"ZalejOr.bmp", "8", {{6412, 6412}}},
    {"Pashnya.bmp", "8", {{6415, 6415}}},
    {"PashnyaOr.bmp", "8", {{6416, 6416}}},
    {"Bogara.bmp", "8", {{6417, 6417}}},
};

// The span is just a view of the list for the length of the call, which lets the symbol tables
// share the range test of the colour tables.
bool InList(int32_t Code, std::initializer_list<TCodeRange> Ranges)
{
    return InRanges(Code, std::span<const TCodeRange>(Ranges.begin(), Ranges.size()));
}

// The area brush patterns of codes; Back false drops the back colour.
struct TBrushRow {
    std::initializer_list<int32_t> Codes;
    int Pattern;
    bool Back;
};
// In MapInfo a brush without a back colour is transparent between its pattern lines, so the rows
// with Back false let the map below show through. Codes found here ignore the object's own brush
// style.
const TBrushRow kBrushRows[] = {
    {{121, 122}, 16, true},
    {{1852}, 41, false},
    {{2251}, 63, true},
    {{2291, 2294, 2320, 2330}, 52, false},
    {{2611}, 53, true},
    {{2820, 2830, 2850}, 49, false},
};

// Exact matches only, unlike InRanges: {2820, 2830, 2850} does not cover 2825.
bool HasCode(std::initializer_list<int32_t> Codes, int32_t Code)
{
    return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

// The lines of the file as they are produced: texts recoded once (ASCII as
// it is), numbers formatted straight into the buffer, the buffer handed to
// the file's stream whenever it holds a block (kept whole without a stream).
class TMifOut {
public:
    // The reserve is one block plus spare room, because the size is tested at line ends only and
    // the last line of a block may run past the limit. A longer line still fits, as the string
    // then grows.
    explicit TMifOut(TExportStream* Stream) : Stream_(Stream) { Bytes.reserve(kExportBlock + 4096); }

    // A geographic map (radians) is written in degrees of a geographic
    // coordinate system, with enough decimals to keep its shape.
    bool Degrees = false;
    // Holds Windows-1251 bytes, not UTF-8. With a stream it is the part not yet written; without
    // one it grows to the whole file.
    std::string Bytes;

    // Writes a complete line. A line put together from Text, Char, Fixed and the other pieces has
    // to be closed by End instead.
    void push_back(std::string_view line)
    {
        Text(line);
        End();
    }
    void Text(std::string_view s)
    {
        // The first non-ASCII byte sends the whole text through the converter, because a UTF-8
        // character spans several bytes and cannot be converted byte by byte. Pure ASCII is the
        // same in both encodings and is copied as it stands.
        for (const char c : s)
            if (static_cast<unsigned char>(c) >= 0x80) {
                Bytes.append(Utf8ToCp1251(s));
                return;
            }
        Bytes.append(s);
    }
    void Char(char c) { Bytes.push_back(c); }
    // FormatFixed(v, w, d), straight into the buffer.
    void Fixed(double v, int w, int d)
    {
        char buf[kFixedRoom];
        const char* e = ExportFixed(buf, v, d, true);
        const int n = static_cast<int>(e - buf);
        // The width is a minimum: 12.3 with width 6 gets two blanks in front, and a number longer
        // than the width is written in full.
        if (n < w) Bytes.append(static_cast<size_t>(w - n), ' ');
        Bytes.append(buf, static_cast<size_t>(n));
    }
    void Unsigned(uint64_t v)
    {
        // The longest 64-bit value takes 20 characters, so to_chars cannot run out of room and its
        // error code can be ignored. The same holds for the signed form below, minus sign
        // included.
        char buf[24];
        const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        (void)ec;
        Bytes.append(buf, p);
    }
    void Int(int64_t v, int w)
    {
        char buf[24];
        const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        (void)ec;
        const int n = static_cast<int>(p - buf);
        if (n < w) Bytes.append(static_cast<size_t>(w - n), ' ');
        Bytes.append(buf, p);
    }
    // E: an easting, N: a northing; a point is "E N".
    void E(double y) { Degrees ? Fixed(y * kDeg, 6, kDegreeDecimals) : Fixed(y, 6, 1); }
    // With eight decimals a degree value is at least nine characters long, so the widths 6 and 7
    // pad plane coordinates only.
    void N(double x) { Degrees ? Fixed(x * kDeg, 7, kDegreeDecimals) : Fixed(x, 7, 1); }
    void P(const TXY& p)
    {
        // In TXY the field Y is the easting and X the northing, so Y has to be written first.
        // Swapping the two would mirror the map about its diagonal.
        E(p.Y);
        Char(' ');
        N(p.X);
    }
    void End()
    {
        Bytes.append("\r\n", 2);
        // Testing the size here and not in the single pieces means that the stream gets blocks
        // that end at a line end.
        if (Stream_ && Bytes.size() >= kExportBlock) Flush();
    }
    void Flush()
    {
        // Without a stream the bytes must stay, since MifLines reads them afterwards. With one,
        // whatever is left below a full block gets out only through a last call after MifWrite.
        if (Stream_ && !Bytes.empty()) {
            Stream_->Write(Bytes);
            Bytes.clear();
        }
    }

private:
    static constexpr double kDeg = 180.0 / 3.14159265358979323846;
    static constexpr int kDegreeDecimals = 8; // 1e-8 degree: about a millimetre
    // Borrowed, not owned: the stream has to outlive this object, and null means that everything
    // is kept in memory.
    TExportStream* Stream_;
};

std::string U(uint32_t v) { return std::to_string(v); }

// The label of a characteristic: its text up to the first ";", or the whole
// text when that part is empty.
std::string CharsLabel(const std::string& Text)
{
    // "12;34" gives "12"; ";34" has an empty first part and is returned whole, as is a text
    // without a semicolon.
    const size_t semi = Text.find(';');
    if (semi == std::string::npos || semi == 0) return Text;
    return Text.substr(0, semi);
}

// P1 and P2 are two opposite corners of the box of the text, and the slope is measured from P1 to
// AngleTo. The line order (text, box, font, justification, angle) belongs to the format. Text is
// quoted here, so callers pass it raw, while Font must be a finished clause.
void TextRecord(TMifOut& out, const std::string& Text, const TXY& P1, const TXY& P2, const std::string& Font,
                const TXY& AngleTo, bool Justify)
{
    out.push_back("Text");
    out.push_back(MifQuoted(Text));
    out.P(P1);
    out.Char(' ');
    out.P(P2);
    out.End();
    out.push_back(Font);
    if (Justify) out.push_back("Justify Left");
    out.Text("Angle ");
    // MifAngle wants the easting before the northing, hence Y before X for both points.
    out.Fixed(MifAngle(P1.Y, P1.X, AngleTo.Y, AngleTo.X), 3, 5);
    out.End();
}

// Writes the count on its own line and then one vertex per line, so the count must match the lines
// that follow. An empty list writes a count of 0 and leaves CurrentVertex as it was.
void PointList(TMifOut& out, const std::vector<TXY>& Points)
{
    out.Int(static_cast<int64_t>(Points.size()), 3);
    out.End();
    for (const TXY& p : Points) {
        out.P(p);
        out.End();
    }
    if (!Points.empty()) CurrentVertex = Points.back();
}

// The brush line of an area (and of a rectangle): the pattern of its brush
// style or of its code, the brush colour before the back colour.
void BrushLine(TMifOut& out, const TObj& o)
{
    // The style gives the starting pattern, and a table row for the code then replaces it and
    // decides on the back colour. Code 2291 has a row without one and is also a blue code, so it
    // is written as Brush(52,65535).
    int pattern = MifBrushPattern(o.BrushStyle);
    bool back = true;
    for (const TBrushRow& row : kBrushRows)
        if (HasCode(row.Codes, o.Code)) {
            pattern = row.Pattern;
            back = row.Back;
            break;
        }
    out.Text("Brush(");
    out.Int(pattern, 0);
    out.Char(',');
    out.Unsigned(MifBrushColor(o.Code, o.BrushColor));
    if (back) {
        out.Char(',');
        // The back colour follows the pen rule although it starts from the brush colour: a blue
        // code such as 421 gets cyan over blue (65535,255), and a code in no table gets its
        // swapped colour twice.
        out.Unsigned(MifPenColor(o.Code, o.BrushColor));
    }
    out.Char(')');
    out.End();
}

// Width and Pattern arrive as text because MifPenPattern returns them so; Colour must already be
// in MapInfo's order.
void PenLine(TMifOut& out, const std::string& Width, const std::string& Pattern, uint32_t Colour)
{
    out.Text("Pen(");
    out.Text(Width);
    out.Char(',');
    out.Text(Pattern);
    out.Char(',');
    out.Unsigned(Colour);
    out.Char(')');
    out.End();
}

// Needs at least one point, since the geometry reads pts.front(); MifWrite skips objects without
// points before calling. The characteristics come first and are written for each Kind, even one
// that has no geometry record.
void ObjectRecords(TMifOut& out, const TObj& o)
{
    for (const TChars& c : o.Chars) {
        TextRecord(out, CharsLabel(c.Text), c.Anchor1, c.Anchor2,
                   "Font (\"Arial\",0," + std::to_string(c.Size) + "," + U(MifPenColor(o.Code, c.Color)) + ")",
                   c.Anchor2, false);
    }
    const std::vector<TXY>& pts = o.Points;
    auto areaPen = [&] {
        PenLine(out, std::to_string(o.PenWidth), std::to_string(MifAreaPenPattern(o.PenStyle)),
                MifPenColor(o.Code, o.PenColor));
    };
    // Tested before Kind, so an object with this shape becomes a rectangle whatever its Kind, and
    // the return keeps it from being written a second time by the switch.
    if (o.Shape == 3) {
        // the two opposite corners of the closed ring; a ring cut short takes
        // its last point for the missing corner
        const TXY& c1 = pts.front();
        // A full ring has its opposite corner at index 2. With two points the index becomes 1, and
        // with one point 0, which makes both corners the same.
        const TXY& c3 = pts[std::min<size_t>(2, pts.size() - 1)];
        out.Text("Rect ");
        out.P(c1);
        out.Char(' ');
        out.P(c3);
        out.End();
        CurrentVertex = c3;
        areaPen();
        BrushLine(out, o); // the brush the rectangle is drawn with, as for an area
        return;
    }
    switch (o.Kind) {
    case 1: {
        out.Text("Point ");
        out.P(pts.front());
        out.End();
        CurrentVertex = pts.front();
        // These values stand when the code is in no symbol table: MifSymbol changes size and kind
        // only on a match.
        std::string size = "6", shape = "40";
        uint8_t kind = 3;
        MifSymbol(o.Code, size, shape, kind);
        const std::string colour = U(MifPenColor(o.Code, o.PenColor));
        // A bitmap needs the quoted file name and a fourth argument, a numbered symbol just three.
        // Code 93 gives Symbol("Budka.bmp",colour,8,0), and code 1800 gives Symbol(59,255,8).
        if (kind == 4)
            out.push_back(" Symbol(\"" + shape + "\"," + colour + "," + size + ",0)");
        else
            out.push_back(" Symbol(" + shape + "," + colour + "," + size + ")");
        break;
    }
    case 2:
    case 4: {
        out.push_back("PLine Multiple 1");
        PointList(out, pts);
        // Starts as the object's own pen width; MifPenPattern may overwrite it for certain codes,
        // so the pen line has to come after that call.
        std::string width = std::to_string(o.PenWidth), pattern;
        MifPenPattern(o.Code, o.PenStyle, width, pattern);
        PenLine(out, width, pattern, MifPenColor(o.Code, o.PenColor));
        // Smooth is a clause of the polyline and has to follow its pen line.
        if (o.Shape == 10) out.push_back("Smooth");
        break;
    }
    case 3:
    case 5: {
        // The object is written as a single polygon, so one point list follows and all its
        // vertices belong to one ring.
        out.push_back("Region 1");
        PointList(out, pts);
        areaPen();
        BrushLine(out, o);
        break;
    }
    default: break; // no geometry: the characteristics stand for the object
    }
}

// The whole file into out.
void MifWrite(TMifOut& out, double XTop, double XBottom, double YRight, double YLeft)
{
    // E and N read this flag on each call, so it must be set before the bounds below; otherwise
    // the bounds and the coordinates would be in different units.
    out.Degrees = CoordKind == 2 && CoordUnits == 1;
    out.push_back("VERSION 400");
    out.push_back("Charset \"WindowsCyrillic\"");
    out.push_back("Delimiter \",\"");
    out.push_back("Index 1");
    // Degrees of longitude and latitude on the Krassovsky ellipsoid
    // (Pulkovo 1942) for a geographic map, plane metres for any other.
    out.Text(out.Degrees ? "CoordSys Earth Projection 1, 1001 Bounds (" : "CoordSys NonEarth Units \"m\" Bounds (");
    // The bounds are the lower left corner followed by the upper right one, each as easting and
    // northing: (YLeft,XBottom) (YRight,XTop).
    out.E(YLeft);
    out.Char(',');
    out.N(XBottom);
    out.Text(") (");
    out.E(YRight);
    out.Char(',');
    out.N(XTop);
    out.Char(')');
    out.End();
    out.push_back("Columns 1");
    out.push_back(" set Char(50)");
    out.push_back("Data");
    for (const auto& o : ObjectList) {
        // Set before the test that skips, so after the loop it is the last object of the list even
        // when that one was left out.
        CurrentObject = o.get();
        if (o->IsEmptied() || o->Points.empty()) continue; // deleted: not part of the map
        ObjectRecords(out, *o);
    }
    for (const auto& nm : NameList) {
        CurrentName = nm.get();
        // A copy, so the points of the name itself stay untouched while the shared list is in use.
        WorkPoints = nm->Points;
        if (WorkPoints.empty()) continue; // nowhere to place it
        const TXY& p1 = WorkPoints.front();
        // A name with one point uses it for both corners. It is then also the last point, so the
        // angle comes out as 0.
        const TXY& p2 = WorkPoints.size() > 1 ? WorkPoints[1] : WorkPoints.front();
        // The style is a sum of bits: 1 bold, 2 italic, 3 both, 0 plain.
        const int style = (nm->Bold ? 1 : 0) + (nm->Italic ? 2 : 0);
        TextRecord(out, nm->ShownText(), p1, p2,
                   "Font (\"Arial\"," + std::to_string(style) + "," + std::to_string(nm->Size) + ","
                       + U(MifSwapColor(nm->Color)) + ")",
                   WorkPoints.back(), true);
        CurrentVertex = WorkPoints.back();
    }
    WorkPoints.clear();
}

} // namespace

// Works byte by byte on UTF-8. That cannot split a character, because the bytes of a multi-byte
// character are all above 127 and so differ from the quote, backslash and line break codes tested
// here.
std::string MifQuoted(const std::string& Text)
{
    std::string q = "\"";
    for (size_t i = 0; i < Text.size(); ++i) {
        const char ch = Text[i];
        switch (ch) {
        case '"': q += "\\\""; break;
        case '\\': q += "\\\\"; break;
        case '\r':
            q += "\\n";
            // A CR LF pair is one line break, so its LF is skipped; a lone CR or a lone LF also
            // gives one \n.
            if (i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
            break;
        case '\n': q += "\\n"; break;
        default: q += ch;
        }
    }
    return q + "\"";
}

uint32_t MifSwapColor(uint32_t Colour)
{
    // Pure red is stored as 255 and becomes 16711680; green stays in the middle. Swapping twice
    // gives the stored colour back, less its high byte.
    return ((Colour & 0xFF) << 16) | (Colour & 0xFF00) | ((Colour >> 16) & 0xFF);
}

uint32_t MifPenColor(int32_t Code, uint32_t Colour)
{
    // A code in either table ignores Colour completely, so an object's own colour shows up only
    // for codes outside both.
    if (InRanges(Code, kBlueCodes)) return kMifBlue;
    if (InRanges(Code, kBrownCodes)) return kMifBrown;
    return MifSwapColor(Colour);
}

int MifBrushPattern(uint8_t BrushStyle)
{
    // Must come before the general rule, which would turn this style into a visible pattern as
    // well. Under that rule style 0 gives 2 and style 4 gives 6.
    if (BrushStyle == bsClear) return 1; // no fill, as the map draws it
    return BrushStyle == 7 ? 1 : BrushStyle + 2;
}

uint32_t MifBrushColor(int32_t Code, uint32_t Colour)
{
    // 1293 is a water code whose brush keeps its own colour (not the cyan of
    // the other water codes), swapped like every other colour.
    if (Code == 1293) return MifSwapColor(Colour);
    // The blue table holds 1290..1293 as one range, so the test for 1293 has to stay above this
    // line.
    if (InRanges(Code, kBlueCodes)) return kMifCyan;
    if (InRanges(Code, kBrownCodes)) return kMifBrown;
    return MifSwapColor(Colour);
}

int MifAreaPenPattern(uint8_t PenStyle)
{
    switch (PenStyle) {
    case 0: return 2;
    case 1: return 6;
    case 2: return 3;
    case 3: return 14;
    default: return 3;
    }
}

void MifPenPattern(int32_t Code, uint8_t PenStyle, std::string& Width, std::string& Pattern)
{
    for (const TPenRow& row : kPenRows)
        if (HasCode(row.Codes, Code)) {
            Pattern = std::to_string(row.Pattern);
            // Width 0 in a row means no change. A line of width 1 with code 3130 comes back with
            // width 2, with code 940 it keeps 1.
            if (row.Width != 0) Width = std::to_string(row.Width);
            return;
        }
    Pattern = std::to_string(MifAreaPenPattern(PenStyle));
}

void MifSymbol(int32_t Code, std::string& Size, std::string& Shape, uint8_t& Kind)
{
    for (const TFontSymbol& s : kFontSymbols)
        if (InList(Code, s.Codes)) {
            Shape = s.Shape;
            Size = s.Size;
            return;
        }
    for (const TBitmapSymbol& s : kBitmapSymbols)
        if (InList(Code, s.Codes)) {
            Shape = s.File;
            Size = s.Size;
            // Set for bitmaps only; it tells the caller that Shape is a file name and needs
            // quotes.
            Kind = 4;
            return;
        }
    Shape = "40";
}

double MifAngle(double E1, double N1, double E2, double N2)
{
    // the eastings in the places of X: the angle runs from the east axis
    // toward the north axis
    double dist = 0, angle = 0;
    Dirug(E1, E2, N1, N2, dist, angle);
    // Two equal points have no direction, and the marker must not reach the conversion below.
    if (angle == GEOCALC_NO_ANGLE) return 0;
    double d = 0, m = 0, s = 0;
    // The angle is split into degrees, minutes and seconds and put together again as decimal
    // degrees: 30, 15 and 36 give 30 + 0.25 + 0.01 = 30.26.
    Gra2(angle, d, m, s);
    return d + m / 60 + s / 3600;
}

std::vector<std::string> MifLines(double XTop, double XBottom, double YRight, double YLeft)
{
    // Without a stream nothing is handed on, so the whole file is in Bytes when MifWrite returns.
    // The lines are turned back to UTF-8 because TMifOut stores them recoded.
    TMifOut out(nullptr);
    MifWrite(out, XTop, XBottom, YRight, YLeft);
    std::vector<std::string> lines;
    for (std::string& line : SplitLines(out.Bytes)) lines.push_back(Cp1251ToUtf8(line));
    return lines;
}

void MifExport(const std::string& MapFile, double XTop, double XBottom, double YRight, double YLeft)
{
    const std::string file = ChangeFileExt(MapFile, ".MIF");
    TExportStream stream(file);
    TMifOut out(&stream);
    MifWrite(out, XTop, XBottom, YRight, YLeft);
    // Brings out the last partial block and must come before Commit. An exception in any earlier
    // step skips Commit.
    out.Flush();
    stream.Commit();
}

bool MifExportCommand(const std::string& MapFile)
{
    // Doubles as the success flag, which is why an exception with an empty text gets a message of
    // its own below; without it a failed run would count as a success.
    std::string failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        MifExport(MapFile, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    } catch (const std::exception& e) {
        failure = e.what();
        if (failure.empty()) failure = "Ошибка записи файла " + ChangeFileExt(MapFile, ".MIF");
    }
    // Reached after success and after a caught failure alike, and before any message, so that the
    // user does not answer it under the hourglass.
    QApplication::restoreOverrideCursor();
    if (failure.empty()) {
        ShowExportedFile(ChangeFileExt(MapFile, ".MIF"));
        return true;
    }
    Ui().ShowMessage(failure);
    return false;
}
