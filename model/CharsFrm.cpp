#include "model/CharsFrm.h"

#include "common/DVarGlob.h"
#include "model/CharsUnit.h"
#include "platform/Graphics.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

const char* const kAnchorHint = "Точка привязки";

// The sample pictures: one size for all, the layout drawn in Arial of this
// size (also the layout's working size in pixels) about SampleAnchor.
constexpr int kSampleWidth = 168;
constexpr int kSampleHeight = 40;
constexpr int kSampleFontSize = 8;
// The panels below their samples: the boxes of the values.
constexpr int kPanelWidth = 176;
constexpr int kBoxesTop = kSampleHeight + 8;
constexpr int kPanelHeight = kBoxesTop + 50;
constexpr int kBoxHeight = 20;
constexpr int kNarrowBox = 34;

// The sample of a layout is drawn on the screen's rules; for that moment the
// view is the picture itself (one pixel a map unit, origin at its top-left
// corner, no raster under it), and afterwards it is the map's again.
class TSampleView {
public:
    TSampleView()
        : XTop_(ViewXTop), YLeft_(ViewYLeft), Scale_(ViewScale), Vectorizer_(VectorizerMode)
    {
        ViewXTop = 0;
        ViewYLeft = 0;
        ViewScale = 1;
        VectorizerMode = 0;
    }
    ~TSampleView()
    {
        ViewXTop = XTop_;
        ViewYLeft = YLeft_;
        ViewScale = Scale_;
        VectorizerMode = Vectorizer_;
    }
    TSampleView(const TSampleView&) = delete;
    TSampleView& operator=(const TSampleView&) = delete;

    // The map point that this view puts on the picture's pixel (x, y).
    static TXY At(int x, int y) { return TXY{-static_cast<double>(y), static_cast<double>(x)}; }

private:
    double XTop_;
    double YLeft_;
    long double Scale_;
    uint8_t Vectorizer_;
};

void DrawAnchorPoint(TCanvas& canvas, int x, int y)
{
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Mode = pmCopy;
    canvas.Brush.Color = clRed;
    canvas.Brush.Style = bsSolid;
    canvas.Ellipse(x - 3, y - 3, x + 4, y + 4);
}

// The red point beside the boxes: a small picture with its hint.
QPixmap AnchorPixmap()
{
    TBitmap bitmap(9, 9);
    DrawAnchorPoint(bitmap.Canvas(), 4, 4);
    return QPixmap::fromImage(bitmap.Image());
}

std::string Quoted(const std::string& s) { return "«" + s + "»"; }

} // namespace

const std::vector<int>& TCharsForm::LayoutEdits(int Layout)
{
    static const std::vector<std::vector<int>> edits{
        {},
        {1},
        {2, 3},
        {4},
        {5, 6},
        {7, 8, 9, 10, 11},
        {16, 17, 15, 13, 14, 12},
    };
    return edits[Layout >= 1 && Layout <= 6 ? static_cast<size_t>(Layout) : 0];
}

int TCharsForm::EditLayout(int EditNumber)
{
    for (int layout = 1; layout <= 6; ++layout)
        for (int e : LayoutEdits(layout))
            if (e == EditNumber) return layout;
    return 0;
}

TPoint TCharsForm::SampleAnchor(int Layout)
{
    // Room to the left for the values drawn left of the anchor.
    static const int x[7] = {0, 12, 32, 16, 12, 28, 64};
    return TPoint{x[Layout >= 1 && Layout <= 6 ? Layout : 0], 22};
}

