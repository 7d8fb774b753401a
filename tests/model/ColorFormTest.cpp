// The pen and brush dialog: the working pen and brush start from the current
// object and go to it, or to every object of its code, on "Сохранить"; the
// current drawing settings take them only then.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "model/ColorUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>

namespace {

template <class T> T* Child(QWidget& form, const char* name)
{
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Click(QWidget& form, const char* name)
{
    if (auto* b = Child<QPushButton>(form, name)) b->click();
}

void Check(QWidget& form, const char* name)
{
    if (auto* r = Child<QRadioButton>(form, name)) r->setChecked(true);
}

struct TPenBrush {
    TColor PenColor;
    int32_t PenWidth;
    uint8_t PenStyle;
    TColor BrushColor;
    uint8_t BrushStyle;
    friend bool operator==(const TPenBrush&, const TPenBrush&) = default;
};

TPenBrush Of(const TObj& o) { return {o.PenColor, o.PenWidth, o.PenStyle, o.BrushColor, o.BrushStyle}; }
TPenBrush Settings()
{
    return {CurrentPenColor, CurrentPenWidth, CurrentPenStyle, CurrentBrushColor, CurrentBrushStyle};
}

class ColorFormTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        CurrentPenColor = clGreen;
        CurrentPenWidth = 4;
        CurrentPenStyle = psDot;
        CurrentBrushColor = clYellow;
        CurrentBrushStyle = bsCross;
        DrawObjectHook = [this](TObj& o, TCanvas&, uint8_t) { Drawn.push_back(&o); };
    }
    TObj& Add(int32_t code, TPenBrush pb)
    {
        auto o = std::make_unique<TObj>();
        o->Code = code;
        o->Kind = 3;
        o->PenColor = pb.PenColor;
        o->PenWidth = pb.PenWidth;
        o->PenStyle = pb.PenStyle;
        o->BrushColor = pb.BrushColor;
        o->BrushStyle = pb.BrushStyle;
        o->SetPoints({{0, 0}, {0, 1}, {1, 1}, {0, 0}});
        return *AppendObject(std::move(o));
    }
    // The form through the command's helper; the body works on it and
    // returns what its buttons made of it.
    int Run(const std::function<void(TColorForm&)>& body)
    {
        Ui.ExpectModal([&](QDialog& f) {
            auto* form = dynamic_cast<TColorForm*>(&f);
            EXPECT_NE(form, nullptr);
            if (form) body(*form);
            return f.result();
        }, "ColorForm");
        const int r = ShowColorForm(nullptr, "Лес");
        EXPECT_TRUE(Ui.AllAnswered());
        return r;
    }

    TMainFormBase Form;
    std::vector<TObj*> Drawn;
    const TPenBrush Red{clRed, 2, psDash, clBlue, bsSolid};
    const TPenBrush Gray{clGray, 1, psSolid, clWhite, bsClear};
};

TEST_F(ColorFormTest, ShowsThePenAndBrushOfTheCurrentObject)
{
    CurrentObject = &Add(7010, {clRed, 3, psDashDot, clBlue, bsFDiagonal});
    Run([&](TColorForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Color");
        EXPECT_EQ(Child<QLabel>(f, "SemanticText")->text().toStdString(), "Лес");
        EXPECT_EQ((TPenBrush{f.PenColor, f.PenWidth, f.PenStyle, f.BrushColor, f.BrushStyle}),
                  (TPenBrush{clRed, 3, psDashDot, clBlue, bsFDiagonal}));
        EXPECT_EQ(Child<QSpinBox>(f, "PenWidthEdit")->value(), 3);
        EXPECT_FALSE(Child<QRadioButton>(f, "SelectedRadio")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(f, "AllOfCodeRadio")->isChecked());
        EXPECT_EQ(Child<QPushButton>(f, "PenDashButton")->toolTip().toStdString(), "Dash");
        // the previews: a line at y = 10 in the pen, a rectangle in the brush
        EXPECT_EQ(f.PenImage->Canvas().GetPixel(7, 10), clRed);
        EXPECT_EQ(f.BrushImage->Canvas().GetPixel(0, 0), clBlack);
        Click(f, "CancelButton");
    });
    EXPECT_EQ(ColorFormCode, 7010);
}

TEST_F(ColorFormTest, CancelChangesNeitherObjectsNorSettings)
{
    CurrentObject = &Add(7010, Red);
    const int r = Run([&](TColorForm& f) {
        Ui.ExpectColor(clLime);
        Child<QSpinBox>(f, "PenWidthEdit")->setValue(9);
        Click(f, "PenColorButton");
        Click(f, "BrushDiagCrossButton");
        Check(f, "SelectedRadio");
        Click(f, "CancelButton");
    });
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(Of(*CurrentObject), Red);
    EXPECT_EQ(Settings(), (TPenBrush{clGreen, 4, psDot, clYellow, bsCross}));
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
    EXPECT_TRUE(Drawn.empty());
}

