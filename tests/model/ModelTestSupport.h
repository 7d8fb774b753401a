#pragma once
// What the model's tests share: a fixture that resets the shared state and
// the model's lists around each test, gives a temporary folder and a scripted
// UI, and conversions from the byte builders' descriptions to model objects.

#include "common/DVarGlob.h"
#include "model/MapFileCodec.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/MapFixtures.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUi.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDVarGlob();
        InitDVarGlobDefaults();
        ResetModel();
        DrawObjectHook = nullptr;
        DrawNameHook = nullptr;
        ASSERT_TRUE(Dir.isValid());
    }
    void TearDown() override
    {
        Ui.Verify();
        ResetModel();
        DrawObjectHook = nullptr;
        DrawNameHook = nullptr;
        ResetDVarGlob();
    }

    std::string Path(const std::string& name) const { return Dir.filePath(QString::fromStdString(name)).toStdString(); }
    std::string Put(const std::string& name, const std::string& bytes) const
    {
        const std::string p = Path(name);
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    static std::string Get(const std::string& path) { return ReadWholeFile(path); }

    QTemporaryDir Dir;
    TScriptedUi Ui;
    TRecordingCanvas Canvas;
};

// The model object a builder description stands for, as stored (no rectangle
// cut, styles' low bytes).
inline TObj ToObj(const fixtures::FxObject& f, bool bin = false)
{
    TObj o;
    o.Number = f.Number;
    o.StartNode = f.StartNode;
    o.EndNode = f.EndNode;
    o.Kind = f.Kind;
    o.Code = f.Code;
    o.Shape = f.Shape;
    o.Layer = bin ? -1 : f.Layer;
    o.Label = Cp1251ToUtf8(f.Label);
    o.PenColor = f.PenColor;
    o.PenStyle = static_cast<uint8_t>(f.PenStyle & 0xFF);
    o.PenWidth = f.PenWidth;
    o.BrushStyle = static_cast<uint8_t>(f.BrushStyle & 0xFF);
    o.BrushColor = f.BrushColor;
    o.Reserved = f.Reserved;
    if (!bin) {
        for (const auto& c : f.Chars) {
            TChars t;
            t.Type = c.Type;
            t.Text = Cp1251ToUtf8(c.Text);
            t.Orientation = c.Orientation;
            t.Anchor1 = {c.A1.X, c.A1.Y};
            t.Anchor2 = {c.A2.X, c.A2.Y};
            t.FontName = Cp1251ToUtf8(c.Font);
            t.Bold = c.Bold;
            t.Italic = c.Italic;
            t.Color = c.Color;
            t.Size = c.Size;
            o.AddChars(t);
        }
        o.SecondString = Cp1251ToUtf8(f.Second);
    }
    o.Width = f.Width;
    o.Elevation = f.Elevation;
    for (const auto& p : f.Points) o.AddPoint({p.X, p.Y});
    return o;
}

inline fixtures::FxXY Fx(const TXY& p) { return {p.X, p.Y}; }
