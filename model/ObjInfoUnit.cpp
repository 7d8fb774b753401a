#include "model/ObjInfoUnit.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/TObjUn.h"
#include "model/ZnakUnit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <algorithm>

void SelectSemantics()
{
    if (!Form1) return;
    const int i = Form1->ComboBox1->ItemIndex();
    const auto& lines = Form1->RichEdit1->Lines;
    if (i < 0 || static_cast<size_t>(i) >= lines.size()) {
        Ui().ShowMessage("Семантика не выбрана");
        return;
    }
    const std::optional<SemanticsEntry> e = ParseSemanticsEntry(lines[static_cast<size_t>(i)]);
    if (!e) {
        Ui().ShowMessage("Ошибка в строке классификатора: " + lines[static_cast<size_t>(i)]);
        return;
    }
    CurrentCode = e->Code;
    CurrentPenColor = e->PenColor;
    CurrentPenWidth = e->PenWidth;
    CurrentPenStyle = PenStyleFromDigit(e->PenDigit);
    CurrentBrushStyle = BrushStyleFromDigit(e->BrushDigit);
    CurrentBrushColor = e->BrushColor;
}

namespace {

// The current object's vertices in elements 1..n (element 0 unused).
TDn ScratchPoints(const TObj& obj)
{
    const size_t n = std::min(obj.Points.size(), static_cast<size_t>(std::max(obj.PointCount, 0)));
    TDn pts(n + 1);
    std::copy_n(obj.Points.begin(), n, pts.begin() + 1);
    return pts;
}

void Measure(const TObj& obj, const TDn& pts, double& Length, double& Area)
{
    const int32_t n = static_cast<int32_t>(pts.size()) - 1;
    Area = 0;
    if (obj.Kind == 3 || obj.Kind == 5) Area = ::Area(pts, n);
    Length = 0;
    for (int32_t k = 2; k <= n; ++k)
        Length += GeoDistanse(pts[static_cast<size_t>(k - 1)].X, pts[static_cast<size_t>(k - 1)].Y,
                              pts[static_cast<size_t>(k)].X, pts[static_cast<size_t>(k)].Y);
}

bool IsElevationCode(int32_t code)
{
    return (code >= 2131 && code <= 2135) || (code >= 2137 && code <= 2139);
}

} // namespace

void MeasureObject(double& Length, double& Area)
{
    if (!CurrentObject) {
        Length = 0;
        Area = 0;
        return;
    }
    Measure(*CurrentObject, ScratchPoints(*CurrentObject), Length, Area);
}

void MeasureObjectGeographic(double& Length, double& Area, unsigned char Kind)
{
    if (!CurrentObject) return;
    TDn pts = ScratchPoints(*CurrentObject);
    if (Kind == 2 && CoordUnits == 1) {
        for (size_t k = 1; k < pts.size(); ++k) {
            double x = 0, y = 0;
            Mblxy(pts[k].X, pts[k].Y, AxialMeridian, x, y);
            pts[k] = TXY{x, y + 500000};
        }
    }
    Measure(*CurrentObject, pts, Length, Area);
}

void ShowObjectInfo()
{
    if (!Form1) return;
    TMainFormBase& form = *Form1;
    form.StatusBar1->SetPanelText(5, "");
    form.StatusBar1->SetPanelText(4, "");
    if (!CurrentObject) return;
    const TObj& obj = *CurrentObject;
    const std::optional<TSemanticsMatch> m = FindSemanticsByCode(form.RichEdit1->Lines, obj.Code);
    if (!m) return;

    form.StatusBar1->SetPanelText(4, m->ShownName + "  " + m->CodeText);
    double length = 0, area = 0;
    if (CoordKind == 1 || (CoordKind == 2 && ActiveOrn.Units == 2)) {
        MeasureObject(length, area);
    } else if (CoordKind == 2 && ActiveOrn.Units == 1) {
        MeasureObjectGeographic(length, area, 2);
    }
    form.MeasuredValue = area;
    const std::string L = FormatFixed(length, 4, 1);
    form.StatusBar1->SetPanelText(5, "Длина= " + L + " м.");
    form.StatusBar1->SetPanelText(3, obj.Label);
    if (form.MeasuredValue > 0) {
        form.MeasuredValue /= 10000;
        form.StatusBar1->SetPanelText(5, "Площадь=" + FormatFixed(form.MeasuredValue, 10, 2) + " га. Периметр=" + L
                                             + " м.");
    }
    form.StatusBar2->SetPanelText(2, "Слой=" + IntToStr(obj.Layer));
    form.StatusBar2->SetPanelText(3, "ID=" + IntToStr(obj.Number));
    form.StatusBar2->SetPanelText(4, "tip=" + IntToStr(obj.Kind) + " |shape=" + IntToStr(obj.Shape)
                                         + " k=" + IntToStr(obj.PointCount));
    std::string chars;
    for (size_t k = 0; k < obj.Chars.size() && k < obj.CharsCount; ++k) chars += obj.Chars[k].Text + " | ";
    form.StatusBar2->SetPanelText(1, chars);
    if (IsElevationCode(obj.Code))
        form.StatusBar1->SetPanelText(3, "Отметка " + FormatFixed(obj.Elevation, 4, 1));
}