TEST_F(ColorFormTest, ForTheSelectedObjectOnlyThatObjectChanges)
{
    TObj& other = Add(7010, Red);
    CurrentObject = &Add(7010, Red);
    const int r = Run([&](TColorForm& f) {
        Ui.ExpectColor(clLime);
        Ui.ExpectColor(clNavy);
        Child<QSpinBox>(f, "PenWidthEdit")->setValue(5);
        Click(f, "PenDotButton");
        Click(f, "PenColorButton");
        Click(f, "BrushCrossButton");
        Click(f, "BrushColorButton");
        Check(f, "SelectedRadio");
        Click(f, "SaveButton");
    });
    const TPenBrush chosen{clLime, 5, psDot, clNavy, bsCross};
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(Of(*CurrentObject), chosen);
    EXPECT_EQ(Of(other), Red);
    // new objects take the choice too
    EXPECT_EQ(Settings(), chosen);
    EXPECT_EQ(Form.ModifiedFlags[0], 1);
    EXPECT_EQ(Drawn, (std::vector<TObj*>{CurrentObject}));
}

TEST_F(ColorFormTest, ForAllOfTheCodeEveryObjectOfItChangesTheCurrentOneToo)
{
    TObj& a = Add(7010, Red);
    TObj& b = Add(7020, Gray);
    TObj& c = Add(7010, Gray);
    CurrentObject = &a;
    Run([&](TColorForm& f) {
        Click(f, "PenClearButton");
        Click(f, "BrushHorizontalButton");
        Check(f, "AllOfCodeRadio");
        Click(f, "SaveButton");
    });
    const TPenBrush chosen{clRed, 2, psClear, clBlue, bsHorizontal};
    EXPECT_EQ(Of(a), chosen);
    EXPECT_EQ(Of(c), chosen);
    EXPECT_EQ(Of(b), Gray);
    EXPECT_EQ(Drawn, (std::vector<TObj*>{&a, &c}));
}

TEST_F(ColorFormTest, TheClearBrushKeepsTheBrushColour)
{
    CurrentObject = &Add(7010, Red);
    Run([&](TColorForm& f) {
        Click(f, "BrushClearButton");
        Check(f, "SelectedRadio");
        Click(f, "SaveButton");
    });
    EXPECT_EQ(CurrentObject->BrushStyle, bsClear);
    EXPECT_EQ(CurrentObject->BrushColor, clBlue);
}

TEST_F(ColorFormTest, ACancelledColourDialogKeepsTheWorkingColour)
{
    CurrentObject = &Add(7010, Red);
    Run([&](TColorForm& f) {
        Ui.ExpectColor(std::nullopt);
        Ui.ExpectColor(std::nullopt);
        Click(f, "PenColorButton");
        Click(f, "BrushColorButton");
        EXPECT_EQ(f.PenColor, clRed);
        EXPECT_EQ(f.BrushColor, clBlue);
        Check(f, "SelectedRadio");
        Click(f, "SaveButton");
    });
    EXPECT_EQ(Of(*CurrentObject), Red);
}

TEST_F(ColorFormTest, SaveWithoutAChoiceSaysSoAndChangesNothing)
{
    CurrentObject = &Add(7010, Red);
    const int r = Run([&](TColorForm& f) {
        Ui.ExpectMessage("Не указано что изменять");
        Click(f, "PenDashDotDotButton");
        Click(f, "SaveButton");
    });
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(Of(*CurrentObject), Red);
    EXPECT_EQ(Settings(), (TPenBrush{clGreen, 4, psDot, clYellow, bsCross}));
    EXPECT_EQ(Form.ModifiedFlags[0], 0);
    EXPECT_TRUE(Drawn.empty());
}

TEST_F(ColorFormTest, AWidthOfZeroIsKeptUnlessChanged)
{
    CurrentObject = &Add(7010, {clRed, 0, psSolid, clBlue, bsSolid});
    Run([&](TColorForm& f) {
        EXPECT_EQ(f.PenWidth, 0);
        Check(f, "SelectedRadio");
        Click(f, "SaveButton");
    });
    EXPECT_EQ(CurrentObject->PenWidth, 0);
}

TEST_F(ColorFormTest, WithoutACurrentObjectNothingIsShown)
{
    Add(7010, Red);
    CurrentObject = nullptr;
    EXPECT_EQ(ShowColorForm(nullptr, "Лес"), mrCancel);
    EXPECT_TRUE(Ui.Prompts.empty());
}

} // namespace
