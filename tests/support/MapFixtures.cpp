#include "support/MapFixtures.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace fixtures {

TBytes& TBytes::I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }

TBytes& TBytes::U32(uint32_t v)
{
    Field();
    for (int i = 0; i < 4; ++i) Data_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return *this;
}

TBytes& TBytes::U8(uint8_t v)
{
    Field();
    Data_.push_back(static_cast<char>(v));
    return *this;
}

TBytes& TBytes::F64(double v)
{
    Field();
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) Data_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    return *this;
}

TBytes& TBytes::Raw(std::string_view b)
{
    Field();
    Data_.append(b.data(), b.size());
    return *this;
}

TBytes& TBytes::Text(std::string_view cp1251)
{
    if (cp1251.size() > 255) throw std::length_error("text field too long");
    I32(static_cast<int32_t>(cp1251.size() + 1));
    U8(static_cast<uint8_t>(cp1251.size()));
    if (!cp1251.empty()) Raw(cp1251);
    return *this;
}

TBytes& TBytes::Mark(const std::string& name)
{
    Marks_[name] = Data_.size();
    return *this;
}

TBytes& TBytes::Field()
{
    Fields_.push_back(Data_.size());
    return *this;
}

std::vector<size_t> TBytes::Boundaries() const
{
    std::vector<size_t> b = Fields_;
    b.push_back(Data_.size());
    std::sort(b.begin(), b.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return b;
}

std::string TBytes::PatchedI32(size_t offset, int32_t v) const
{
    std::string s = Data_;
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) s.at(offset + i) = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

namespace {

void AppendXY(TBytes& b, const FxXY& p)
{
    b.F64(p.X).F64(p.Y);
}

void AppendChars(TBytes& b, const FxChars& c, const std::string& tag)
{
    b.U8(c.Type);
    b.Mark(tag + ".text").Text(c.Text);
    b.U8(c.Orientation);
    AppendXY(b, c.A1);
    AppendXY(b, c.A2);
    b.Mark(tag + ".font").Text(c.Font);
    b.U8(c.Bold).U8(c.Italic).U32(c.Color).U8(c.Size);
}

// The font name of the names files: count min(len + 1, 20), the length byte
// holding the whole length.
void AppendNamesFont(TBytes& b, const std::string& font, const std::string& tag)
{
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(font.size()) + 1, 20);
    b.Mark(tag + ".font").I32(count).U8(static_cast<uint8_t>(font.size()));
    if (count > 1) b.Raw(std::string_view(font).substr(0, static_cast<size_t>(count - 1)));
}

void AppendNameTexts(TBytes& b, const FxName& n, const std::string& tag)
{
    b.Mark(tag + ".text").Text(n.Text);
    b.Mark(tag + ".display");
    if (n.DisplayStrayByte >= 0) b.I32(1).U8(static_cast<uint8_t>(n.DisplayStrayByte));
    else b.Text(n.Display);
}

} // namespace

void AppendMapHeader(TBytes& b, int32_t lastObjectNumber, int32_t nodeCount)
{
    b.Mark("header").I32(lastObjectNumber).I32(nodeCount);
    b.EndRecord();
}

void AppendObject(TBytes& b, const FxObject& o, bool bin, const std::string& tag)
{
    b.Mark(tag);
    b.I32(o.Number).I32(o.StartNode).I32(o.EndNode).U8(o.Kind).I32(o.Code).U8(o.Shape);
    if (!bin) b.I32(o.Layer);
    b.Mark(tag + ".label").Text(o.Label);
    b.U32(o.PenColor).I32(o.PenStyle).I32(o.PenWidth).I32(o.BrushStyle).U32(o.BrushColor).I32(o.Reserved);
    if (!bin) {
        b.Mark(tag + ".chars").U8(static_cast<uint8_t>(o.Chars.size()));
        for (size_t i = 0; i < o.Chars.size(); ++i) AppendChars(b, o.Chars[i], tag + ".char" + std::to_string(i));
    }
    b.F64(o.Width).F64(o.Elevation);
    if (!bin) b.Mark(tag + ".second").Text(o.Second);
    b.Mark(tag + ".points").I32(static_cast<int32_t>(o.Points.size()));
    for (const FxXY& p : o.Points) AppendXY(b, p);
    b.EndRecord();
}

