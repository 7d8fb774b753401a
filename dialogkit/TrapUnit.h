#pragma once
// Map sheets (trapezia) of the 1942 and 1963 systems: the nomenclature decoded
// into the sheet's corners, their plane coordinates, the sides and diagonal on
// the map, the sheet's area on the Krassovsky ellipsoid and in the plane, the
// two small coordinate calculators and the corner file (.ort). The sheet
// window shows what these give.
//
// The 1942 system: the international 1:1 000 000 grid of 4° rows (letters A..V
// from the equator) and 6° columns (31..60 east of Greenwich, zone = column -
// 30), subdivided into 1:500 000 quarters А..Г, 1:200 000 sheets 1..36 and
// 1:100 000 sheets 1..144, each further quartered (А..Г 1:50 000, а..г
// 1:25 000, 1..4 1:10 000): K-42-144-Г-г-4.
// The 1963 system: 20′ × 30′ sheets counted by row (19.. northward from
// 34°30′) and column (38..75 eastward from 56°01′), quartered the same way:
// 25-40-А-а-1 (shown as U-25-40-А-а-1).
//
// Texts are UTF-8.

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

// The corner set: 1 south-west, 2 north-west, 3 north-east, 4 south-east
// (index 0 not used); B, L in radians. Zone and axial meridian L0 (radians).
struct TTrapCorners {
    std::array<double, 5> B{};
    std::array<double, 5> L{};
    double Zone = 0;
    double L0 = 0;
    friend bool operator==(const TTrapCorners&, const TTrapCorners&) = default;
};

// Decodes the nomenclature of the sheet system (63: 1963, any other value:
// 1942) at the scale denominator. Returns "" and fills T, or returns the
// message for the user and leaves T as it was.
DIALOGKIT_API std::string DecodeNomenclature(uint8_t System, int32_t Scale, const std::string& Nomenclature,
                                             TTrapCorners& T);
// The same, the message shown to the user; true when decoded.
DIALOGKIT_API bool TrapFromNomenclature(uint8_t System, int32_t Scale, const std::string& Nomenclature,
                                        TTrapCorners& T);

// "Номенклатура  K-42" (1942) or "Номенклатура U-19-38" (1963);
// "Масштаб 1:100000".
DIALOGKIT_API std::string TrapNomenclatureCaption(uint8_t System, const std::string& Nomenclature);
DIALOGKIT_API std::string TrapScaleCaption(int32_t Scale);

// An angle as degrees, minutes and seconds with one decimal, right-aligned in
// the widths given and separated by single blanks; seconds that would show as
// 60.0 carry into the minutes, 60 minutes into the degrees. The corner fields
// use widths 2, 3, 4 (56°01′00″ is "56   1  0.0"), the calculators 2, 2, 2.
DIALOGKIT_API std::string FormatDms(double A, int DegWidth, int MinWidth, int SecWidth);

// The corners' Gauss-Krüger coordinates about L0, the easting with 500 000 m
// (index 0 not used).
DIALOGKIT_API std::array<TXY, 5> TrapPlanePoints(const TTrapCorners& T);

// Side lengths on the map in centimetres at the scale denominator: north
// (corners 2-3), south (1-4), west (1-2) and the diagonal 2-4.
struct TTrapSides {
    double North = 0;
    double South = 0;
    double West = 0;
    double Diagonal = 0;
};
DIALOGKIT_API TTrapSides TrapSides(const TTrapCorners& T, int32_t Scale);

// Hectares: on the Krassovsky ellipsoid, and of the plane quadrilateral
// (mean height by mean width of the projected corners).
DIALOGKIT_API double TrapEllipsoidArea(const TTrapCorners& T);
DIALOGKIT_API double TrapPlaneArea(const TTrapCorners& T);

// What the sheet window shows (index 0 not used): B, L, X and "zone Y" of
// each corner, the four lengths of the sketch, and the two area lines.
struct TTrapTexts {
    std::array<std::string, 5> B, L, X, Y;
    std::string North, South, West, Diagonal;
    std::string PlaneArea;     // "Площадь трапеции на плоскости=... га"
    std::string EllipsoidArea; // "Площадь трапеции на сфере      =... га"
};
DIALOGKIT_API TTrapTexts TrapTexts(const TTrapCorners& T, int32_t Scale);

