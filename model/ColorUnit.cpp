#include "model/ColorUnit.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

int32_t ColorFormCode = 0;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kPenImageWidth = 145;
constexpr int kPenImageHeight = 21;
constexpr int kBrushImageWidth = 65;
constexpr int kBrushImageHeight = 41;

} // namespace

const char* PenStyleName(TPenStyle style)
{
    switch (style) {
    case psSolid: return "Solid";
    case psDash: return "Dash";
    case psDot: return "Dot";
    case psDashDot: return "DashDot";
    case psDashDotDot: return "DashDotDot";
    case psClear: return "Clear";
    default: return "Solid";
    }
}

const char* BrushStyleName(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return "Solid";
    case bsClear: return "Clear";
    case bsHorizontal: return "Horizontal";
    case bsVertical: return "Vertical";
    case bsFDiagonal: return "FDiagonal";
    case bsBDiagonal: return "BDiagonal";
    case bsCross: return "Cross";
    case bsDiagCross: return "DiagCross";
    }
    return "Solid";
}

QIcon PenStyleIcon(TPenStyle style)
{
    TBitmap bmp(32, 12);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clWhite;
    c.Brush.Style = bsClear; // the dashes' gaps stay white
    c.Pen = TPen{clBlack, 1, style, pmCopy};
    c.MoveTo(2, 6);
    c.LineTo(30, 6);
    return QIcon(QPixmap::fromImage(bmp.Image()));
}

QIcon BrushStyleIcon(TBrushStyle style)
{
    TBitmap bmp(20, 16);
    TCanvas& c = bmp.Canvas();
    c.Pen = TPen{clBlack, 1, psSolid, pmCopy};
    c.Brush.Color = clBlack;
    c.Brush.Style = style;
    c.Rectangle(1, 1, 19, 15);
    return QIcon(QPixmap::fromImage(bmp.Image()));
}

void DrawPenSample(TImage& image, TColor color, int32_t width, TPenStyle style)
{
    TCanvas& c = image.Canvas();
    c.Brush = TBrush{clWhite, bsSolid, nullptr};
    c.FillRect(Rect(0, 0, image.PictureWidth(), image.PictureHeight()));
    c.Brush.Style = bsClear;
    c.Pen = TPen{color, width, style, pmCopy};
    c.MoveTo(5, 10);
    c.LineTo(image.PictureWidth() - 5, 10);
    image.Refresh();
}

void DrawBrushSample(TImage& image, TColor color, TBrushStyle style)
{
    TCanvas& c = image.Canvas();
    c.Brush = TBrush{clWhite, bsSolid, nullptr};
    c.FillRect(Rect(0, 0, image.PictureWidth(), image.PictureHeight()));
    c.Pen = TPen{clBlack, 1, psSolid, pmCopy};
    c.Brush = TBrush{color, style, nullptr};
    c.Rectangle(0, 0, image.PictureWidth(), image.PictureHeight());
    image.Refresh();
}

