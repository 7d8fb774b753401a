#include "print/ZarmOformUnit.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstddef>

const char* const ZofMissingMessage = "Файл с зарамочным оформлением не создан";

namespace {

const char* const kZofBroken = "Файл с зарамочным оформлением повреждён: ";
const char* const kNot1251 = "Знаки, которых нет в кодировке Windows-1251, записаны в файл с зарамочным "
                             "оформлением как \"?\"";

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string S(const QString& text) { return text.toStdString(); }

// One line of the file: a single-line field cannot hold a line break, and a
// pasted one would split the file's lines.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// A memo's lines as the class library counts them: a final line break adds
// no line, an empty memo has none.
std::vector<std::string> MemoLines(const QPlainTextEdit* memo) { return SplitLines(S(memo->toPlainText())); }

void SetMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    // a last empty line needs its own line break to stay a line
    if (!lines.empty() && lines.back().empty()) text += '\n';
    memo->setPlainText(Q(text));
}

// The text without its first n characters.
std::string DropChars(const std::string& text, size_t n)
{
    size_t i = 0;
    for (size_t k = 0; k < n && i < text.size(); ++k) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(i);
}

// A count line: a whole number of lines, not negative.
bool ReadCount(const std::string& line, int32_t& count)
{
    return TryStrToInt(line, count) && count >= 0;
}

} // namespace

std::string ZofFileName(const std::string& MapFile) { return CompanionFile(MapFile, ".zof"); }

std::vector<std::string> ZofLines(const TZaramTexts& T)
{
    std::vector<std::string> out = {OneLine(T.CoordSystem), OneLine(T.Organisation), OneLine(T.Stamp),
                                    OneLine(T.TopLeft),     OneLine(T.TopRight),     OneLine(T.TopCentre),
                                    OneLine(T.ScaleText),   OneLine(T.ScaleWords),   OneLine(T.Contours),
                                    OneLine(T.HeightSystem)};
    out.push_back(IntToStr(static_cast<int64_t>(T.Declination.size())));
    for (const auto& l : T.Declination) out.push_back(OneLine(l));
    out.push_back(IntToStr(static_cast<int64_t>(T.Imprint.size())));
    for (const auto& l : T.Imprint) out.push_back(OneLine(l));
    return out;
}

bool ParseZofLines(const std::vector<std::string>& Lines, TZaramTexts& Texts, std::string& Error)
{
    // Line numbers in the messages count from 1, as an editor shows them.
    auto missing = [&](size_t index) {
        Error = "файл обрывается перед строкой " + IntToStr(static_cast<int64_t>(index + 1));
        return false;
    };
    auto badCount = [&](size_t index) {
        Error = "в строке " + IntToStr(static_cast<int64_t>(index + 1)) + " вместо числа строк записано \""
                + Lines[index] + "\"";
        return false;
    };

    if (Lines.size() < 11) return missing(Lines.size());
    TZaramTexts t;
    t.CoordSystem = Lines[0];
    t.Organisation = Lines[1];
    t.Stamp = Lines[2];
    t.TopLeft = Lines[3];
    t.TopRight = Lines[4];
    t.TopCentre = Lines[5];
    t.ScaleText = Lines[6];
    t.ScaleWords = Lines[7];
    t.Contours = Lines[8];
    t.HeightSystem = Lines[9];

    size_t at = 10;
    int32_t k1 = 0;
    if (!ReadCount(Lines[at], k1)) return badCount(at);
    ++at;
    if (Lines.size() - at < static_cast<size_t>(k1)) return missing(Lines.size());
    t.Declination.assign(Lines.begin() + static_cast<std::ptrdiff_t>(at),
                         Lines.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(k1)));
    at += static_cast<size_t>(k1);

    if (at >= Lines.size()) return missing(at);
    int32_t k2 = 0;
    if (!ReadCount(Lines[at], k2)) return badCount(at);
    ++at;
    if (Lines.size() - at < static_cast<size_t>(k2)) return missing(Lines.size());
    t.Imprint.assign(Lines.begin() + static_cast<std::ptrdiff_t>(at),
                     Lines.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(k2)));

    Texts = std::move(t);
    return true;
}

