#pragma once
// What the DXF export tests share: a fixture that resets the shared state,
// the model's lists and the DXF writer state around each test, puts a main
// window in Form1, makes a temporary folder the program folder, points the
// DXF output folder setting at a folder inside it, and gives a scripted UI;
// small builders of objects, names and layer files; readers of the DXF text.

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "export/ACadComunUnit.h"
#include "export/AcadUnt.h"
#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/RtfList.h"
#include "platform/TextCodec.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AcadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        InitDVarGlobDefaults();
        ResetModel();
        ResetAcadState();
        ChosenLayers.clear();
        CurrentChars = nullptr;
        ASSERT_TRUE(Dir.isValid());
        ProgramFolder = Dir.path().toStdString();
        OutFolder = Path("out");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(OutFolder)));
        DxfOptionsFileName = Path("Norix.INI");
        PutText("Norix.INI", "[AutoCad]\nDxfOutputFolder=" + OutFolder + "\n");
    }
    void TearDown() override
    {
        Ui.Verify();
        ResetModel();
        ResetAcadState();
        ChosenLayers.clear();
        CurrentChars = nullptr;
        DxfOptionsFileName.clear();
        ResetDVarGlob();
    }

    std::string Path(const std::string& name) const { return Dir.filePath(QString::fromStdString(name)).toStdString(); }
    std::string PutBytes(const std::string& name, const std::string& bytes) const
    {
        const std::string p = Path(name);
        QDir().mkpath(QString::fromStdString(ExtractFileDir(p)));
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    std::string PutText(const std::string& name, const std::string& text) const { return PutBytes(name, text); }

    // A shape source defining the names given (each header line "*n,3,name;").
    std::string PutShapes(const std::string& name, const std::vector<std::string>& names) const
    {
        std::string text;
        int n = 1;
        for (const std::string& s : names) text += "*" + std::to_string(n++) + ",3," + s + ";\r\n2,014,000\r\n";
        return PutBytes(name, Utf8ToCp1251(text));
    }

    std::string OutFile(const std::string& base) const { return OutFolder + "/" + base + ".dxf"; }

    QTemporaryDir Dir;
    TScriptedUi Ui;
    TMainFormBase Form;
    std::string OutFolder;
};

// Adds an object to ObjectList and returns it.
inline TObj& Add(int32_t number, uint8_t kind, int32_t code, std::vector<TXY> pts)
{
    auto o = std::make_unique<TObj>();
    o->Number = number;
    o->Kind = kind;
    o->Code = code;
    o->SetPoints(std::move(pts));
    return *AppendObject(std::move(o));
}
inline TNazv& AddName(const std::string& text, std::vector<TXY> pts, TColor color = clBlack)
{
    auto n = std::make_unique<TNazv>();
    n->Text = text;
    n->SetPoints(std::move(pts));
    n->Color = color;
    TNazv& ref = *n;
    NameList.push_back(std::move(n));
    return ref;
}
// One chosen layer.
inline void Choose(const std::string& name, const std::string& color, std::vector<int32_t> codes)
{
    auto s = std::make_unique<TSloy>();
    s->Name = name;
    s->ColorName = color;
    s->Codes = std::move(codes);
    s->CodeCount = static_cast<int32_t>(s->Codes.size());
    ChosenLayers.push_back(std::move(s));
}


// The lines of a DXF text (CR LF line ends).
inline std::vector<std::string> DxfLines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// The DXF text built so far, as lines; DxfFile is emptied.
inline std::vector<std::string> TakeDxf()
{
    std::vector<std::string> lines = DxfLines(Cp1251ToUtf8(DxfFile));
    DxfFile.clear();
    return lines;
}

// One entity of the ENTITIES text: its name and its groups in order (code
// trimmed, value as written). VERTEX and SEQEND records are entities of their
// own, as they follow a POLYLINE.
struct TDxfEntity {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Groups;
    std::string Get(const std::string& code, int nth = 0) const
    {
        for (const auto& [c, v] : Groups)
            if (c == code && nth-- == 0) return v;
        return {};
    }
    double Num(const std::string& code, int nth = 0) const { return std::stod(Get(code, nth)); }
};

