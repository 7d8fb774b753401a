/*
 * Turns the text source of drawing shapes into the compiled binary shape file and places that file
 * beside an exported drawing. Data runs one way: source text is split into shapes with their
 * numeric values, each shape's values are checked and packed into bytes, then the shapes are
 * sorted and written out with an index in front. An error in the source is raised as EFileError
 * with its line, before any output is written. The export wrapper runs the drawing export first,
 * compiles only if the drawing file changed, and turns an EFileError from compiling into a
 * message, so the drawing stays.
 */
#include "export/ShapeCompiler.h"

#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr size_t kMaxLine = 128;
constexpr size_t kMaxBytes = 2000;
// Shape numbers are stored by Put16, so this is the largest that survives without losing bits.
constexpr int kMaxNumber = 65535;

// The result is a view into the same text. The casts matter: isspace is undefined for negative
// char values, which Cyrillic bytes can be.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Parser for one source text. It keeps a view of the text, so the text must outlive it, while the
// name is copied. Parse is meant to run once: the shape numbers seen stay in Numbers_, and a
// second run would report them as duplicates.
class TSource {
public:
    TSource(std::string_view text, const std::string& name) : Text_(text), Name_(name) {}

    [[noreturn]] void Fail(size_t line, const std::string& what) const
    {
        throw EFileError(Name_, "Ошибка в файле форм " + Name_ + ", строка " + std::to_string(line) + ": " + what);
    }

    // A number of the source: decimal, or hexadecimal when its digits begin
    // with 0; an optional sign. False when it is none.
    static bool Number(std::string_view s, long& value)
    {
        bool negative = false;
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
        }
        // At most six digits after the sign, so the sum below cannot overflow a long. "010" gives
        // 16, "10" gives 10, and a lone "0" counts as hexadecimal with the same result. On false
        // the caller's value is left untouched.
        if (s.empty() || s.size() > 6) return false;
        const bool hex = s.front() == '0';
        long v = 0;
        for (char c : s) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            v = v * (hex ? 16 : 10) + d;
        }
        value = negative ? -v : v;
        return true;
    }

    std::vector<TCompiledShape> Parse()
    {
        std::vector<TCompiledShape> shapes;
        // Values stay signed and unpacked here because their permitted range depends on the code
        // they belong to, which only Encode works out.
        std::vector<std::pair<long, size_t>> values; // of the open shape, with their lines
        size_t declared = 0, headerLine = 0;
        // Finishes the open shape, if there is one; headerLine is 0 until the first header and so
        // doubles as the flag.
        auto close = [&] {
            if (headerLine == 0) return;
            Encode(shapes.back(), values, declared, headerLine);
            values.clear();
        };
        size_t lineNo = 0, pos = 0;
        // With "<=" a text ending in a line feed yields one more, empty line, which is skipped as
        // blank.
        while (pos <= Text_.size()) {
            size_t end = Text_.find('\n', pos);
            if (end == std::string_view::npos) end = Text_.size();
            std::string_view line = Text_.substr(pos, end - pos);
            pos = end + 1;
            ++lineNo;
            // The carriage return is dropped before the length check, so it does not count towards
            // the limit; a trailing comment does.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() > kMaxLine)
                Fail(lineNo, "строка длиннее " + std::to_string(kMaxLine) + " знаков");
            std::string_view body = Trim(line.substr(0, line.find(';')));
            if (body.empty()) continue;
            if (body.front() == '*') {
                // Must come before the new shape is pushed, since the closing step encodes
                // shapes.back() against the previous header's byte count.
                close();
                // Only the first two commas split the header, so a name may contain commas:
                // "*5,4,A,B" is shape 5 with 4 bytes, named "A,B".
                const size_t c1 = body.find(','), c2 = c1 == std::string_view::npos ? c1 : body.find(',', c1 + 1);
                if (c2 == std::string_view::npos) Fail(lineNo, "заголовок формы без числа байтов и имени");
                long number = 0, bytes = 0;
                if (!Number(Trim(body.substr(1, c1 - 1)), number) || number < 1 || number > kMaxNumber)
                    Fail(lineNo, "номер формы должен быть от 1 до " + std::to_string(kMaxNumber));
                if (!Number(Trim(body.substr(c1 + 1, c2 - c1 - 1)), bytes) || bytes < 1
                    || bytes > static_cast<long>(kMaxBytes))
                    Fail(lineNo, "число байтов формы должно быть от 1 до " + std::to_string(kMaxBytes));
                const std::string_view shapeName = Trim(body.substr(c2 + 1));
                if (shapeName.empty()) Fail(lineNo, "форма без имени");
                if (shapeName.find('\0') != std::string_view::npos) Fail(lineNo, "недопустимый знак в имени формы");
                if (!Numbers_.insert(static_cast<int>(number)).second)
                    Fail(lineNo, "форма " + std::to_string(number) + " определена дважды");
                shapes.push_back({static_cast<int>(number), std::string(shapeName), {}});
                declared = static_cast<size_t>(bytes);
                headerLine = lineNo;
                continue;
            }
            if (headerLine == 0) Fail(lineNo, "байты формы до её заголовка");
            size_t p = 0;
            while (p <= body.size()) {
                size_t q = body.find(',', p);
                if (q == std::string_view::npos) q = body.size();
                std::string token;
                // Brackets only group values for the reader, so "(2,-1),0" gives the three values
                // 2, -1 and 0.
                for (char c : body.substr(p, q - p))
                    if (c != '(' && c != ')' && !std::isspace(static_cast<unsigned char>(c))) token += c;
                p = q + 1;
                if (token.empty()) continue; // a line ending with "," goes on on the next one
                long v = 0;
                if (!Number(token, v)) Fail(lineNo, "не число: " + Cp1251ToUtf8(token));
                if (values.size() >= kMaxBytes) Fail(lineNo, "форма длиннее " + std::to_string(kMaxBytes) + " байтов");
                values.emplace_back(v, lineNo);
            }
        }
        // The last shape has no following header to close it.
        close();
        return shapes;
    }

