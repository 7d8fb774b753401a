#include "model/SemChangeUnit.h"
#include "platform/Hourglass.h"

#include "common/MainFormBase.h"
#include "model/TObjUn.h"
#include "model/ZnakUnit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }


const std::vector<std::string>& SemanticsLines()
{
    static const std::vector<std::string> none;
    return Form1 && Form1->RichEdit1 ? Form1->RichEdit1->Lines : none;
}

void MarkMapChanged()
{
    if (Form1) Form1->ModifiedFlags[0] = 1;
}

} // namespace

TSemChangeFrm::TSemChangeFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("SemChangeFrm");
    setWindowTitle(QStringLiteral("Замена семантики"));

    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(name);
        return l;
    };
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        return b;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setMaxVisibleItems(30);
        c->setMinimumWidth(300);
        return c;
    };

    StaticText1 = label("StaticText1", "Старая семантика:");
    ComboBox1 = combo("ComboBox1");
    Label1 = label("Label1", "Укажите семантику");
    StaticText2 = label("StaticText2", "Новая семантика:");
    ComboBox2 = combo("ComboBox2");
    Label2 = label("Label2", "Укажите семантику");
    Button1 = button("Button1", "Заменить семантику");
    Button3 = button("Button3", "Объекты в конец");
    Button2 = button("Button2", "Объекты вперед");
    BitBtn1 = button("BitBtn1", "Закрыть");

    connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StaticText1);
    layout->addWidget(ComboBox1);
    layout->addWidget(Label1);
    layout->addWidget(StaticText2);
    layout->addWidget(ComboBox2);
    layout->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);

    FormCreate();
}

TSemChangeFrm::~TSemChangeFrm() = default;

void TSemChangeFrm::FormCreate()
{
    ComboBox1->clear();
    ComboBox2->clear();
    for (const std::string& line : SemanticsLines()) {
        const QString name = Q(SemanticsName(line));
        ComboBox1->addItem(name);
        ComboBox2->addItem(name);
    }
    // Nothing is chosen until the user picks an entry.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
}

int32_t TSemChangeFrm::ChosenCode(QComboBox* box, QLabel* hint, QLabel* caption)
{
    const int index = box->currentIndex();
    const std::vector<std::string>& lines = SemanticsLines();
    if (index < 0 || index >= static_cast<int>(lines.size())) {
        Ui().ShowMessage("Семантика не выбрана");
        return -1;
    }
    // The second field of the line, read whole.
    const std::string& line = lines[static_cast<size_t>(index)];
    const std::vector<std::string> fields = SemanticsFields(line);
    int32_t code = -1;
    if (fields.size() < 2 || !TryStrToInt(fields[1], code) || code < 0) {
        Ui().ShowMessage("В строке семантики нет кода: " + line);
        return -1;
    }
    hint->hide();
    caption->setText(caption->text() + " " + box->currentText());
    return code;
}

void TSemChangeFrm::ComboBox1Click()
{
    OldCode = -1;
    OldCode = ChosenCode(ComboBox1, Label1, StaticText1);
}

void TSemChangeFrm::ComboBox2Click()
{
    NewCode = -1;
    NewCode = ChosenCode(ComboBox2, Label2, StaticText2);
}

void TSemChangeFrm::Button1Click()
{
    if (ObjectList.empty()) return;
    if (OldCode == -1) {
        Ui().ShowMessage("Не указана старая семантика");
        return;
    }
    if (NewCode == -1) {
        Ui().ShowMessage("Не указана новая семантика");
        return;
    }
    THourglass hourglass;
    for (auto& o : ObjectList) {
        CurrentObject = o.get();
        if (o->Code == OldCode) o->Code = NewCode;
    }
    MarkMapChanged();
}

void TSemChangeFrm::Reorder(bool chosenFirst)
{
    if (ObjectList.empty()) return;
    if (OldCode == -1) {
        Ui().ShowMessage("Не указана семантика объектов");
        return;
    }
    THourglass hourglass;
    // Two passes, each in list order; every object is moved exactly once.
    TObjList reordered;
    reordered.reserve(ObjectList.size());
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantChosen = (pass == 0) == chosenFirst;
        for (auto& o : ObjectList) {
            if (!o) continue;
            CurrentObject = o.get();
            if ((o->Code == OldCode) == wantChosen) reordered.push_back(std::move(o));
        }
    }
    ObjectList = std::move(reordered);
    CurrentObject = ObjectList.back().get();
    MarkMapChanged();
}

void TSemChangeFrm::Button2Click()
{
    Reorder(true);
}

void TSemChangeFrm::Button3Click()
{
    Reorder(false);
}

void ShowSemChangeFrm(QWidget* Owner)
{
    TSemChangeFrm form(Owner);
    Ui().ShowModal(form);
}
