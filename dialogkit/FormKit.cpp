#include "dialogkit/FormKit.h"

#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TTwoChoiceForm::TTwoChoiceForm(QWidget* owner, const TTwoChoiceText& text) : QDialog(owner)
{
    setObjectName(text.Name);
    setWindowTitle(QStr(text.Title));

    QWidget* box = this;
    if (text.Label) MadeLabel = NewLabel(this, "Label1", text.Label);
    if (text.Group) box = MadeGroup = NewGroup(this, "GroupBox1", text.Group);
    RadioButton1 = NewRadio(box, "RadioButton1", text.First, true);
    RadioButton2 = NewRadio(box, "RadioButton2", text.Second);
    if (MadeGroup) {
        auto* group = new QVBoxLayout(MadeGroup);
        group->addWidget(RadioButton1);
        group->addWidget(RadioButton2);
    }
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* layout = new QVBoxLayout(this);
    if (MadeLabel) layout->addWidget(MadeLabel);
    if (MadeGroup) {
        layout->addWidget(MadeGroup);
    } else {
        layout->addWidget(RadioButton1);
        layout->addWidget(RadioButton2);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

bool TTwoChoiceForm::SecondChosen(bool SecondAtStart)
{
    (SecondAtStart ? RadioButton2 : RadioButton1)->setChecked(true);
    if (Ui().ShowModal(*this) != mrOk) return SecondAtStart;
    return !RadioButton1->isChecked();
}

TCornersForm::TCornersForm(QWidget* owner, const char* Name) : QDialog(owner)
{
    setObjectName(Name);
    setWindowTitle(QStr(Name));
}

void TCornersForm::BuildCorners(const std::function<void(size_t, QGroupBox*, QGridLayout*)>& Fill)
{
    static const char* const names[4] = {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"};
    for (size_t k = 0; k < 4; ++k) {
        Groups[k] = NewGroup(this, names[k], "");
        Fill(k, Groups[k], new QGridLayout(Groups[k]));
    }
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // north-west top left, north-east top right, south-east bottom right,
    // south-west bottom left
    auto* corners = new QGridLayout;
    corners->addWidget(Groups[0], 0, 0);
    corners->addWidget(Groups[1], 0, 1);
    corners->addWidget(Groups[2], 1, 1);
    corners->addWidget(Groups[3], 1, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corners);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

void SetCornerRing(TDn& Pts, const std::array<TXY, 4>& corners)
{
    Pts.assign(5, TXY{});
    for (size_t k = 0; k < 4; ++k) Pts[k] = corners[k];
    Pts[4] = Pts[0];
}

std::string EditText(const QLineEdit* edit) { return StdStr(edit->text()); }

bool EditEmpty(const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); }

double DialogNumber(const std::string& text)
{
    double v = 0;
    return TryStrToFloat(text, v) ? v : 0.0;
}

double DialogNumber(const QLineEdit* edit) { return DialogNumber(EditText(edit)); }

const char* const kMapLayers[8] = {
    "Математическая основа и геодезические пункты",
    "Населенные пункты",
    "Пром. сельхоз. и соцкульт. объекты",
    "Дорожная сеть и дорожные сооружения",
    "Гидрография и гидротехнические сооружения",
    "Рельеф суши",
    "Растительный покров и грунты ",
    "Границы и ограждения",
};

std::string FontStyleWord(bool Italic, bool Bold)
{
    if (Bold) return Italic ? "полужирный курсив" : "полужирный";
    return Italic ? "курсив" : "обычный";
}

void MakeToolWindow(QWidget* form) { form->setWindowFlag(Qt::Tool, true); }

TColorShape::TColorShape(QWidget* parent, const char* name, bool round) : QWidget(parent), Round_(round)
{
    setObjectName(name);
    setMinimumSize(16, 16);
}

void TColorShape::SetColor(TColor color)
{
    Color_ = color;
    update();
}

void TColorShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(QColor(GetRValue(Color_), GetGValue(Color_), GetBValue(Color_)));
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (Round_) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(r);
    } else {
        p.drawRect(r);
    }
}

void TColorShape::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnMouseDown) OnMouseDown();
    QWidget::mousePressEvent(event);
}
