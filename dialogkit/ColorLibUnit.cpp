#include "dialogkit/ColorLibUnit.h"

#include "common/ProgramFolder.h"

#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <string>

const char* const kColorCategoryNames[kColorCategories] = {
    "Гидрография",
    "Рельеф",
    "Кварталы огнестойкие",
    "Кварталы неогнестойкие(1:25000 и мельче)",
    "Кварталы неогнестойкие(1:10000)",
    "Леса и сады",
    "Низкорослые леса, кустарники и пр. растит.",
    "Такыры",
    "Прочие объекты",
};

namespace {

std::string ColorLibFolderOverride;

struct TNamedColor {
    TColor Value;
    const char* Name;
};

constexpr TNamedColor kStandardColors[16] = {
    {clBlack, "clBlack"},   {clMaroon, "clMaroon"}, {clGreen, "clGreen"},     {clOlive, "clOlive"},
    {clNavy, "clNavy"},     {clPurple, "clPurple"}, {clTeal, "clTeal"},       {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"},       {clLime, "clLime"},       {clYellow, "clYellow"},
    {clBlue, "clBlue"},     {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},     {clWhite, "clWhite"},
};

// The pen style buttons in order, and the brush style of each brush button.
const char* const kPenHints[6] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};
constexpr uint8_t kBrushButtonStyles[8] = {bsSolid,     bsHorizontal, bsVertical, bsFDiagonal,
                                           bsBDiagonal, bsCross,      bsDiagCross, bsClear};
const char* const kBrushHints[8] = {"Solid",     "Horizontal", "Vertical",  "FDiagonal",
                                    "BDiagonal", "Cross",      "DiagCross", "Clear"};

constexpr int kPreviewWidth = 120;
constexpr int kPenPreviewHeight = 20;
constexpr int kBrushPreviewHeight = 40;

// A small picture of a pen or brush style for its button.
QPixmap StyleIcon(bool pen, uint8_t style)
{
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    if (pen) {
        static const Qt::PenStyle styles[6] = {Qt::SolidLine,      Qt::DashLine,       Qt::DotLine,
                                               Qt::DashDotLine,    Qt::DashDotDotLine, Qt::NoPen};
        p.setPen(QPen(Qt::black, 1, styles[style]));
        p.drawLine(2, 8, 30, 8);
    } else {
        static const Qt::BrushStyle styles[8] = {Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,
                                                 Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        p.setPen(Qt::black);
        p.setBrush(QBrush(Qt::black, styles[style]));
        p.drawRect(2, 2, 27, 11);
    }
    return pixmap;
}

} // namespace

// The folder of the running program file.
std::string ProgramFileFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : std::string(".");
}

std::string ColorLibFileName()
{
    if (!ColorLibFolderOverride.empty()) return PathJoin(ColorLibFolderOverride, "ColorLib.txt");
    return UserDataFile("ColorLib.txt", ProgramFileFolder());
}

std::string ColorLibFileToRead()
{
    const std::string own = FindFileCaseInsensitive(ColorLibFileName());
    if (!own.empty() || !ColorLibFolderOverride.empty()) return own;
    return FindFileCaseInsensitive(PathJoin(ProgramFileFolder(), "ColorLib.txt"));
}

void SetColorLibFolder(const std::string& Folder) { ColorLibFolderOverride = Folder; }

std::string ColorLibText(TColor c)
{
    for (const auto& n : kStandardColors)
        if (n.Value == c) return n.Name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
    return buf;
}

void LoadColorLib(std::array<TColor, kColorLibLines>& Colors)
{
    const std::string path = ColorLibFileToRead();
    if (path.empty()) return;
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    std::string error;
    for (size_t i = 0; i < Colors.size(); ++i) {
        if (i >= lines.size()) {
            if (error.empty())
                error = "Ошибка в библиотеке цветов " + path + ": в файле " + IntToStr(static_cast<int64_t>(lines.size()))
                        + " строк вместо " + IntToStr(kColorLibLines) + ".";
            break;
        }
        TColor c = 0;
        if (TryStringToColor(lines[i], c)) {
            Colors[i] = c;
        } else if (error.empty()) {
            error = "Ошибка в библиотеке цветов " + path + ": строка " + IntToStr(static_cast<int64_t>(i) + 1) + " \""
                    + lines[i] + "\" не является цветом.";
        }
    }
    if (!error.empty()) Ui().ShowMessage(error);
}

