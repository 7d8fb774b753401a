#include "export/AreaPrint.h"

#include "common/DVarGlob.h"
#include "export/AreaControls.h"
#include "export/PrepAreaUnit.h"
#include "model/NazDraw.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

std::function<std::unique_ptr<TAreaPrintJob>(const TPrintDialogOptions&)> AreaPrinterJob;
std::vector<TPrintHeading> PrintHeadings;

const char* const kPrintGroupAll = "Ш  у      ж  у  м  л  а  д  а  н";
const char* const kPrintGroupArable = " Хайдалма шудгор";
const char* const kPrintGroupArable2 = "      ерлар";
const char* const kPrintGroupVirgin = "    Буз ерлар";
const char* const kPrintGroupHomestead = " Томорка ерлари";

namespace {

constexpr const char* kPrintFont = "Courier New Cyr";

void Rule(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// A heading line written upward from (x, y).
void Upward(TCanvas& c, const std::string& text, int x, int y) { PrintRotatedText(c, text, x, y, x, y - 100); }

void Text(TCanvas& c, int x, int y, const std::string& text)
{
    if (!text.empty()) c.TextOut(x, y, text);
}

bool In(int i, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), i) != set.end(); }

} // namespace

TAreaPrintMeasures AreaPrintMeasures(TAreaPrintLayout Layout, int PageWidth)
{
    TAreaPrintMeasures m;
    const bool laser = Layout == TAreaPrintLayout::LaserJet;
    m.U = RoundEven(static_cast<long double>(PageWidth) / 9683 * (laser ? 5.0L : 3.8L));
    m.W = (laser ? 53 : 66) * m.U;
    m.L = laser ? 0 : 20;
    m.E = 36 * m.W + m.L;
    m.HeadingFont = laser ? 6 : 5;
    m.BodyFont = laser ? 8 : 7;
    return m;
}

void SetupPrintHeadings()
{
    PrintHeadings = {
        {" Контурлар номери", {}},
        {"  Хисобланган", {" майдон(га)"}},
        {" Тузатиш", {}},
        {" Богланиб аникланган", {"  майдон (га)"}},
        {" Сугориладиган", {}},
        {" Лалми", {}},
        {" Богзорлар", {}},
        {" Узумзорлар", {}},
        {" Резаворлар", {}},
        {" Кучатхона ва", {"нихолхоналар"}},
        {" Тутзорлар", {}},
        {" Субтропик", {" мевазорлар"}},
        {" Сугориладиган", {}},
        {" Лалми", {}},
        {" Пичанзорлар", {}},
        {" Утлок ва яйловлар", {}},
        {"  Жами", {}},
        {" шу жумл.курилиш.", {}},
        {"  мелиоратив", {" холатини таерлаш", " боскичидаги ерлар"}},
        {" Урмонлар", {}},
        {" Далаларни химоя", {"   дарахтлар"}},
        {" Жарлик,даре буйи ва", {" сув иншоатлари буйи", "  дарахтзорлари"}},
        {" Кумликдаги", {"дарахтзорлари"}},
        {"  Урмон", {" нихолхоналари"}},
        {" Шурхок ерлар", {}},
        {" Бутазорлар", {}},
        {" Боткокликлар", {}},
        {" Даре ва сойликлар", {}},
        {" Кул ва денгизлар", {}},
        {" Сув хавзалари балик", {" куллари ва бошка", "сунъий иншоотлари"}},
        {" Ариклар, каналлар,", {"  зовурлар"}},
        {" Йуллар,молларни", {" хайдаб утувчи", "   йуллар"}},
        {" Курилишлар,кучалар,", {"сарой ва майдонлар"}},
        {" Кумликлар", {}},
        {" Бощка ерлар", {}},
        {" Бегона ердан", {"фойзаланувчилар"}},
    };
}

void PrintContinuationHeading(TCanvas& Canvas, TAreaPrintLayout Layout, int Rows, int RightEdge, int Unit,
                              const std::string& Page)
{
    const bool laser = Layout == TAreaPrintLayout::LaserJet;
    const int u = Unit;
    const int w = (laser ? 53 : 66) * u;
    const int L = laser ? 0 : 20;
    Rule(Canvas, L, 48, RightEdge, 48);
    const int second = (laser ? 25 : 30) * u + 48;
    Rule(Canvas, L, second, RightEdge, second);
    Canvas.TextOut(1850, 0, "Продолжение таблицы - " + FarmName + ".  Лист - " + Page);
    for (int n = 1; n <= kAreaColumns; ++n) Canvas.TextOut(L + (n - 1) * w + 4, 7 * u + 48, FormatInt(n, 5));
    const int length = laser ? 90 * Rows + 80 : 90 * Rows;
    Rule(Canvas, L, 48, L, 48 + length);
    for (int i = 0; i < kAreaColumns; ++i) Rule(Canvas, L + (i + 1) * w, 48, L + (i + 1) * w, 48 + length);
}