TCharsForm::TCharsForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CharsForm"));
    setWindowTitle(Q("Характеристика объекта"));

    LayoutGroup_ = new QButtonGroup(this);
    LayoutGroup_->setExclusive(true);
    OrientationGroup_ = new QButtonGroup(this);
    OrientationGroup_->setExclusive(true);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    const QPixmap anchor = AnchorPixmap();

    std::array<QRadioButton*, 6> layoutButtons{};
    for (int k = 1; k <= 6; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(k));
        LayoutGroup_->addButton(button, k);
        layoutButtons[i] = button;

        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(k));
        panel->setFrameShape(QFrame::Box);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAutoFillBackground(true);
        panel->setPalette(white);
        panel->setFixedSize(kPanelWidth, kPanelHeight);
        Panels[i] = panel;

        auto* image = new TImage(panel);
        image->setObjectName(QStringLiteral("Image%1").arg(k));
        image->move(4, 4);
        image->OnMouseDown = [this, k](TMouseButton, TShiftState, int, int) { LayoutButton(k)->setChecked(true); };
        Images[i] = image;

        auto* shape = new QLabel(panel);
        shape->setObjectName(QStringLiteral("Shape%1").arg(k));
        shape->setPixmap(anchor);
        shape->setToolTip(Q(kAnchorHint));
        shape->setFixedSize(anchor.size());
        Shapes[i] = shape;
    }
    RadioButton1 = layoutButtons[0];
    RadioButton2 = layoutButtons[1];
    RadioButton3 = layoutButtons[2];
    RadioButton4 = layoutButtons[3];
    RadioButton5 = layoutButtons[4];
    RadioButton6 = layoutButtons[5];

    // The frame and the fraction lines, made before the boxes so that the
    // boxes lie over them.
    auto line = [](QFrame* panel, const char* name, int x, int y, int width) {
        auto* l = new QFrame(panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(1);
        l->setGeometry(x, y, width, 3);
        return l;
    };
    Shape7 = new QFrame(Panels[2]);
    Shape7->setObjectName(QStringLiteral("Shape7"));
    Shape7->setFrameShape(QFrame::Box);
    Shape7->setFrameShadow(QFrame::Plain);
    Shape7->setLineWidth(1);
    Shape7->setGeometry(12, kBoxesTop + 6, 82, kBoxHeight + 10);
    Shape8 = line(Panels[4], "Shape8", 95, kBoxesTop + kBoxHeight + 1, kNarrowBox);
    Shape9 = line(Panels[5], "Shape9", 43, kBoxesTop + kBoxHeight + 1, kNarrowBox);

    // The boxes, placed as the values are drawn: (edit, x, row, width) with
    // row 0 upper, 1 middle, 2 lower.
    struct TPlace {
        int Edit, X, Row, Width;
    };
    static const TPlace places[] = {
        {1, 22, 1, 70},
        {2, 8, 1, 50}, {3, 76, 1, 50},
        {4, 28, 1, 62},
        {5, 22, 0, 70}, {6, 22, 2, 70},
        {7, 4, 1, kNarrowBox}, {8, 57, 1, kNarrowBox}, {9, 95, 0, kNarrowBox}, {10, 95, 2, kNarrowBox},
        {11, 133, 1, kNarrowBox},
        {12, 4, 1, kNarrowBox}, {13, 43, 0, kNarrowBox}, {14, 43, 2, kNarrowBox}, {15, 82, 1, kNarrowBox},
        {16, 135, 0, kNarrowBox}, {17, 135, 2, kNarrowBox},
    };
    const int rowTop[3] = {kBoxesTop, kBoxesTop + 11, kBoxesTop + kBoxHeight + 4};
    for (const TPlace& p : places) {
        const int layout = EditLayout(p.Edit);
        auto* edit = new QLineEdit(Panels[static_cast<size_t>(layout - 1)]);
        edit->setObjectName(QStringLiteral("Edit%1").arg(p.Edit));
        edit->setGeometry(p.X, rowTop[p.Row], p.Width, kBoxHeight);
        edit->setProperty("editNumber", p.Edit);
        edit->installEventFilter(this);
        const int number = p.Edit;
        connect(edit, &QLineEdit::textEdited, this, [this, number](const QString&) { EditMouseDown(number); });
        Edits[static_cast<size_t>(p.Edit)] = edit;
    }
    // The red points beside the boxes, where the anchor lies.
    const TPoint shapeAt[6] = {{9, 0}, {63, 0}, {16, 0}, {9, 0}, {45, 0}, {122, 0}};
    for (size_t i = 0; i < 6; ++i) {
        const int y = (i == 0 || i == 1 || i == 2) ? rowTop[1] + 5 : kBoxesTop + kBoxHeight - 2;
        Shapes[i]->move(shapeAt[i].x, y);
        Shapes[i]->raise();
    }

    // The orientation group.
    GroupBox1 = new QFrame(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFrameShape(QFrame::StyledPanel);
    StaticText1 = new QLabel(Q("Ориентировка"), GroupBox1);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    RadioButton7 = new QRadioButton(Q("Стандартная"), GroupBox1);
    RadioButton7->setObjectName(QStringLiteral("RadioButton7"));
    RadioButton8 = new QRadioButton(Q("Произвольная"), GroupBox1);
    RadioButton8->setObjectName(QStringLiteral("RadioButton8"));
    OrientationGroup_->addButton(RadioButton7, 1);
    OrientationGroup_->addButton(RadioButton8, 2);
    auto* orientation = new QVBoxLayout(GroupBox1);
    orientation->addWidget(StaticText1);
    orientation->addWidget(RadioButton7);
    orientation->addWidget(RadioButton8);

    OkBtn = new QPushButton(Q("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CloseBtn = new QPushButton(Q("Cancel"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });

    auto* samples = new QGridLayout;
    for (int k = 1; k <= 6; ++k) {
        const int row = (k - 1) / 3, column = ((k - 1) % 3) * 2;
        samples->addWidget(layoutButtons[static_cast<size_t>(k - 1)], row, column, Qt::AlignTop);
        samples->addWidget(Panels[static_cast<size_t>(k - 1)], row, column + 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox1);
    bottom->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CloseBtn);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(samples);
    layout->addLayout(bottom);

    RadioButton1->setChecked(true);
    RadioButton7->setChecked(true);
    for (int k = 1; k <= 6; ++k) DrawSample(k);
}

TCharsForm::~TCharsForm() = default;

QRadioButton* TCharsForm::LayoutButton(int Layout) const
{
    return static_cast<QRadioButton*>(LayoutGroup_->button(Layout));
}

void TCharsForm::DrawSample(int Layout)
{
    TImage& image = *Images[static_cast<size_t>(Layout - 1)];
    image.SetPictureSize(kSampleWidth, kSampleHeight);
    TCanvas& canvas = image.Canvas();

    // Each value shown by its stored position: "11" for the first, "22" for
    // the second ... (two characters, so that the fraction lines have length).
    TChars sample;
    sample.Type = static_cast<uint8_t>(Layout);
    sample.Orientation = 1;
    sample.FontName = "Arial";
    sample.Size = kSampleFontSize;
    sample.Color = clBlack;
    const size_t count = LayoutEdits(Layout).size();
    for (size_t v = 1; v <= count; ++v) sample.Text += std::string(2, static_cast<char>('0' + v)) + ";";
    const TPoint a = SampleAnchor(Layout);
    const int length = static_cast<int>(Cp1251Length(sample.Text));
    // the anchor first, so that the values are written over it
    DrawAnchorPoint(canvas, a.x, a.y);
    {
        TSampleView view;
        sample.Anchor1 = TSampleView::At(a.x, a.y);
        sample.Anchor2 = TSampleView::At(a.x + kSampleFontSize * length, a.y);
        canvas.Pen.Color = clBlack;
        canvas.Pen.Width = 1;
        canvas.Brush.Style = bsClear;
        DrawChars(sample, canvas, 0);
    }
    image.Refresh();
}

int TCharsForm::CheckedLayout() const
{
    const int id = LayoutGroup_->checkedId();
    return id >= 1 && id <= 6 ? id : 1;
}

std::string TCharsForm::ComposedText() const
{
    std::string text;
    for (int e : LayoutEdits(CheckedLayout())) text += Edits[static_cast<size_t>(e)]->text().toStdString() + ";";
    return text;
}

void TCharsForm::Pokaz(const TChars& Chars)
{
    const std::vector<std::string> values = CharsValues(Chars.Text);
    size_t shown = 0; // values put in boxes
    if (Chars.Type >= 1 && Chars.Type <= 6) {
        const std::vector<int>& edits = LayoutEdits(Chars.Type);
        for (size_t i = 0; i < edits.size(); ++i)
            Edits[static_cast<size_t>(edits[i])]->setText(
                i < values.size() ? QString::fromStdString(values[i]) : QString());
        shown = std::min(edits.size(), values.size());
        LayoutButton(Chars.Type)->setChecked(true);
    }
    if (Chars.Orientation == 2)
        RadioButton8->setChecked(true);
    else
        RadioButton7->setChecked(true);

    // What no box shows: the values past the layout's and a last piece
    // without its ";". OK would store the boxes only.
    size_t start = 0;
    for (size_t i = 0; i < shown; ++i) start = Chars.Text.find(';', start) + 1;
    const std::string hidden = Chars.Text.substr(start);
    if (!hidden.empty())
        Ui().ShowMessage("Часть текста характеристики не показана в полях и после OK не сохранится: " +
                         Quoted(hidden) + ".");
}

void TCharsForm::OkBtnClick()
{
    CharsTextLength = 0;
    if (!CurrentChars) {
        done(mrCancel);
        return;
    }
    const int layout = CheckedLayout();
    for (int e : LayoutEdits(layout)) {
        QLineEdit* edit = Edits[static_cast<size_t>(e)];
        const std::string value = edit->text().toStdString();
        std::string problem;
        bool lossless = true;
        Utf8ToCp1251(value, &lossless);
        if (value.find(';') != std::string::npos)
            problem = "В значении " + Quoted(value) +
                      " есть знак «;», а он разделяет значения характеристики. Уберите его.";
        else if (!lossless)
            problem = "В значении " + Quoted(value) +
                      " есть знаки, которых нет в кодировке Windows-1251: в файле карты они пропадут. Замените их.";
        if (!problem.empty()) {
            Ui().ShowMessage(problem);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    const std::string text = ComposedText();
    const size_t length = Cp1251Length(text);
    if (length > kCharsTextMax) {
        Ui().ShowMessage("Текст характеристики со знаками «;» занимает " + std::to_string(length) +
                         " знаков, а в файле карты помещается " + std::to_string(kCharsTextMax) +
                         ". Сократите значения.");
        return;
    }
    CurrentChars->Type = static_cast<uint8_t>(layout);
    CurrentChars->Text = text;
    CurrentChars->Orientation = RadioButton8->isChecked() ? 2 : 1;
    CharsTextLength = static_cast<int32_t>(length);
    done(mrOk);
}

void TCharsForm::CloseBtnClick()
{
    CharsTextLength = 0;
    QDialog::done(mrCancel);
}

void TCharsForm::reject()
{
    CloseBtnClick();
}

void TCharsForm::EditMouseDown(int EditNumber)
{
    const int layout = EditLayout(EditNumber);
    if (layout != 0) LayoutButton(layout)->setChecked(true);
}

bool TCharsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const QVariant number = watched->property("editNumber");
        if (number.isValid()) EditMouseDown(number.toInt());
    }
    return QDialog::eventFilter(watched, event);
}

void TCharsForm::showEvent(QShowEvent* event)
{
    // Until OK stores the characteristic, the editor has stored nothing.
    CharsTextLength = 0;
    QDialog::showEvent(event);
}

int ShowCharsForm(QWidget* Owner, const TChars* Chars)
{
    TCharsForm form(Owner);
    if (Chars) form.Pokaz(*Chars);
    return Ui().ShowModal(form);
}