private:
    // The values of one shape become its bytes, walked code by code.
    void Encode(TCompiledShape& shape, const std::vector<std::pair<long, size_t>>& values, size_t declared,
                size_t headerLine) const
    {
        // Converted for messages only; shape.Name itself keeps the source's bytes and goes into
        // the compiled file that way.
        const std::string name = "форма " + Cp1251ToUtf8(shape.Name);
        size_t i = 0;
        // Past the end it gives the line of the last value, or the header's line for a shape with
        // no values.
        auto lineOf = [&](size_t k) { return k < values.size() ? values[k].second : values.empty() ? headerLine : values.back().second; };
        // Consumes one value, checks it against the range of its role and appends exactly one
        // byte. The signed value is returned so that callers can branch on it.
        auto take = [&](long lo, long hi, bool signBit, const char* what) {
            if (i >= values.size()) Fail(lineOf(i), name + ": не хватает байтов (" + what + ")");
            const long v = values[i].first;
            if (v < lo || v > hi)
                Fail(values[i].second, name + ": " + what + " " + std::to_string(v) + " вне пределов " + std::to_string(lo)
                                           + ".." + std::to_string(hi));
            ++i;
            // Negative bytes: two's complement, or a sign bit over the
            // magnitude for the octants.
            const long b = signBit && v < 0 ? 0x80 | -v : v & 0xff;
            shape.Bytes += static_cast<char>(static_cast<uint8_t>(b));
            return v;
        };
        bool ended = false;
        // Walking code by code is what tells a terminating 0 from a 0 used as an operand: in
        // 8,0,5,0 the first 0 is an offset and only the last one ends the shape.
        while (i < values.size() && !ended) {
            const long code = take(0, 255, false, "код");
            switch (code) {
            case 0: ended = true; break;
            case 1: case 2: case 5: case 6: case 14: break;
            case 3: case 4: take(1, 255, false, "множитель"); break;
            case 7: take(1, 255, false, "номер подформы"); break;
            case 8:
                take(-128, 127, false, "смещение");
                take(-128, 127, false, "смещение");
                break;
            case 9:
            case 13:
                // Offset pairs run until a 0,0 pair, which is stored too. For code 13 each pair
                // except that last one is followed by a bulge: 13,(2,0,127),(0,0) takes 127 as the
                // bulge and reads none after 0,0.
                for (;;) {
                    const long dx = take(-128, 127, false, "смещение");
                    const long dy = take(-128, 127, false, "смещение");
                    if (dx == 0 && dy == 0) break;
                    if (code == 13) take(-127, 127, false, "выпуклость");
                }
                break;
            case 10:
                take(0, 255, false, "радиус");
                take(-0x78, 0x78, true, "октанты");
                break;
            case 11:
                for (int k = 0; k < 4; ++k) take(0, 255, false, "параметр дуги");
                take(-0x78, 0x78, true, "октанты");
                break;
            case 12:
                take(-128, 127, false, "смещение");
                take(-128, 127, false, "смещение");
                take(-127, 127, false, "выпуклость");
                break;
            // The index is one back because take has already moved past the code.
            case 15: Fail(values[i - 1].second, name + ": код 15 не определён");
            default:
                if ((code >> 4) == 0) Fail(values[i - 1].second, name + ": вектор нулевой длины");
                break;
            }
        }
        if (!ended) Fail(lineOf(i), name + ": нет завершающего 0");
        if (i != values.size()) Fail(values[i].second, name + ": байты после завершающего 0");
        // The declared count covers the codes, operands and terminating 0, but not the name.
        if (shape.Bytes.size() != declared)
            Fail(headerLine, name + ": в заголовке " + std::to_string(declared) + " байтов, а в форме "
                                 + std::to_string(shape.Bytes.size()));
    }

    std::string_view Text_;
    std::string Name_;
    std::set<int> Numbers_;
};