bool ReadZofFile(const std::string& FileName, TZaramTexts& Texts, std::string& Message)
{
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(FileName);
    } catch (const EFileError& e) {
        Message = e.what();
        return false;
    }
    std::string error;
    if (!ParseZofLines(lines, Texts, error)) {
        Message = kZofBroken + FileName + "\n" + error;
        return false;
    }
    return true;
}

void WriteZofFile(const std::string& FileName, const TZaramTexts& Texts)
{
    WriteTextLines(FileName, ZofLines(Texts));
}

std::string ScaleInWords(int32_t N)
{
    const int32_t m = N / 100; // metres in one centimetre
    if (m < 1000) return "В 1 сантиметре " + IntToStr(m) + " метров";
    const int32_t k = m / 1000;
    const char* unit = k == 1 ? " километр" : (k >= 2 && k <= 4) ? " километра" : " километров";
    return "В 1 сантиметре " + IntToStr(k) + unit;
}

// ---------------------------------------------------------------------------
// The dialog

TZaramForm::TZaramForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ZaramForm"));
    setWindowTitle(QStringLiteral("ZaramForm"));
    resize(817, 481);

    auto edit = [this](const char* name, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setGeometry(x, y, w, 24);
        return e;
    };
    auto label = [this](const char* name, const std::string& caption, int x, int y, int w) {
        auto* l = new QLabel(Q(caption), this);
        l->setObjectName(name);
        l->setGeometry(x, y, w, 20);
        return l;
    };
    auto memo = [this](const char* name, int x, int y, int w, int h) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(name);
        m->setGeometry(x, y, w, h);
        m->setLineWrapMode(QPlainTextEdit::NoWrap); // one memo line is one line of the file
        return m;
    };
    auto button = [this](const char* name, const std::string& caption, int x) {
        auto* b = new QPushButton(Q(caption), this);
        b->setObjectName(name);
        b->setGeometry(x, 442, 110, 28);
        return b;
    };

    // First row above the sheet: left, middle, right.
    Edit1 = edit("Edit1", 8, 8, 260);
    Edit7 = edit("Edit7", 278, 8, 260);
    Edit3 = edit("Edit3", 548, 8, 260);
    // Second row.
    Edit2 = edit("Edit2", 8, 38, 260);
    Edit8 = edit("Edit8", 278, 38, 260);
    Edit4 = edit("Edit4", 548, 38, 260);
    // The map.
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(8, 70, 800, 190);
    // Below the map: the declination note, the scale, the imprint note.
    Memo1 = memo("Memo1", 8, 268, 400, 166);
    Label5 = label("Label5", "1:", 420, 272, 14);
    Edit6 = edit("Edit6", 436, 270, 90);
    Label6 = label("Label6", "", 420, 300, 220);
    Memo2 = memo("Memo2", 648, 268, 160, 90);
    Edit5 = edit("Edit5", 420, 330, 388);
    Label3 = label("Label3", "", 420, 362, 388);

    ReadButton = button("ReadButton", "Прочитать", 454);
    SaveBtn = button("SaveBtn", "Сохранить", 574);
    CancelBtn = button("CancelBtn", "Cancel", 694);

    // The design texts, as the form was drawn.
    Edit1->setText(QStringLiteral("Система координат 1942 г."));
    Edit2->setText(QStringLiteral("Edit2"));
    Edit4->setText(QStringLiteral("Edit4"));
    Edit8->setText(QStringLiteral("Edit8"));

    connect(Edit6, &QLineEdit::textChanged, this, [this] { Edit6Change(); });
    connect(ReadButton, &QPushButton::clicked, this, [this] { ReadButtonClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });

    FormCreate();
}

TZaramForm::~TZaramForm() = default;

