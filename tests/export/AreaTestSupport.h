#pragma once
// What the MIF and land-area tests share: a fixture that resets the shared
// state, the model's lists and the land-area table around each test, puts a
// main window in Form1, gives a temporary folder (also standing for the
// folder of the program file) and a scripted UI, and small builders.

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "export/AreaGrid.h"
#include "export/PrepAreaUnit.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class AreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        InitDVarGlobDefaults();
        ResetModel();
        ResetAreaTable();
        GridModified = TotalsShown = CheckShown = false;
        DrawObjectHook = nullptr;
        ASSERT_TRUE(Dir.isValid());
        SetAreaProgramFileFolder(Dir.path().toStdString());
        Previous = Form1;
        Form1 = &Form;
        CoordKind = 1;
        CoordUnits = 2;
    }
    void TearDown() override
    {
        Ui.Verify();
        Form1 = Previous;
        SetAreaProgramFileFolder("");
        ResetAreaTable();
        ResetModel();
        DrawObjectHook = nullptr;
        ResetDVarGlob();
    }

    std::string Path(const std::string& name) const { return Dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Writes bytes to a file of the temporary folder (folders made as needed).
    std::string Put(const std::string& name, const std::string& bytes) const
    {
        const std::string p = Path(name);
        QDir().mkpath(QString::fromStdString(ExtractFileDir(p)));
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    // A Windows-1251 text file with CRLF lines from UTF-8 lines.
    std::string PutLines(const std::string& name, const std::vector<std::string>& lines) const
    {
        return Put(name, Utf8ToCp1251(JoinLinesCrlf(lines)));
    }
    static std::string Get(const std::string& path) { return ReadWholeFile(path); }

    TObj& AddObject(int32_t number, uint8_t kind, std::vector<TXY> pts, const std::string& label = {})
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Label = label;
        o->SetPoints(std::move(pts));
        CurrentObject = AppendObject(std::move(o));
        return *CurrentObject;
    }
    static TArs& AddRow(const std::string& contour, std::vector<TClnk> cells)
    {
        auto r = std::make_unique<TArs>();
        r->Contour = contour;
        for (const TClnk& c : cells) r->AddCell(c.Column, c.Value);
        AreaRows.push_back(std::move(r));
        return *AreaRows.back();
    }
    // A square of side metres with its south-west corner at (x, y), closed.
    static std::vector<TXY> Square(double x, double y, double side)
    {
        return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
    }

    QTemporaryDir Dir;
    TScriptedUi Ui;
    TMainFormBase Form;
    TMainFormBase* Previous = nullptr;
};

// Byte builder of ".are" rows, written from the file layout alone.
struct AreFile {
    std::string Bytes;
    void I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    }
    void F64(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i) Bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    void Text(const std::string& cp1251)
    {
        I32(static_cast<int32_t>(cp1251.size()) + 1);
        Bytes.push_back(static_cast<char>(cp1251.size()));
        Bytes += cp1251;
    }
    AreFile& Row(const std::string& contourCp1251, std::vector<std::pair<int32_t, double>> cells,
                 const std::string& note = {})
    {
        Text(contourCp1251);
        I32(static_cast<int32_t>(cells.size()));
        for (auto [c, v] : cells) {
            I32(c);
            F64(v);
        }
        Text(note);
        return *this;
    }
};