int AreaPrintResolution(TAreaPrintLayout Layout) { return Layout == TAreaPrintLayout::LaserJet ? 600 : 300; }

void PrintAreaRows(const TStringGrid& Grid, TAreaPrintJob& Job, TAreaPrintLayout Layout)
{
    Job.Prepare(Layout);
    const bool laser = Layout == TAreaPrintLayout::LaserJet;
    const TAreaPrintMeasures m = AreaPrintMeasures(Layout, Job.PageWidth());
    const int u = m.U, w = m.W, L = m.L, E = m.E;
    TCanvas& c = Job.Canvas();
    if (PrintHeadings.size() != static_cast<size_t>(kAreaColumns)) SetupPrintHeadings();

    c.TextOut(850, 25, "ТАБЛИЦА ВЫЧИСЛЕНИЯ ПЛОЩАДЕЙ - " + FarmName);
    c.Font.Name = kPrintFont;
    c.Font.Size = m.HeadingFont;

    // rules and group headings
    Rule(c, L, 48 * u, E, 48 * u);
    Rule(c, L + 4 * w, 68 * u, E, 68 * u);
    c.TextOut(L + 14 * w, 51 * u, kPrintGroupAll);
    Rule(c, L + 4 * w, 98 * u, L + 6 * w, 98 * u);
    c.TextOut(L + 4 * w, 70 * u, kPrintGroupArable);
    c.TextOut(L + 4 * w, 83 * u, kPrintGroupArable2);
    Rule(c, L + 12 * w, 88 * u, L + 14 * w, 88 * u);
    c.TextOut(L + 12 * w, 70 * u, kPrintGroupVirgin);
    Rule(c, L + 16 * w, 88 * u, L + 18 * w, 88 * u);
    c.TextOut(L + 16 * w, 70 * u, kPrintGroupHomestead);
    Rule(c, L, 208 * u, E, 208 * u);
    if (laser) Rule(c, L, 228 * u, E, 228 * u);

    // column numbers
    for (int n = 1; n <= kAreaColumns; ++n) {
        if (laser)
            c.TextOut(L + (n - 1) * w + 2, 213 * u, FormatInt(n, 4));
        else
            c.TextOut(L + (n - 1) * w + 4, 215 * u, FormatInt(n, 5));
    }

    // column rules
    const int R = Grid.RowCount();
    const int limit = laser ? 60 : 100;
    const int h = (R < limit ? R * 90 : 99 * 90) + 173 * u;
    Rule(c, L, 48 * u, L, 48 * u + h);
    for (int i = 0; i < kAreaColumns; ++i) {
        int top = 68 * u;
        if (i <= 3 || i == 35) top = 48 * u;
        else if (i == 4) top = 98 * u;
        else if (i == 12 || i == 16) top = 88 * u;
        Rule(c, L + (i + 1) * w, top, L + (i + 1) * w, 48 * u + h);
    }

    // column headings, written upward
    for (int i = 0; i < kAreaColumns; ++i) {
        const TPrintHeading& hd = PrintHeadings[static_cast<size_t>(i)];
        const int x0 = L + 1 + i * w;
        const bool near = In(i, {1, 3, 9, 11, 18, 20, 21, 22, 23, 29, 30, 31, 32, 35});
        Upward(c, hd.First, x0 + (near ? 3 : 20) * u, 208 * u);
        if (hd.More.empty()) continue;
        if (In(i, {1, 3, 11})) {
            Upward(c, hd.More[0], x0 + 27 * u, 198 * u);
        } else if (In(i, {9, 20, 22, 23, 30, 32, 35})) {
            Upward(c, hd.More[0], x0 + 27 * u, 200 * u);
        } else if (i == 18) {
            Upward(c, hd.More[0], x0 + 20 * u, 210 * u - 10);
            Upward(c, hd.More[1], x0 + 37 * u, 210 * u - 10);
        } else if (i == 21) {
            Upward(c, hd.More[0], x0 + 20 * u, 206 * u);
            Upward(c, hd.More[1], x0 + 37 * u, 200 * u);
        } else if (i == 29 || i == 31) {
            Upward(c, hd.More[0], x0 + 20 * u, 200 * u);
            Upward(c, hd.More[1], x0 + 37 * u, 200 * u);
        }
    }

    // body
    c.Font.Size = m.BodyFont;
    const int firstY = 210 * u + (laser ? 126 : 56);
    const int pitch = laser ? 90 : 60;
    const int textDy = laser ? 10 : 12;
    const int ruleStart = laser ? 0 : 20;
    const int laterCap = laser ? (R > 120 ? 71 : 61) : (R > 94 ? 53 : 47);
    int cap = laser ? 61 : 47;
    int page = 1;
    int i = 0;
    auto rowY = [&](int pos) {
        if (page == 1) return firstY + pos * pitch;
        if (laser) return pos == 0 ? 190 : 170 + pos * 90;
        return 160 + pos * 60;
    };
    for (int r = 2; r < R; ++r) {
        int y = rowY(i);
        if (i == cap) {
            Rule(c, ruleStart, y, E, y);
            Job.NewPage();
            ++page;
            c.Font.Size = 6;
            PrintContinuationHeading(c, Layout, laser ? laterCap + 1 : laterCap, E, u, std::to_string(page));
            c.Font.Size = m.BodyFont;
            cap = laterCap;
            i = 0;
            y = rowY(0);
        }
        for (int j = 0; j < kAreaColumns; ++j) Text(c, L + 1 + j * w + 8, y + textDy, Grid.Cell(j, r));
        if (!laser || i > 0) Rule(c, ruleStart, y, E, y);
        ++i;
    }
}

