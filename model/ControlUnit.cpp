#include "model/ControlUnit.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "model/ObjInfoUnit.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/RtfList.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <stdexcept>

const TControlGroup kControlGroups[8] = {
    {"Рельеф", 5},
    {"Матем. основа,геопункты", 0},
    {"Населенные пункты", 1},
    {"Пром.сельхоз.соцкульт.", 2},
    {"Дороги и сооружения", 3},
    {"Гидрография", 4},
    {"Растительность и грунты", 6},
    {"Границы и ограждения", 7},
};

QPointer<TControlForm> ControlForm;

namespace {

struct TCodeRange {
    int32_t From, To;
};

constexpr TCodeRange kCharsCodes[] = {
    {2, 2}, {10, 12}, {20, 21}, {32, 32}, {50, 50}, {60, 60}, {94, 94}, {101, 101}, {130, 130}, {211, 213},
    {321, 322}, {390, 394}, {401, 401}, {410, 410}, {421, 421}, {431, 431}, {460, 460}, {500, 500}, {511, 511},
    {520, 520}, {530, 530}, {540, 541}, {560, 560}, {581, 582}, {584, 584}, {590, 591}, {601, 601}, {621, 621},
    {630, 630}, {650, 651}, {670, 670}, {712, 712}, {735, 735}, {790, 790}, {811, 815}, {820, 822}, {830, 830},
    {850, 850}, {960, 961}, {971, 972}, {981, 982}, {990, 990}, {1041, 1041}, {1050, 1050}, {1070, 1071},
    {1080, 1080}, {1160, 1160}, {1310, 1310}, {1340, 1341}, {1371, 1372}, {1390, 1390}, {1392, 1392},
    {1410, 1410}, {1420, 1420}, {1430, 1432}, {1440, 1440}, {1442, 1442}, {1480, 1480}, {1530, 1531},
    {1540, 1540}, {1550, 1550}, {1570, 1570}, {1640, 1640}, {1650, 1650}, {1670, 1672}, {1680, 1680},
    {1690, 1690}, {1700, 1700}, {1720, 1720}, {1790, 1790}, {1800, 1800}, {1810, 1810}, {1820, 1820},
    {1830, 1830}, {1850, 1850}, {1852, 1852}, {1860, 1860}, {1870, 1870}, {1900, 1900}, {1920, 1920},
    {1932, 1932}, {1950, 1950}, {1962, 1962}, {2010, 2010}, {2040, 2042}, {2190, 2190}, {2200, 2200},
    {2211, 2211}, {2221, 2222}, {2240, 2240}, {2250, 2250}, {2262, 2262}, {2270, 2270}, {2297, 2297},
    {2300, 2300}, {2310, 2310}, {2361, 2361}, {2370, 2371}, {2401, 2404}, {2410, 2410}, {2430, 2430},
    {2440, 2442}, {2510, 2518}, {2520, 2520}, {2560, 2560}, {2650, 2650}, {2710, 2710}, {2790, 2790},
    {3170, 3171}, {3174, 3174}, {3180, 3180}, {3190, 3190}, {3200, 3200}, {3210, 3210}, {3220, 3220},
    {3250, 3250},
};

constexpr TCodeRange kLineAreaCodes[] = {
    {140, 140}, {150, 150}, {160, 161}, {220, 220}, {760, 760}, {770, 770}, {790, 790}, {792, 792},
    {811, 815}, {820, 829}, {840, 840}, {860, 860}, {870, 870}, {880, 880}, {890, 890}, {901, 905},
    {920, 920}, {930, 930}, {940, 940}, {952, 952}, {990, 990}, {1000, 1000}, {1010, 1010}, {1021, 1021},
    {1030, 1030}, {1050, 1050}, {1060, 1060}, {1070, 1071}, {1080, 1080}, {1090, 1090}, {1100, 1101},
    {1110, 1110}, {1120, 1120}, {1130, 1131}, {1140, 1141}, {1160, 1161}, {1281, 1281}, {1300, 1301},
    {1340, 1341}, {1350, 1351}, {1360, 1360}, {1371, 1372}, {1392, 1392}, {1430, 1431}, {1440, 1440},
    {1490, 1490}, {1493, 1493}, {1520, 1521}, {1530, 1530}, {1650, 1652}, {1660, 1660}, {1670, 1672},
    {1680, 1681}, {1690, 1690}, {1700, 1700}, {1751, 1753}, {1770, 1771}, {1780, 1780}, {1891, 1892},
    {2120, 2120}, {2130, 2135}, {2137, 2137}, {2140, 2140}, {2161, 2163}, {2230, 2230}, {2270, 2270},
    {2290, 2290}, {2297, 2297}, {2310, 2310}, {2361, 2361}, {2370, 2371}, {2380, 2380}, {2410, 2410},
    {2412, 2413}, {2520, 2520}, {2541, 2541}, {2560, 2560}, {2612, 2612}, {2790, 2790}, {3100, 3101},
    {3110, 3110}, {3120, 3120}, {3130, 3130}, {3140, 3140}, {3150, 3150}, {3160, 3160}, {3320, 3320},
    {3330, 3330}, {3420, 3420}, {3430, 3430}, {4010, 4010}, {4013, 4017}, {4720, 4720}, {4730, 4730},
    {4750, 4750}, {6415, 6415},
};

template <size_t N>
bool InRanges(const TCodeRange (&ranges)[N], int32_t code)
{
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [code](const TCodeRange& r) { return code >= r.From && code <= r.To; });
}