TColorForm::TColorForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ColorForm");
    setWindowTitle(QStringLiteral("Color"));

    SemanticText = new QLabel(this);
    SemanticText->setObjectName("SemanticText");

    PenGroup = new QGroupBox(QStringLiteral("Карандаш"), this);
    PenGroup->setObjectName("PenGroup");
    PenColorButton = new QPushButton(PenGroup);
    PenColorButton->setObjectName("PenColorButton");
    PenColorButton->setToolTip(QStringLiteral("Выбор цвета"));
    PenColorButton->setIcon(BrushStyleIcon(bsSolid));
    PenWidthEdit = new QSpinBox(PenGroup);
    PenWidthEdit->setObjectName("PenWidthEdit");
    PenWidthEdit->setToolTip(QStringLiteral("Толщина линии"));
    PenWidthEdit->setRange(1, 16);
    auto* penStyles = new QHBoxLayout;
    for (size_t i = 0; i < kPenStyleOrder.size(); ++i) {
        const TPenStyle style = kPenStyleOrder[i];
        auto* b = new QPushButton(PenGroup);
        b->setObjectName(Q(std::string("Pen") + PenStyleName(style) + "Button"));
        b->setToolTip(QString::fromLatin1(PenStyleName(style)));
        b->setIcon(PenStyleIcon(style));
        connect(b, &QPushButton::clicked, this, [this, style] { PenStyleClick(style); });
        PenStyleButtons[i] = b;
        penStyles->addWidget(b);
    }
    PenImage = new TImage(PenGroup);
    PenImage->setObjectName("PenImage");
    PenImage->SetPictureSize(kPenImageWidth, kPenImageHeight);
    auto* penLayout = new QGridLayout(PenGroup);
    penLayout->addWidget(PenColorButton, 0, 0);
    penLayout->addWidget(PenWidthEdit, 0, 1);
    penLayout->addLayout(penStyles, 1, 0, 1, 2);
    penLayout->addWidget(PenImage, 2, 0, 1, 2);

    BrushGroup = new QGroupBox(QStringLiteral("Заливка"), this);
    BrushGroup->setObjectName("BrushGroup");
    BrushColorButton = new QPushButton(BrushGroup);
    BrushColorButton->setObjectName("BrushColorButton");
    BrushColorButton->setToolTip(QStringLiteral("Цвет заливки"));
    BrushColorButton->setIcon(BrushStyleIcon(bsSolid));
    BrushPanel = new QWidget(BrushGroup);
    BrushPanel->setObjectName("BrushPanel");
    BrushPanel->setToolTip(QStringLiteral("Стиль заливки"));
    auto* brushStyles = new QGridLayout(BrushPanel);
    for (size_t i = 0; i < kBrushStyleOrder.size(); ++i) {
        const TBrushStyle style = kBrushStyleOrder[i];
        auto* b = new QPushButton(BrushPanel);
        b->setObjectName(Q(std::string("Brush") + BrushStyleName(style) + "Button"));
        b->setIcon(BrushStyleIcon(style));
        connect(b, &QPushButton::clicked, this, [this, style] { BrushStyleClick(style); });
        BrushStyleButtons[i] = b;
        brushStyles->addWidget(b, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
    BrushImage = new TImage(BrushGroup);
    BrushImage->setObjectName("BrushImage");
    BrushImage->SetPictureSize(kBrushImageWidth, kBrushImageHeight);
    auto* brushLayout = new QGridLayout(BrushGroup);
    brushLayout->addWidget(BrushColorButton, 0, 0);
    brushLayout->addWidget(BrushImage, 0, 1);
    brushLayout->addWidget(BrushPanel, 1, 0, 1, 2);

    ApplyGroup = new QGroupBox(QStringLiteral("Принять "), this);
    ApplyGroup->setObjectName("ApplyGroup");
    SelectedRadio = new QRadioButton(QStringLiteral("Для выбранного объекта"), ApplyGroup);
    SelectedRadio->setObjectName("SelectedRadio");
    AllOfCodeRadio = new QRadioButton(QStringLiteral("Для всех объектов данного типа"), ApplyGroup);
    AllOfCodeRadio->setObjectName("AllOfCodeRadio");
    auto* applyLayout = new QVBoxLayout(ApplyGroup);
    applyLayout->addWidget(SelectedRadio);
    applyLayout->addWidget(AllOfCodeRadio);

    SaveButton = new QPushButton(QStringLiteral("Сохранить"), this);
    SaveButton->setObjectName("SaveButton");
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName("CancelButton");

    connect(PenColorButton, &QPushButton::clicked, this, [this] { PenColorClick(); });
    connect(BrushColorButton, &QPushButton::clicked, this, [this] { BrushColorClick(); });
    connect(PenWidthEdit, &QSpinBox::valueChanged, this, [this](int v) { PenWidthChange(v); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SemanticText);
    auto* groups = new QHBoxLayout;
    groups->addWidget(PenGroup);
    groups->addWidget(BrushGroup);
    layout->addLayout(groups);
    layout->addWidget(ApplyGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
}

TColorForm::~TColorForm() = default;

void TColorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TColorForm::FormShow()
{
    if (CurrentObject) {
        PenColor = CurrentObject->PenColor;
        PenWidth = CurrentObject->PenWidth;
        PenStyle = CurrentObject->PenStyle;
        BrushColor = CurrentObject->BrushColor;
        BrushStyle = CurrentObject->BrushStyle;
    }
    {
        // Showing the width is no change of it (a width of 0 stays 0).
        const QSignalBlocker block(PenWidthEdit);
        PenWidthEdit->setValue(PenWidth);
    }
    DrawPen();
    DrawBrush();
}

void TColorForm::DrawPen()
{
    DrawPenSample(*PenImage, PenColor, PenWidth, static_cast<TPenStyle>(PenStyle));
}

void TColorForm::DrawBrush()
{
    DrawBrushSample(*BrushImage, BrushColor, static_cast<TBrushStyle>(BrushStyle));
}

void TColorForm::PenColorClick()
{
    TColor color = CurrentObject ? CurrentObject->PenColor : PenColor;
    if (Ui().ColorDialog(color)) {
        PenColor = color;
        DrawPen();
    }
}

void TColorForm::BrushColorClick()
{
    TColor color = CurrentObject ? CurrentObject->BrushColor : BrushColor;
    if (Ui().ColorDialog(color)) BrushColor = color;
    DrawBrush();
}

void TColorForm::PenWidthChange(int value)
{
    PenWidth = value;
    DrawPen();
}

void TColorForm::PenStyleClick(TPenStyle style)
{
    PenStyle = style;
    PenWidth = PenWidthEdit->value();
    DrawPen();
}

void TColorForm::BrushStyleClick(TBrushStyle style)
{
    BrushStyle = style;
    DrawBrush();
}

void TColorForm::SaveClick()
{
    Changed.clear();
    auto apply = [this](TObj& o) {
        o.PenColor = PenColor;
        o.PenWidth = PenWidth;
        o.PenStyle = PenStyle;
        o.BrushColor = BrushColor;
        o.BrushStyle = BrushStyle;
        Changed.push_back(&o);
    };
    if (SelectedRadio->isChecked()) {
        if (CurrentObject) apply(*CurrentObject);
    } else if (AllOfCodeRadio->isChecked()) {
        for (auto& o : ObjectList)
            if (o->Code == ColorFormCode) apply(*o);
    } else {
        Ui().ShowMessage("Не указано что изменять");
        done(mrCancel);
        return;
    }
    // The choice also becomes the pen and brush of new objects.
    CurrentPenColor = PenColor;
    CurrentPenWidth = PenWidth;
    CurrentPenStyle = PenStyle;
    CurrentBrushColor = BrushColor;
    CurrentBrushStyle = BrushStyle;
    done(mrOk);
}

void TColorForm::CancelClick()
{
    done(mrCancel);
}

int ShowColorForm(QWidget* Owner, const std::string& SemanticName)
{
    if (!CurrentObject) return mrCancel;
    ColorFormCode = CurrentObject->Code;
    TColorForm form(Owner);
    form.SemanticText->setText(QString::fromStdString(SemanticName));
    const int result = Ui().ShowModal(form);
    if (result != mrOk) return result;
    if (Form1) {
        Form1->ModifiedFlags[0] = 1;
        if (Form1->MapCanvas) {
            try {
                for (TObj* o : form.Changed) RedrawObject(*o, *Form1->MapCanvas);
            } catch (const std::exception& e) {
                Ui().ShowMessage(e.what());
            }
        }
        if (Form1->Image) Form1->Image->Refresh();
    }
    return result;
}