void DrawPenPreview(TCanvas& Canvas, int Width, TColor Color, uint8_t Style, int32_t PenWidth)
{
    Canvas.Pen.Color = Color;
    Canvas.Pen.Style = Style <= psClear ? static_cast<TPenStyle>(Style) : psSolid;
    Canvas.Pen.Width = PenWidth;
    Canvas.Pen.Mode = pmCopy;
    Canvas.MoveTo(5, 10);
    Canvas.LineTo(Width - 5, 10);
}

void DrawBrushPreview(TCanvas& Canvas, int Width, int Height, TColor Color, uint8_t Style)
{
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Brush.Color = Color;
    Canvas.Brush.Style = Style <= bsDiagCross ? static_cast<TBrushStyle>(Style) : bsSolid;
    Canvas.Rectangle(0, 0, Width, Height);
}

TColorLibFrm::TColorLibFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ColorLibFrm");
    setWindowTitle(QStr("Библиотека цветов"));

    GroupBox2 = NewGroup(this, "GroupBox2", "Карандаш");
    auto* pen = new QGridLayout(GroupBox2);
    for (size_t i = 0; i < PenStyleButtons.size(); ++i) {
        QPushButton* b = NewButton(GroupBox2, ("SpeedButton" + std::to_string(i + 1)).c_str(), "");
        b->setToolTip(kPenHints[i]);
        b->setIcon(StyleIcon(true, static_cast<uint8_t>(i)));
        PenStyleButtons[i] = b;
        pen->addWidget(b, 0, static_cast<int>(i));
        connect(b, &QPushButton::clicked, this, [this, i] {
            PenStyle = static_cast<uint8_t>(i);
            PenWidth = SpinEdit1->value();
            RedrawPen();
        });
    }
    SpinEdit1 = new QSpinBox(GroupBox2);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(1, 99);
    SpinEdit1->setValue(1);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int value) {
        PenWidth = value;
        RedrawPen();
    });
    Image1 = new TImage(GroupBox2);
    Image1->setObjectName("Image1");
    Image1->SetPictureSize(kPreviewWidth, kPenPreviewHeight);
    pen->addWidget(SpinEdit1, 1, 0, 1, 2);
    pen->addWidget(Image1, 1, 2, 1, 4);

    GroupBox3 = NewGroup(this, "GroupBox3", "Заливка");
    auto* brush = new QGridLayout(GroupBox3);
    for (size_t i = 0; i < BrushStyleButtons.size(); ++i) {
        QPushButton* b = NewButton(GroupBox3, ("SpeedButton" + std::to_string(i + 7)).c_str(), "");
        b->setToolTip(kBrushHints[i]);
        b->setIcon(StyleIcon(false, kBrushButtonStyles[i]));
        BrushStyleButtons[i] = b;
        brush->addWidget(b, 0, static_cast<int>(i));
        const uint8_t style = kBrushButtonStyles[i];
        connect(b, &QPushButton::clicked, this, [this, style] {
            BrushStyle = style;
            if (style == bsClear) BrushColor = clWhite;
            RedrawBrush();
        });
    }
    Image2 = new TImage(GroupBox3);
    Image2->setObjectName("Image2");
    Image2->SetPictureSize(kPreviewWidth, kBrushPreviewHeight);
    brush->addWidget(Image2, 1, 0, 1, 8);

    auto* table = new QGridLayout;
    for (size_t k = 0; k < static_cast<size_t>(kColorCategories); ++k) {
        const int row = static_cast<int>(k);
        ContourShapes[k] = new TColorShape(this, ("ContourShape" + std::to_string(k + 1)).c_str());
        Labels[k] = NewLabel(this, ("Label" + std::to_string(k + 1)).c_str(), kColorCategoryNames[k]);
        FillShapes[k] = new TColorShape(this, ("FillShape" + std::to_string(k + 1)).c_str());
        table->addWidget(ContourShapes[k], row, 0);
        table->addWidget(Labels[k], row, 1);
        table->addWidget(FillShapes[k], row, 2);
        TColorShape* contour = ContourShapes[k];
        TColorShape* fill = FillShapes[k];
        contour->OnMouseDown = [this, contour] {
            PenColor = contour->Color();
            RedrawPen();
        };
        fill->OnMouseDown = [this, fill] {
            BrushColor = fill->Color();
            RedrawBrush();
        };
    }

    GroupBox1 = NewGroup(this, "GroupBox1", "Принять");
    RadioButton1 = NewRadio(GroupBox1, "RadioButton1", "Для выбранного объекта");
    RadioButton2 = NewRadio(GroupBox1, "RadioButton2", "Для всех объектов данного типа");
    auto* scope = new QVBoxLayout(GroupBox1);
    scope->addWidget(RadioButton1);
    scope->addWidget(RadioButton2);

    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(GroupBox2);
    tools->addWidget(GroupBox3);
    layout->addLayout(tools);
    layout->addLayout(table);
    layout->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