void PrintAreaPage(const TStringGrid& Grid, TAreaPrintJob& Job, int FirstRow, int Page, bool LastPage)
{
    Job.Prepare(TAreaPrintLayout::DeskJet);
    const TAreaPrintMeasures m = AreaPrintMeasures(TAreaPrintLayout::DeskJet, Job.PageWidth());
    TCanvas& c = Job.Canvas();
    c.Font.Name = kPrintFont;
    c.Font.Size = 6;
    PrintContinuationHeading(c, TAreaPrintLayout::DeskJet, 54, m.E, m.U, std::to_string(Page));
    c.Font.Size = m.BodyFont;
    const int R = Grid.RowCount();
    const int count = LastPage ? std::max(R - FirstRow, 0) : 53;
    int i = 0;
    for (int k = 0; k < count; ++k) {
        if (i == 53) {
            // a last page longer than one sheet goes on on the next
            Job.NewPage();
            ++Page;
            c.Font.Size = 6;
            PrintContinuationHeading(c, TAreaPrintLayout::DeskJet, 54, m.E, m.U, std::to_string(Page));
            c.Font.Size = m.BodyFont;
            i = 0;
        }
        const int y = 160 + i * 60;
        const int r = FirstRow + k;
        if (r < R)
            for (int j = 0; j < kAreaColumns; ++j) Text(c, 21 + j * m.W + 8, y + 10, Grid.Cell(j, r));
        if (i > 0) Rule(c, 0, y, m.E, y);
        ++i;
    }
}

TPrnPagesFrm::TPrnPagesFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("PrnPagesFrm");
    setWindowTitle("Печать отдельных страниц");
    Edit1 = NewEdit(this, "Edit1");
    Edit2 = NewEdit(this, "Edit2");
    CheckBox1 = NewCheck(this, "CheckBox1", "Последняя страница");
    OkButton = NewButton(this, "OkButton", "OK");
    OkButton->setDefault(true);
    CancelButton = NewButton(this, "CancelButton", "Cancel");
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* l = new QGridLayout(this);
    l->addWidget(NewLabel(this, "Label1", "Начальный номер контура"), 0, 0);
    l->addWidget(Edit1, 0, 1);
    l->addWidget(NewLabel(this, "Label2", "Номер страницы"), 1, 0);
    l->addWidget(Edit2, 1, 1);
    l->addWidget(CheckBox1, 2, 0, 1, 2);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(OkButton);
    b->addWidget(CancelButton);
    l->addLayout(b, 3, 0, 1, 2);
}