// Calculator X, Y -> B, L: Y typed with the zone number in front as millions
// (13512345.6 is zone 13, easting 512 345.6 m). False, and the results left
// as they were, when a field is empty or not a number, or the zone is not one
// of 1..60.
DIALOGKIT_API bool CalcXYToBL(const std::string& XText, const std::string& YText, std::string& BText,
                              std::string& LText);
// Calculator B, L -> X, Y from degrees, minutes and seconds (an empty minutes
// or seconds field is 0); the zone follows from the L degrees field alone.
// False, and the results left as they were, when a degrees field is empty,
// a field is not a number, the latitude lies beyond ±90° or the longitude's
// degrees outside 0..359.
DIALOGKIT_API bool CalcBLToXY(const std::string& BDeg, const std::string& BMin, const std::string& BSec,
                              const std::string& LDeg, const std::string& LMin, const std::string& LSec,
                              std::string& XText, std::string& YText);

// The corner file's points: corners 2, 3, 4, 1 as (B, L).
DIALOGKIT_API TDn TrapCornerPoints(const TTrapCorners& T);
// Writes the corner file beside the map (its extension replaced by ".ort"):
// the count 4 and the corners 2, 3, 4, 1. Refused with a message when no map
// file is named or the corner file already exists (it is left untouched); a
// failed write is reported and leaves no partial file. True when written.
DIALOGKIT_API bool SaveTrapCorners(const std::string& FileName, const TTrapCorners& T);

// The sketch of the sheet window: the outline of the corners 1..4 with the
// diagonal 2-4, a small square on each corner and the corner numbers, in
// black.
DIALOGKIT_API void DrawTrapSketch(TCanvas& Canvas);
// The three side lengths and the diagonal on the sketch, in centimetres.
DIALOGKIT_API void DrawTrapSides(TCanvas& Canvas, const TTrapTexts& Texts);

// ---------------------------------------------------------------------------
// The sheet window "Трапеция" (698 × 442).

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TImage;

// StaticText1 "Номенклатура ...", StaticText6 "Масштаб 1:..."; the corner
// table under the headings StaticText2 "B", StaticText3 "L", StaticText4 "X",
// StaticText5 "Y", rows Label1..Label4 "1".."4": B in Edit1..Edit4, L in
// Edit5..Edit8, X in Edit9..Edit12, zone and Y in Edit13..Edit16; Image1 the
// 246 × 231 sketch; Label14 the plane area, Label9 the ellipsoid area;
// Panel1 the calculators: StaticText7 "XY -----> BL" with Edit17 X, Edit18 Y
// (with the zone), SpeedButton1, results Edit19 B and Edit20 L; StaticText8
// "BL ---- > XY" with Edit24, Edit26, Edit27 (B degrees, minutes, seconds),
// Edit25, Edit28, Edit29 (L), SpeedButton2, results Edit22 X and Edit23
// zone and Y. SaveButton "Сохранить" writes the corner file; BitBtn1 closes.
class TTrapForm : public QDialog {
    Q_OBJECT
public:
    explicit TTrapForm(QWidget* owner = nullptr);
    // Puts the corners, sides and areas into the window.
    void ShowCorners(const TTrapCorners& T, int32_t Scale);

    // The map file whose corner file Save writes.
    std::string FileName;
    TTrapCorners Corners;

    QLabel* StaticText1;
    QLabel* StaticText6;
    std::array<QLabel*, 4> Headings{}; // StaticText2..StaticText5
    std::array<QLabel*, 4> RowLabels{}; // Label1..Label4
    std::array<QLineEdit*, 30> Edits{}; // Edits[i] is Edit<i>; 0 and 21 unused
    TImage* Image1;
    QLabel* Label14;
    QLabel* Label9;
    QFrame* Panel1;
    QLabel* StaticText7;
    QLabel* StaticText8;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SaveButton;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent*) override; // FormShow: draws the sketch

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SaveButtonClick();
};

// Decodes the nomenclature of the sheet system (63: 1963, any other value:
// 1942; in the 1963 system without the leading U) at the scale denominator
// and shows the sheet's corners, sides and areas; the window's Save writes
// the map's corner file (.ort). A nomenclature that cannot be decoded is
// reported and the window is not shown.
DIALOGKIT_API void ShowTrapFrm(QWidget* Owner, uint8_t System, int32_t Scale, const std::string& Nomenclature,
                               const std::string& FileName);