void TColorLibFrm::LoadLibrary()
{
    std::array<TColor, kColorLibLines> colors;
    colors.fill(clWhite);
    LoadColorLib(colors);
    for (size_t k = 0; k < static_cast<size_t>(kColorCategories); ++k) {
        ContourShapes[k]->SetColor(colors[2 * k]);
        FillShapes[k]->SetColor(colors[2 * k + 1]);
    }
}

void TColorLibFrm::RedrawPen()
{
    TCanvas& c = Image1->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, Image1->PictureWidth(), Image1->PictureHeight()));
    DrawPenPreview(c, Image1->PictureWidth(), PenColor, PenStyle, PenWidth);
    Image1->Refresh();
}

void TColorLibFrm::RedrawBrush()
{
    TCanvas& c = Image2->Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, Image2->PictureWidth(), Image2->PictureHeight()));
    DrawBrushPreview(c, Image2->PictureWidth(), Image2->PictureHeight(), BrushColor, BrushStyle);
    Image2->Refresh();
}

void TColorLibFrm::OkClick()
{
    if (!RadioButton1->isChecked() && !RadioButton2->isChecked()) {
        Ui().ShowMessage("Не указали что изменять");
        Ok = 0;
    } else {
        ForSelected = RadioButton1->isChecked() ? 1 : 0;
        ForAllOfType = RadioButton2->isChecked() ? 1 : 0;
        Ok = 1;
    }
    done(mrOk);
}

void ShowColLibFrm(QWidget* Owner, TColor& PenColor, TColor& BrushColor, uint8_t& PenStyle, uint8_t& BrushStyle,
                   int32_t& PenWidth, uint8_t& Ok, uint8_t& ForSelected, uint8_t& ForAllOfType)
{
    Ok = 0;
    ForSelected = 0;
    ForAllOfType = 0;
    TColorLibFrm form(Owner);
    form.PenColor = PenColor;
    form.BrushColor = BrushColor;
    form.PenStyle = PenStyle;
    form.BrushStyle = BrushStyle;
    form.PenWidth = PenWidth;
    {
        // the spin edit shows the width passed in without choosing it
        const QSignalBlocker block(form.SpinEdit1);
        form.SpinEdit1->setValue(std::clamp(PenWidth, 1, 99));
    }
    form.LoadLibrary();
    form.RedrawPen();
    form.RedrawBrush();
    if (Ui().ShowModal(form) != mrOk) return;
    PenColor = form.PenColor;
    BrushColor = form.BrushColor;
    PenStyle = form.PenStyle;
    BrushStyle = form.BrushStyle;
    PenWidth = form.PenWidth;
    Ok = form.Ok;
    ForSelected = form.ForSelected;
    ForAllOfType = form.ForAllOfType;
}