bool IsElevationMark(int32_t code) { return (code >= 2130 && code <= 2135) || code == 2137; }


// The message of a failure as the class library's default handler showed it:
// a full stop is added unless the text ends with one (or a sign below it).
void ShowFailure(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    Ui().ShowMessage(text);
}

// The class library's list index error.
[[noreturn]] void ListIndexError(int index)
{
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

std::string ItemText(const QListWidget* list, int index)
{
    if (index < 0 || index >= list->count()) ListIndexError(index);
    return list->item(index)->text().toStdString();
}

// The object number a result line starts with (the text before its first
// ";"), by the strict integer conversion.
int32_t LineNumber(const std::string& line) { return StrToInt(line.substr(0, line.find(';'))); }

void MarkMapChanged()
{
    if (Form1) Form1->ModifiedFlags[0] = 1;
}

void StopBlinking()
{
    if (!Form1) return;
    Form1->BlinkFlag = 0;
    if (Form1->BlickButton) Form1->BlickButton->SetDown(false);
}

// What the object information shows in the fifth panel of the main status
// bar: the classifier name and code.
std::string ObjectInfoText()
{
    ShowObjectInfo();
    return Form1 && Form1->StatusBar1 ? Form1->StatusBar1->PanelText(4) : std::string();
}

} // namespace

std::string ControlGroupFileName(const std::string& Caption, uint8_t Family)
{
    return Caption + (Family == 5 ? ".sem5n.rtf" : ".rtf");
}

bool MustCarryChars(int32_t Code) { return InRanges(kCharsCodes, Code); }
bool IsLineOrAreaCode(int32_t Code) { return InRanges(kLineAreaCodes, Code); }

// ---------------------------------------------------------------------------
// TStaticText

TStaticText::TStaticText(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void TStaticText::Click()
{
    if (OnClick) OnClick();
}

void TStaticText::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) Click();
    QLabel::mousePressEvent(event);
}

// ---------------------------------------------------------------------------
// TControlForm

