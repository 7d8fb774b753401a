// Writes the seed corpora of the reader fuzz targets, each made by the
// system's own writers where it has one:
//   make_reader_seeds <folder>   → <folder>/<target>/...
// A seed starts with the bytes that choose the target's variant (see each
// target).

#include "dialogkit/OrnFiles.h"
#include "export/PrepAreaUnit.h"
#include "model/ZnakUnit.h"
#include "platform/BinaryIO.h"
#include "platform/Metafile.h"
#include "platform/RtfList.h"
#include "platform/TextCodec.h"
#include "print/ZarmOformUnit.h"
#include "support/ForeignEmf.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Root;

void Put(const std::string& target, const std::string& name, const std::string& bytes)
{
    fs::create_directories(Root / target);
    std::ofstream(Root / target / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Cp(const std::string& utf8) { return Utf8ToCp1251(utf8); }

void GpsSeeds()
{
    Put("gps", "out", std::string(1, '\4') + Cp(" 1 5400.25 6100.5 120.3 0 0 0 репер у дороги\r\n 2 5401 6101 121 0 0 0 угол\r\n"));
    Put("gps", "sdr", std::string(1, '\5') + Cp("08KI 1 6100.5 5400.25 120.3 опора\r\n08KI 2 6101 5401 121\r\n"));
    Put("gps", "prn", std::string(1, '\6') + Cp("x 1;6100.5;5400.25;120.3;колодец\r\n\r\nx 2;abc;5401;121\r\n"));
    Put("gps", "bom", std::string(1, '\4') + "\xEF\xBB\xBF 3 1.5 2.5 3.5 0 0 0 точка\n");
}

SignPicture Picture(int32_t code, uint8_t count, TColor color)
{
    SignPicture p;
    p.Code = code;
    p.Count = count;
    p.Color = color;
    for (int i = 0; i < count; ++i) {
        p.Dx[static_cast<size_t>(i)] = i % 15 - 4;
        p.Dy[static_cast<size_t>(i)] = i / 15 - 4;
    }
    return p;
}

void ClassifierSeeds()
{
    const std::string smn = Cp("Колодцы...с ветряком;2251;255;1;1;8;0;\r\n...артезианские;2252;255;1;1;8;0;\r\nДорога;121;0;2;2;1;65280;\r\nбез кода;\r\n");
    TBinaryWriter w;
    WriteSignPicture(w, Picture(2251, 9, 0x0000FF));
    WriteSignPicture(w, Picture(121, 225, 0x00FF00));
    const std::string ris = w.Bytes();
    auto pair = [](bool withRis, const std::string& list, const std::string& pictures) {
        std::string s(1, withRis ? '\1' : '\0');
        s += static_cast<char>(list.size() & 0xFF);
        s += static_cast<char>(list.size() >> 8);
        return s + list + pictures;
    };
    Put("classifier", "pair", pair(true, smn, ris));
    Put("classifier", "cut", pair(true, smn, ris.substr(0, ris.size() - 100)));
    Put("classifier", "list", pair(false, smn, ""));
}

void OrientationSeeds()
{
    ROrn r;
    r.Xmax = 6000000;
    r.Xmin = 5990000;
    r.Ymax = 410000;
    r.Ymin = 400000;
    r.L0 = 0.6632251157578453;
    r.Kind = 1;
    r.Units = 2;
    r.S = 0.5;
    r.SizeMark = 1000;
    Put("orientation", "orm", std::string(1, '\0') + OrnBytes(r));
    r.Kind = 2;
    r.Units = 1;
    Put("orientation", "orn", std::string(1, '\1') + OrnBytes(r));
    const TDn pts{{6000000, 400000}, {6000000, 410000}, {5990000, 410000}, {5990000, 400000}};
    Put("orientation", "ort", std::string(1, '\2') + PointFileBytes(pts));
    Put("orientation", "dor", std::string(1, '\3') + PointFileBytes({{0.25, -0.5}, {0.125, 1}}));
    TBinaryWriter o;
    for (double v : {6000000.0, 5990000.0, 410000.0, 400000.0, 0.6632251157578453}) o.WriteF64(v);
    o.WriteU8(1);
    o.WriteZeros(7);
    Put("orientation", "or", std::string(1, '\4') + o.Bytes());
}

void IniSeeds()
{
    Put("ini", "options", "; options\n[Main]\nMapFile=/home/u/карты/лист.bim\nScale=25000\nGrid=1\nK=0,5\n\n[Dxf]\nFolder=dxf\nColor=$1F\n");
    Put("ini", "cp1251", Cp("[Печать]\r\nПринтер=Лазерный\r\nПоля=10.5\r\n[печать]\r\nx=1\r\n"));
}

void RtfSeeds()
{
    Put("rtf", "built", BuildRtfList({"Дороги", "Гидрография", "Слой 3", "κ"}));
    Put("rtf", "styled", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                         "{\\*\\generator Msftedit;}\\viewkind4\\uc1\\pard\\f0\\fs20 \\'c4\\'ee\\'f0\\'ee\\'e3\\'e8\\par\n"
                         "\\cf1 2251\\tab 2253\\line x\\par\n\\u1082?\\u-3913?\\par\n}");
    Put("rtf", "plain", Cp("Область\r\nРайон\r\n\r\nХозяйство\r\n"));
}

void MetafileSeeds()
{
    TMetafile mf;
    {
        TMetafileCanvas c(mf);
        c.Pen.Color = clRed;
        c.Pen.Width = 3;
        c.Pen.Style = psDash;
        c.MoveTo(1, 2);
        c.LineTo(40, 30);
        const TPoint pts[] = {{1, 1}, {30, 5}, {20, 40}};
        c.Polyline(pts, 3);
        c.Brush.Color = clBlue;
        c.Brush.Style = bsDiagCross;
        c.Polygon(pts, 3);
        c.Ellipse(5, 5, 30, 20);
        c.Rectangle(2, 2, 10, 12);
        c.Arc(0, 0, 20, 20, 20, 10, 0, 10);
        c.Pie(0, 0, 20, 20, 20, 10, 0, 10);
        c.Chord(0, 0, 20, 20, 20, 10, 0, 10);
        c.Brush.Style = bsSolid;
        c.FillRect(TRect{3, 3, 9, 9});
        c.Font.Escapement = 450;
        c.TextOut(5, 25, "Река Ока");
        c.SetPixel(7, 7, clGreen);
        TBitmap b(3, 2);
        b.Canvas().SetPixel(1, 1, clYellow);
        c.StretchDraw(TRect{10, 10, 16, 14}, b);
        c.Close();
    }
    Put("metafile", "drawing", mf.SaveToBytes());
    TMetafile empty;
    {
        TMetafileCanvas c(empty);
        c.Close();
    }
    Put("metafile", "empty", empty.SaveToBytes());
    // Other programs' metafiles: paths, Béziers, world transforms, mapping
    // modes, saved states and an outline with a hole; once counting its
    // records as LibreOffice does.
    if (HaveForeignEmfWriter()) {
        QTemporaryDir dir;
        for (const bool countOneShort : {false, true}) {
            const std::string path = dir.filePath("foreign.emf").toStdString();
            WriteForeignEmf(path, countOneShort);
            std::ifstream in(path, std::ios::binary);
            Put("metafile", countOneShort ? "foreign-short" : "foreign",
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
    }
}

void FrameTextSeeds(const std::string& tmp)
{
    TZaramTexts t;
    t.CoordSystem = "Система координат 1942 г.";
    t.Organisation = "Геодезия";
    t.Stamp = "Для служебного пользования";
    t.TopLeft = "N-37-4-А";
    t.TopRight = "Москва";
    t.TopCentre = "Лист 1";
    t.ScaleText = "1:25000";
    t.ScaleWords = ScaleInWords(25000);
    t.Contours = "Сплошные горизонтали проведены через 5 метров";
    t.HeightSystem = "Балтийская система высот";
    t.Declination = {"Склонение на 1990 г. восточное 8%12'", "Сближение меридианов западное 1%05'"};
    t.Imprint = {"Составлено в 2024 г."};
    WriteZofFile(tmp + "/a.zof", t);
    Put("frametexts", "texts", Slurp(tmp + "/a.zof"));
    t.Declination.clear();
    t.Imprint.clear();
    t.ScaleText = "1:1000000";
    WriteZofFile(tmp + "/b.zof", t);
    Put("frametexts", "bare", Slurp(tmp + "/b.zof"));
}

void AreaSeeds(const std::string& tmp)
{
    ResetAreaTable();
    auto row = [](const std::string& contour, std::vector<TClnk> cells, const std::string& note) {
        auto r = std::make_unique<TArs>();
        r->Contour = contour;
        for (const TClnk& c : cells) r->AddCell(c.Column, c.Value);
        r->Note = note;
        AreaRows.push_back(std::move(r));
    };
    row("12", {{1, 2.5}, {5, 0.25}, {35, 1e-3}}, "");
    row("8а", {}, "примечание");
    row("1234567890", {{3, 100}}, "");
    WriteAreaTable(tmp + "/farm.are");
    Put("area", "farm", Slurp(tmp + "/farm.are"));
    ResetAreaTable();
}

void PassportSeeds()
{
    Put("passport", "full", Cp("N-37-4-А\r\nСистема координат 1942 г.\r\nАэрофотоснимки\r\n01.06.2024\r\n30.06.2024\r\n"
                              "Иванов И. И.\r\nПетров П. П.\r\nсоответствует\r\nБалтийская\r\nГеодезия\r\n1:25000\r\n"));
    Put("passport", "short", Cp("N-37-4-Б\r\nМСК\r\n"));
}

void ColorLibSeeds()
{
    std::string s;
    const char* names[] = {"clRed", "clBlue", "$00FF8000", "clBlack", "16711680", "clWhite", "clGreen", "clYellow", "clNavy",
                           "clMaroon", "clOlive", "clPurple", "clTeal", "clGray", "clSilver", "clLime", "clFuchsia", "clAqua"};
    for (const char* n : names) s += std::string(n) + "\r\n";
    Put("colorlib", "lib", s);
    Put("colorlib", "short", "clRed\r\nnot a colour\r\n");
}

void ShapeSeeds()
{
    Put("shapes", "shapes", Cp(";; знаки\r\n*1,17,K1;Колодец\r\n2,014,(0,-3),0\r\n*2,13,K3\r\n8,(1,1),0\r\n*3,,K7;Пень\r\n*4;\r\n"));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Root = argv[1];
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    const std::string t = tmp.path().toStdString();
    GpsSeeds();
    ClassifierSeeds();
    OrientationSeeds();
    IniSeeds();
    RtfSeeds();
    MetafileSeeds();
    FrameTextSeeds(t);
    AreaSeeds(t);
    PassportSeeds();
    ColorLibSeeds();
    ShapeSeeds();
    return 0;
}