// Which file a name holds and when it was written (none: no such file): a
// file replaced by a new one differs in one or the other, even within one
// tick of the clock.
struct TStamp {
    ino_t Inode;
    int64_t Seconds, Nanoseconds;
    bool operator==(const TStamp&) const = default;
};
// Any failure of stat counts as "no such file".
std::optional<TStamp> WriteStamp(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return TStamp{st.st_ino, static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

// Low byte first: 258 becomes 02 01. Higher bits are dropped, so callers must pass values up to
// 65535.
void Put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

} // namespace

std::vector<TCompiledShape> ParseShapeSource(std::string_view text, const std::string& name)
{
    return TSource(text, name).Parse();
}

std::string CompileShapes(std::vector<TCompiledShape> shapes)
{
    // The header takes the lowest and highest numbers from the two ends, so the sort has to come
    // first. The list is a by-value copy, leaving the caller's order alone.
    std::sort(shapes.begin(), shapes.end(), [](const auto& a, const auto& b) { return a.Number < b.Number; });
    std::string out = "AutoCAD-86 shapes 1.0\r\n\x1a";
    Put16(out, shapes.empty() ? 0u : static_cast<unsigned>(shapes.front().Number));
    Put16(out, shapes.empty() ? 0u : static_cast<unsigned>(shapes.back().Number));
    Put16(out, static_cast<unsigned>(shapes.size()));
    for (const TCompiledShape& s : shapes) {
        Put16(out, static_cast<unsigned>(s.Number));
        // The length covers the name, its zero byte and the codes: "BOX" with 4 bytes gives 3 + 1
        // + 4 = 8.
        Put16(out, static_cast<unsigned>(s.Name.size() + 1 + s.Bytes.size()));
    }
    // Same order as the index above, which holds lengths but no offsets; a shape's place follows
    // from adding up the lengths before it.
    for (const TCompiledShape& s : shapes) {
        out += s.Name;
        out += '\0';
        out += s.Bytes;
    }
    out += "EOF";
    return out;
}

// The source is parsed completely before the write begins, so an error in it leaves an existing
// compiled file as it was.
void CompileShapeFile(const std::string& sourcePath, const std::string& compiledPath)
{
    const std::string text = ReadWholeFile(sourcePath);
    std::vector<TCompiledShape> shapes = ParseShapeSource(text, sourcePath);
    AtomicWriteFile(compiledPath, CompileShapes(std::move(shapes)));
}

void ExportWithShapeFile(const std::string& DxfPath, const std::string& ShapeSource, const std::string& StyleName,
                         const std::function<void()>& Export)
{
    const auto before = WriteStamp(DxfPath);
    Export();
    const auto after = WriteStamp(DxfPath);
    // A file that did not exist before has an empty first stamp, which differs from any real one,
    // so a newly created drawing goes on to the compile step.
    if (!after || after == before) return; // nothing written
    const std::string source = FindFileCaseInsensitive(ShapeSource);
    try {
        if (source.empty() || !FileExists(source)) throw EFileError(ShapeSource, "Нет файла " + ShapeSource);
        CompileShapeFile(source, ExtractFilePath(DxfPath) + StyleName + ".shx");
    } catch (const EFileError& e) {
        Ui().ShowMessage(std::string("Файл форм для ") + DxfPath + " не записан.\n" + e.what());
    }
}