void AppendName(TBytes& b, const FxName& n, const std::string& tag)
{
    b.Mark(tag);
    AppendNameTexts(b, n, tag);
    b.Mark(tag + ".points").I32(static_cast<int32_t>(n.Points.size()));
    for (const FxXY& p : n.Points) AppendXY(b, p);
    AppendNamesFont(b, n.Font, tag);
    b.U8(n.Bold).U8(n.Italic).U32(n.Color).U8(n.Size).I32(n.Layer).I32(n.Number).U8(n.Flag);
    b.EndRecord();
}

void AppendOldName(TBytes& b, const FxName& n, const std::string& tag)
{
    b.Mark(tag);
    AppendNameTexts(b, n, tag);
    AppendXY(b, n.Points.at(0));
    AppendXY(b, n.Points.at(1));
    AppendNamesFont(b, n.Font, tag);
    b.U8(n.Bold).U8(n.Italic).U32(n.Color).U8(n.Size).I32(n.Number).U8(n.Flag);
    b.EndRecord();
}

void AppendNode(TBytes& b, const FxNode& n, const std::string& tag)
{
    b.Mark(tag);
    b.I32(n.Number).F64(n.X).F64(n.Y);
    b.Mark(tag + ".count").I32(n.Count);
    for (int32_t v : n.Attached) b.I32(v);
    b.EndRecord();
}

std::string Cp1251(std::string_view utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (i + 1 >= utf8.size() || (c & 0xE0) != 0xC0) {
            // the only three-byte character the fixtures use: "№" (U+2116)
            if (utf8.substr(i, 3) == "\xE2\x84\x96") {
                out += static_cast<char>(0xB9);
                i += 3;
                continue;
            }
            throw std::invalid_argument("fixture text outside ASCII and Cyrillic");
        }
        const unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
        i += 2;
        if (cp >= 0x410 && cp <= 0x44F) out += static_cast<char>(0xC0 + (cp - 0x410));
        else if (cp == 0x401) out += static_cast<char>(0xA8);
        else if (cp == 0x451) out += static_cast<char>(0xB8);
        else throw std::invalid_argument("fixture text outside ASCII and Cyrillic");
    }
    return out;
}

std::vector<FxObject> SampleObjects()
{
    std::vector<FxObject> v;

    FxObject line;
    line.Number = 7;
    line.StartNode = 0;
    line.EndNode = 1;
    line.Kind = 2;
    line.Code = 1750;
    line.Shape = 10;
    line.Layer = 3;
    line.Label = Cp1251("Река Чирчик");
    line.PenColor = 0x00FF0000;
    line.PenStyle = 2;
    line.PenWidth = 3;
    line.BrushStyle = 1;
    line.BrushColor = 0x00C0C0C0;
    line.Reserved = -1;
    FxChars c1;
    c1.Type = 2;
    c1.Text = Cp1251("125;3,5;");
    c1.Orientation = 1;
    c1.A1 = {4000100.5, 500200.25};
    c1.A2 = {4000110.0, 500210.0};
    c1.Font = "Arial";
    c1.Bold = 1;
    c1.Color = 0x000000FF;
    c1.Size = 10;
    FxChars c2;
    c2.Type = 1;
    c2.Text = Cp1251("Отм.;");
    c2.Orientation = 2;
    c2.A1 = {4000050.0, 500150.0};
    c2.A2 = {4000060.0, 500170.0};
    c2.Font = "Times New Roman";
    c2.Italic = 1;
    c2.Color = 0x00008000;
    c2.Size = 8;
    line.Chars = {c1, c2};
    line.Width = 2.5;
    line.Elevation = 312.75;
    line.Points = {{4000000.0, 500000.0}, {4000100.125, 500100.5}, {4000200.0, 500150.0}};
    v.push_back(line);

    FxObject rect;
    rect.Number = 8;
    rect.Kind = 3;
    rect.Code = 3100;
    rect.Shape = 3;
    rect.Layer = 0;
    rect.PenStyle = 0x00000301; // low byte 1
    rect.BrushStyle = 0x00000207; // low byte 7
    rect.PenWidth = 1;
    rect.Reserved = 12;
    rect.Points = {{10, 20}, {10, 30}, {0, 30}, {0, 20}, {10.5, 20.5}, {11, 21}, {12, 22}};
    v.push_back(rect);

    FxObject emptied;
    emptied.Number = 9;
    emptied.Kind = 2;
    emptied.Code = 100;
    emptied.Label = Cp1251("пусто");
    v.push_back(emptied);

    FxObject point;
    point.Number = 41;
    point.StartNode = 5;
    point.EndNode = 5;
    point.Kind = 1;
    point.Code = 3165;
    point.Label = Cp1251("№5 Ёё");
    point.PenColor = 0x00123456;
    point.PenWidth = 0;
    point.Second = "7";
    point.Width = -1.25;
    point.Points = {{-0.5, 1e9}};
    v.push_back(point);
    return v;
}