inline std::string TrimCode(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

// Parses entity lines as the writers produce them ("  0" or " 0" before each
// entity name; VERTEX and SEQEND right after the "  0" of the record before).
inline std::vector<TDxfEntity> ParseEntities(const std::vector<std::string>& lines)
{
    std::vector<TDxfEntity> out;
    size_t i = 0;
    while (i < lines.size()) {
        std::string name = lines[i];
        if (TrimCode(name) == "0") {
            if (i + 1 >= lines.size()) break;
            name = lines[++i];
        }
        TDxfEntity e;
        e.Name = name;
        ++i;
        while (i + 1 < lines.size() && TrimCode(lines[i]) != "0") {
            e.Groups.emplace_back(TrimCode(lines[i]), lines[i + 1]);
            i += 2;
        }
        if (i + 1 == lines.size() && TrimCode(lines[i]) != "0") ++i;
        // a VERTEX ends with a lone "  0" before the next record
        out.push_back(std::move(e));
    }
    return out;
}

// The entities of a written file's ENTITIES section.
inline std::vector<TDxfEntity> FileEntities(const std::string& path)
{
    const std::vector<std::string> lines = DxfLines(Cp1251ToUtf8(ReadWholeFile(path)));
    size_t start = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "  2" && lines[i + 1] == "ENTITIES") start = i + 2;
    size_t end = lines.size();
    for (size_t i = lines.size(); i-- > start;)
        if (lines[i] == "ENDSEC") {
            end = i - 1;
            break;
        }
    return ParseEntities(std::vector<std::string>(lines.begin() + static_cast<long>(start), lines.begin() + static_cast<long>(end)));
}

inline std::map<std::string, int> CountNames(const std::vector<TDxfEntity>& es)
{
    std::map<std::string, int> n;
    for (const auto& e : es) ++n[e.Name];
    return n;
}

// Runs a command and gives its standard output; the exit status in rc.
inline std::string RunCommand(const std::string& command, int& rc)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) {
        rc = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The polylines among the entities: each the points of its vertices, with
// the start width of its header.
struct TPiece {
    std::vector<std::pair<double, double>> Pts;
    double Width = 0;
    std::string EndLayer; // the layer of its SEQEND
};
inline std::vector<TPiece> Pieces(const std::vector<TDxfEntity>& es)
{
    std::vector<TPiece> out;
    for (const TDxfEntity& e : es) {
        if (e.Name == "POLYLINE") {
            out.push_back({});
            out.back().Width = e.Num("40");
        } else if (e.Name == "VERTEX" && !out.empty()) {
            out.back().Pts.emplace_back(e.Num("10"), e.Num("20"));
        } else if (e.Name == "SEQEND" && !out.empty()) {
            out.back().EndLayer = e.Get("8");
        }
    }
    return out;
}
struct TCircle {
    double X = 0, Y = 0, R = 0;
};
inline std::vector<TCircle> Circles(const std::vector<TDxfEntity>& es)
{
    std::vector<TCircle> out;
    for (const TDxfEntity& e : es)
        if (e.Name == "CIRCLE") out.push_back({e.Num("10"), e.Num("20"), e.Num("40")});
    return out;
}
// The TEXT entities as (text, x, y, rotation).
struct TTextAt {
    std::string Text;
    int X = 0, Y = 0;
    std::string Angle;
    friend bool operator==(const TTextAt&, const TTextAt&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const TTextAt& t)
{
    return os << "'" << t.Text << "' at (" << t.X << ", " << t.Y << ") " << t.Angle;
}
inline std::vector<TTextAt> Texts(const std::vector<TDxfEntity>& es)
{
    std::vector<TTextAt> out;
    for (const TDxfEntity& e : es)
        if (e.Name == "TEXT") out.push_back({e.Get("1"), std::stoi(e.Get("10")), std::stoi(e.Get("20")), e.Get("50")});
    return out;
}
