#include "dialogkit/PaspForm.h"

#include "dialogkit/FormKit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fields in the window's order: label, the file line (1-based) and the
// text at showing.
struct TPassportField {
    const char* Label;
    int Line;
    const char* Default;
};

constexpr TPassportField kFields[kPassportLines] = {
    {"Номенклатура", 1, ""},
    {"Система координат", 2, "Географическая 1942 г."},
    {"Система высот", 9, "Балтийская"},
    {"Масштаб", 11, "1:"},
    {"Исходный материал", 3, ""},
    {"Соответс. местности", 8, ""},
    {"Предпр.-изготовитель", 10, "ЛМКБ - ГРН"},
    {"Дата начала работ", 4, ""},
    {"Дата окончания работ", 5, ""},
    {"Ф.И.О. исполнителя", 6, ""},
    {"Работу принял", 7, ""},
};

const char* const kCoordinateSystems[3] = {"Географическая 1942 г.", "Прямоугольная 1942 г.", "Местная"};

// A field keeps to one line of the file.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

} // namespace

TPasport::TPasport(QWidget* owner) : QDialog(owner)
{
    setObjectName("Pasport");
    setWindowTitle(QStr("Паспорт трапеции"));

    Label1 = NewLabel(this, "Label1", "ПАСПОРТ ТРАПЕЦИИ");
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignHCenter);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    for (const char* item : kCoordinateSystems) ComboBox1->addItem(QStr(item));

    auto* grid = new QGridLayout;
    int edit = 0;
    for (size_t i = 0; i < static_cast<size_t>(kPassportLines); ++i) {
        Labels[i] = NewLabel(this, ("Label" + std::to_string(i + 2)).c_str(), kFields[i].Label);
        QWidget* control = ComboBox1;
        if (kFields[i].Line != 2) {
            Edits[static_cast<size_t>(edit)] = NewEdit(this, ("Edit" + std::to_string(edit + 1)).c_str());
            control = Edits[static_cast<size_t>(edit)];
            ++edit;
        }
        grid->addWidget(Labels[i], static_cast<int>(i), 0);
        grid->addWidget(control, static_cast<int>(i), 1);
    }
    Edit1 = Edits[0];

    Button1 = NewButton(this, "Button1", "Сохранить");
    Button2 = NewButton(this, "Button2", "Выход");
    connect(Button1, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    for (const TPassportField& f : kFields) SetLineText(f.Line, f.Default);
}

QWidget* TPasport::LineControl(int line) const
{
    if (line == 2) return ComboBox1;
    int edit = 0;
    for (const TPassportField& f : kFields) {
        if (f.Line == line) return Edits[static_cast<size_t>(edit)];
        if (f.Line != 2) ++edit;
    }
    return nullptr;
}

void TPasport::SetLineText(int line, const std::string& text)
{
    if (line == 2) ComboBox1->setEditText(QStr(text));
    else if (auto* e = static_cast<QLineEdit*>(LineControl(line))) e->setText(QStr(text));
}

std::string TPasport::PassportFileName() const
{
    return CompanionFile(FileName, ".psp");
}

void TPasport::LoadPassport()
{
    const std::string path = FindFileCaseInsensitive(PassportFileName());
    if (path.empty()) return;
    const std::vector<std::string> lines = ReadTextLines(path);
    for (int line = 1; line <= kPassportLines; ++line)
        SetLineText(line, static_cast<size_t>(line) <= lines.size() ? lines[static_cast<size_t>(line) - 1] : "");
}

std::vector<std::string> TPasport::PassportLines() const
{
    std::vector<std::string> lines;
    for (int line = 1; line <= kPassportLines; ++line) {
        const QWidget* w = LineControl(line);
        const QString text = line == 2 ? ComboBox1->currentText() : static_cast<const QLineEdit*>(w)->text();
        lines.push_back(OneLine(StdStr(text)));
    }
    return lines;
}

void TPasport::SaveClick()
{
    try {
        WriteTextLines(PassportFileName(), PassportLines());
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    done(mrOk);
}

void ShowPasportFrm(QWidget* Owner, const std::string& FileName)
{
    if (FileName.empty()) {
        Ui().ShowMessage("Не указан файл карты.");
        return;
    }
    TPasport form(Owner);
    form.FileName = FileName;
    try {
        form.LoadPassport();
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    Ui().ShowModal(form);
}