TBytes SampleMapFile()
{
    TBytes b;
    AppendMapHeader(b, 41, 3);
    const auto objs = SampleObjects();
    for (size_t i = 0; i < objs.size(); ++i) AppendObject(b, objs[i], false, "obj" + std::to_string(i));
    return b;
}

TBytes SampleBinFile()
{
    TBytes b;
    const auto objs = SampleObjects();
    for (size_t i = 0; i < objs.size(); ++i) AppendObject(b, objs[i], true, "obj" + std::to_string(i));
    return b;
}

std::vector<FxName> SampleNames()
{
    std::vector<FxName> v;
    FxName a;
    a.Text = Cp1251("Ташкент");
    a.Display = Cp1251("Тошкент");
    a.Points = {{4000000, 500000}, {4000010, 500050}, {4000000, 500100}};
    a.Font = "Times New Roman";
    a.Bold = 1;
    a.Color = 0x00000080;
    a.Size = 12;
    a.Layer = 2;
    a.Number = 5;
    v.push_back(a);

    FxName b;
    b.Text = "12";
    b.DisplayStrayByte = 'Z';
    b.Points = {{3999000, 499000}, {3999000, 499020}};
    b.Font = "Arial";
    b.Size = 8;
    b.Flag = 1;
    v.push_back(b);

    FxName c;
    c.Text = Cp1251("Длинный шрифт");
    c.Points = {{3998000, 498000}, {3998100, 498000}};
    c.Font = "Courier New Cyr Condensed"; // 25 characters, 19 of them stored
    c.Italic = 1;
    c.Color = 0x00FF00FF;
    c.Size = 9;
    c.Layer = 7;
    c.Number = 0;
    v.push_back(c);
    return v;
}

TBytes SampleNamesFile()
{
    TBytes b;
    const auto names = SampleNames();
    for (size_t i = 0; i < names.size(); ++i) AppendName(b, names[i], "name" + std::to_string(i));
    return b;
}

TBytes SampleOldNamesFile()
{
    TBytes b;
    const auto names = SampleNames();
    for (size_t i = 0; i < names.size(); ++i) AppendOldName(b, names[i], "name" + std::to_string(i));
    return b;
}

std::vector<FxNode> SampleNodes()
{
    return {
        {0, 4000000.5, 500000.25, -1, {}},
        {1, 4000100.0, 500100.0, 2, {7, 8}},
        {5, 1.0, 2.0, 0, {}},
    };
}

TBytes SampleNodeFile()
{
    TBytes b;
    const auto nodes = SampleNodes();
    for (size_t i = 0; i < nodes.size(); ++i) AppendNode(b, nodes[i], "node" + std::to_string(i));
    return b;
}

} // namespace fixtures