TControlForm::TControlForm(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ControlForm"));
    setWindowTitle(QStringLiteral("Контроль"));

    RadioGroup2 = new QGroupBox(this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    Buttons_ = new QButtonGroup(this);
    Buttons_->setExclusive(true);
    auto* groups = new QVBoxLayout(RadioGroup2);
    for (int i = 0; i < static_cast<int>(std::size(kControlGroups)); ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kControlGroups[i].Caption), RadioGroup2);
        item->setObjectName(QStringLiteral("RadioGroup2Item%1").arg(i));
        Buttons_->addButton(item, i);
        groups->addWidget(item);
        Items_.push_back(item);
    }
    connect(Buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) RadioGroup2Click();
    });

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));

    ShowButton = new QPushButton(QStringLiteral("Показать"), this);
    ShowButton->setObjectName(QStringLiteral("ShowButton"));
    connect(ShowButton, &QPushButton::clicked, this, [this] { ShowButtonClick(); });

    StaticText1 = new TStaticText(QStringLiteral("Контроль типов"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->OnClick = [this] { StaticText1Click(); };
    StaticText2 = new TStaticText(QStringLiteral("Исправить"), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->OnClick = [this] { StaticText2Click(); };
    StaticText2->setVisible(false);

    RichEdit1 = new TRichEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ShowButton);
    buttons->addWidget(StaticText1);
    buttons->addWidget(StaticText2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup2);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
}

int TControlForm::ItemIndex() const { return Buttons_->checkedId(); }

void TControlForm::SetItemIndex(int Index)
{
    if (Index >= 0 && Index < static_cast<int>(Items_.size())) Items_[static_cast<size_t>(Index)]->setChecked(true);
}

QRadioButton* TControlForm::RadioItem(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(Items_.size()) ? Items_[static_cast<size_t>(Index)] : nullptr;
}

void TControlForm::RadioGroup2Click()
{
    StopBlinking();
    ShowButton->setEnabled(true);
    StaticText2->setVisible(false);
    GroupFile.clear();
    const int i = ItemIndex();
    if (i >= 0 && i < static_cast<int>(std::size(kControlGroups))) {
        GroupFile = PathJoin(ProgramFolder, ControlGroupFileName(kControlGroups[i].Caption, ScaleFamily));
        CheckLayer = kControlGroups[i].Layer;
    }
    if (!GroupFile.empty()) LoadGroupCodes();
}

void TControlForm::LoadGroupCodes()
{
    const std::string found = FindFileCaseInsensitive(GroupFile);
    if (found.empty() || !FileExists(found)) {
        Ui().ShowMessage("Файл " + GroupFile + " не существует.");
        return;
    }
    std::vector<std::string> lines;
    TSk codes;
    std::string failure;
    {
        THourglass hourglass;
        try {
            lines = ReadRtfList(found);
            codes.reserve(lines.size());
            for (size_t k = 0; k < lines.size(); ++k) {
                int32_t code = 0;
                if (TryStrToInt(lines[k], code)) {
                    codes.push_back(code);
                    continue;
                }
                // A layer file of the layer form starts with its colour.
                TColor color = 0;
                if (k == 0 && TryStringToColor(lines[k], color)) continue;
                failure = "Ошибка в файле " + found + ": \"" + lines[k] + "\" не является кодом";
                break;
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) {
        ShowFailure(failure);
        return;
    }
    RichEdit1->Lines = std::move(lines);
    ChosenCodes = std::move(codes);
    CheckGroupObjects();
}

void TControlForm::CheckGroupObjects()
{
    ListBox1->clear();
    // Without sheet extents there is no frame to test against or pull onto.
    const bool sheet = SheetXTop > SheetXBottom && SheetYRight > SheetYLeft;
    auto add = [this](const TObj& o, const char* what) {
        ListBox1->addItem(QString::fromStdString(std::to_string(o.Number) + "; - " + what));
    };
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        if (o.IsEmptied()) continue; // no longer part of the map
        CurrentObject = &o;
        for (const int32_t code : ChosenCodes) {
            if (code != o.Code) continue;
            const int32_t n = o.PointCount;
            const bool exempt = (CheckLayer == 6 && n == 1) || (CheckLayer == 6 && code == 2380) || code == 1891
                                || (CheckLayer == 7 && code == 2684) || code == 2136 || (code == 2650 && n == 1)
                                || (code == 2518 && n == 1);
            if (!exempt) {
                if (IsElevationMark(code)) {
                    if (o.Elevation == 0) add(o, "нет отметки");
                } else {
                    if (MustCarryChars(code) && o.CharsCount == 0) add(o, "нет характер-ки");
                    if (o.CharsCount > 0 && sheet) {
                        int flag = 0;
                        for (const TChars& c : o.Chars) {
                            if (c.Anchor1.X > SheetXTop || c.Anchor1.X < SheetXBottom) flag = 1;
                            if (c.Anchor1.Y > SheetYRight || c.Anchor1.Y < SheetYLeft) flag = 2;
                        }
                        if (flag == 1) add(o, "хар-ка за рамкой по X");
                        if (flag == 2) add(o, "хар-ка за рамкой по Y");
                    }
                    if ((o.Kind == 3 || o.Kind == 5) && o.Shape == 0) add(o, "нет заливки фона");
                }
            }
            if (o.Layer != CheckLayer) {
                o.Layer = CheckLayer;
                MarkMapChanged();
            }
            if (o.Kind == 1 && n > 1) add(o, "лишнии точки");
            if (!sheet) continue;
            for (TXY& p : o.Points) {
                const TXY was = p;
                p.X = std::clamp(p.X, SheetXBottom, SheetXTop);
                p.Y = std::clamp(p.Y, SheetYLeft, SheetYRight);
                if (!(p == was)) MarkMapChanged();
            }
        }
    }
}

void TControlForm::StaticText1Click()
{
    StopBlinking();
    ListBox1->clear();
    {
        THourglass hourglass;
        ListBox1->addItem(QStringLiteral("Ошибки в следующих объектах:"));
        for (const auto& obj : ObjectList) {
            TObj& o = *obj;
            if (o.PointCount < 1) continue;
            CurrentObject = &o;
            if ((o.Kind == 2 || o.Kind == 3) && o.PointCount == 1) {
                const std::string info = ObjectInfoText();
                ListBox1->addItem(QString::fromStdString(std::to_string(o.Number) + "; тип=" + std::to_string(o.Kind)
                                                         + " k=1 " + info));
            } else if (o.Kind == 1 && IsLineOrAreaCode(o.Code)) {
                const std::string info = ObjectInfoText();
                ListBox1->addItem(QString::fromStdString(std::to_string(o.Number) + "; - " + info + " точечный"));
            }
        }
    }
    if (ListBox1->count() > 1) {
        ShowButton->setEnabled(false);
        StaticText2->setVisible(true);
    }
}

void TControlForm::StaticText2Click()
{
    std::string failure;
    {
        THourglass hourglass;
        try {
            for (int i = 1; i < ListBox1->count(); ++i) {
                const std::string line = ItemText(ListBox1, i);
                if (line.substr(0, line.find(';')).empty()) return;
                const int32_t number = LineNumber(line);
                const auto it = std::find_if(ObjectList.begin(), ObjectList.end(),
                                             [number](const auto& o) { return o->Number == number; });
                if (it == ObjectList.end()) continue;
                (*it)->MakeEmpty();
                MarkMapChanged();
            }
            ListBox1->clear();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) ShowFailure(failure);
}

void TControlForm::ShowButtonClick()
{
    std::string failure;
    {
        THourglass hourglass;
        try {
            const int32_t number = LineNumber(ItemText(ListBox1, ListBox1->currentRow()));
            const auto it = std::find_if(ObjectList.begin(), ObjectList.end(), [this, number](const auto& o) {
                return o->Number == number && o->Layer == CheckLayer && !o->IsEmptied();
            });
            if (it == ObjectList.end()) return;
            TObj& o = **it;
            CurrentObject = &o;
            ScreenPoints3.resize(o.Points.size());
            MapToScreenPoints(o.Points, ScreenPoints3);
            if (Form1) {
                Form1->BlinkFlag = 1;
                if (Form1->BlickButton) Form1->BlickButton->SetDown(true);
            }
            ShowObjectInfo();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) ShowFailure(failure);
}

void TControlForm::FormClose() { ChosenCodes.clear(); }

void TControlForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept(); // hidden, not freed
}

TControlForm& ShowControlForm(QWidget* Owner)
{
    if (!ControlForm) ControlForm = new TControlForm(Owner);
    ControlForm->show();
    ControlForm->raise();
    return *ControlForm;
}

void FreeControlForm()
{
    delete ControlForm.data();
    ControlForm = nullptr;
}