void TZaramForm::FormCreate()
{
    Edit7->clear();
    Edit3->setText(QStringLiteral("СЕКРЕТНО"));
    Label5->setText(QStringLiteral("1:"));
    // the change handler forms the scale in words
    Edit6->setText(Q(IntToStr(RoundEven64(ScaleDenominator))));
    Edit5->setText(QStringLiteral("Сплошные горизонтали проведены через  20  метров"));
    Label3->setText(QStringLiteral("Балтийская система высот"));
    SetMemoLines(Memo1, {
                            "Склонение на 2000 г.восточное 10%15' (1-71). Среднее сближение",
                            "меридианов западное 2%10' (0-36). При прикладывании буссоли",
                            "(компаса) к вертикальным линиям координатной сетки среднее",
                            "отклонение магнитной стрелки восточное 12%25' (2-07). Годовое",
                            "изменение склонения восточное 0%04' (0-01). Поправка в дирек-",
                            "ционный угол при переходе к магнитному азимуту минус (2-07).",
                            "Примечание. В скобках показаны деления угломера (одно деле-",
                            "ние угломера равно 3,6').",
                        });
    SetMemoLines(Memo2, {"Отпечатано с цифровой карты,", "созданной ЛМКБ."});
}

const char* const ScaleMissingMessage = "Укажите знаменатель масштаба";
const char* const ScaleNotNumberMessage = "не является целым числом";

void TZaramForm::Edit6Change()
{
    int32_t n = 0;
    const std::string text = S(Edit6->text());
    try {
        n = StrToInt(text);
    } catch (const EConvertError&) {
        const bool blank = text.find_first_not_of(" \t") == std::string::npos;
        Ui().MessageDlg(blank ? ScaleMissingMessage : "'" + text + "' " + ScaleNotNumberMessage, mtError, mbOK);
        return;
    }
    Label6->setText(Q(ScaleInWords(n)));
}

TZaramTexts TZaramForm::Texts() const
{
    TZaramTexts t;
    t.CoordSystem = S(Edit1->text());
    t.Organisation = S(Edit7->text());
    t.Stamp = S(Edit3->text());
    t.TopLeft = S(Edit2->text());
    t.TopRight = S(Edit4->text());
    t.TopCentre = S(Edit8->text());
    t.ScaleText = S(Label5->text()) + S(Edit6->text());
    t.ScaleWords = S(Label6->text());
    t.Contours = S(Edit5->text());
    t.HeightSystem = S(Label3->text());
    t.Declination = MemoLines(Memo1);
    t.Imprint = MemoLines(Memo2);
    return t;
}

void TZaramForm::SetTexts(const TZaramTexts& t)
{
    Edit1->setText(Q(t.CoordSystem));
    Edit7->setText(Q(t.Organisation));
    Edit3->setText(Q(t.Stamp));
    Edit2->setText(Q(t.TopLeft));
    Edit4->setText(Q(t.TopRight));
    Edit8->setText(Q(t.TopCentre));
    {
        // The stored scale in words replaces the computed one right away, so
        // the change handler (and its message for a text that is no number)
        // is not needed here.
        const QSignalBlocker quiet(Edit6);
        Edit6->setText(Q(DropChars(t.ScaleText, 2)));
    }
    Label6->setText(Q(t.ScaleWords));
    Edit5->setText(Q(t.Contours));
    Label3->setText(Q(t.HeightSystem));
    SetMemoLines(Memo1, t.Declination);
    SetMemoLines(Memo2, t.Imprint);
}

std::string TZaramForm::FileName() const { return ZofFileName(Form1 ? Form1->MapFileName : std::string()); }

void TZaramForm::SaveBtnClick()
{
    const TZaramTexts t = Texts();
    bool lossless = true;
    for (const std::string& line : ZofLines(t)) {
        bool ok = true;
        Utf8ToCp1251(line, &ok);
        lossless = lossless && ok;
    }
    try {
        WriteZofFile(FileName(), t);
    } catch (const EFileError& e) {
        Ui().MessageDlg(e.what(), mtError, mbOK);
        return; // the dialog stays open with everything typed
    }
    if (!lossless) Ui().ShowMessage(kNot1251);
    done(mrOk);
}

void TZaramForm::ReadButtonClick()
{
    const std::string name = FileName();
    if (!FileExists(name)) {
        Ui().ShowMessage(ZofMissingMessage);
        return;
    }
    TZaramTexts t;
    std::string message;
    if (!ReadZofFile(name, t, message)) {
        Ui().MessageDlg(message, mtError, mbOK);
        return;
    }
    SetTexts(t);
}

void ShowZaramForm(QWidget* Owner)
{
    TZaramForm form(Owner);
    Ui().ShowModal(form);
}
