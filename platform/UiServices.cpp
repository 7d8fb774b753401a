#include "platform/UiServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

std::string TQtUiService::ApplicationTitle;

QTranslator* InstallQtRussian()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_ru"), folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

// ---------------------------------------------------------------------------
// The service in force

namespace {

TUiService* InstalledService = nullptr; // nullptr: the Qt one

TQtUiService& QtService()
{
    static TQtUiService service;
    return service;
}

} // namespace

TUiService& Ui()
{
    return InstalledService ? *InstalledService : QtService();
}

TUiService* SetUiService(TUiService* service)
{
    return std::exchange(InstalledService, service);
}

bool TUiService::YesNo(const std::string& text, const std::string& caption)
{
    return MessageBox(text, caption, mbYesNo, mtConfirmation) == mrYes;
}

std::string TUiService::InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultValue)
{
    std::string value = defaultValue;
    if (InputQuery(caption, prompt, value))
        return value;
    return defaultValue;
}

// ---------------------------------------------------------------------------
// Conversions shared by the dialogs

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The messages of the old system break lines with a lone carriage return.
QString MessageText(const std::string& text)
{
    QString t = Q(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QWidget* DialogOwner()
{
    return QApplication::activeWindow();
}

QString Title(const std::string& caption)
{
    if (!caption.empty())
        return Q(caption);
    if (!TQtUiService::ApplicationTitle.empty())
        return Q(TQtUiService::ApplicationTitle);
    return QCoreApplication::applicationName();
}

// The title bar's room besides its text: the window's icon and the three
// buttons of the usual window managers, with their margins.
constexpr int TitleBarExtra = 140;

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// The captions MessageDlg gives its boxes by type.
std::string CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return "Предупреждение";
    case mtError: return "Ошибка";
    case mtInformation: return "Информация";
    case mtConfirmation: return "Подтверждение";
    case mtCustom: break;
    }
    return std::string();
}

// A small box is made at least as wide as its title needs in the title
// bar (the title's text, the window's icon and its buttons), so the title
// is not cut.
void FitTitle(QMessageBox& box)
{
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int title = std::max(QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()),
                               box.fontMetrics().horizontalAdvance(box.windowTitle()));
    const int wanted = title + TitleBarExtra;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A message box with the class library's Russian buttons; returns the modal
// result of the button pressed. Closing the box (Esc, the title bar's close
// button) answers Cancel, else No, else the only button there is.
int RunMessageBox(const std::string& text, const QString& caption, unsigned buttons, TMsgDlgType type)
{
    if ((buttons & (mbYes | mbNo | mbOK | mbCancel | mbAbort | mbRetry | mbIgnore)) == 0)
        buttons = mbOK;
    QMessageBox box(DialogOwner());
    box.setWindowTitle(caption);
    box.setText(MessageText(text));
    box.setIcon(IconOf(type));

    struct TButtonDef {
        unsigned Flag;
        const char* Text;
        QMessageBox::ButtonRole Role;
        int Result;
    };
    static const TButtonDef defs[] = {
        {mbYes, "Да", QMessageBox::YesRole, mrYes},
        {mbNo, "Нет", QMessageBox::NoRole, mrNo},
        {mbOK, "ОК", QMessageBox::AcceptRole, mrOk},
        {mbCancel, "Отмена", QMessageBox::RejectRole, mrCancel},
        {mbAbort, "Прервать", QMessageBox::RejectRole, mrAbort},
        {mbRetry, "Повторить", QMessageBox::AcceptRole, mrRetry},
        {mbIgnore, "Пропустить", QMessageBox::AcceptRole, mrIgnore},
    };
    std::vector<std::pair<QAbstractButton*, int>> made;
    QAbstractButton* escape = nullptr;
    int escapeResult = mrCancel;
    for (const TButtonDef& d : defs) {
        if (!(buttons & d.Flag))
            continue;
        QPushButton* b = box.addButton(QString::fromUtf8(d.Text), d.Role);
        made.emplace_back(b, d.Result);
    }
    for (int wanted : {mrCancel, mrNo}) {
        for (auto& [b, r] : made)
            if (r == wanted && !escape) {
                escape = b;
                escapeResult = r;
            }
    }
    if (!escape && made.size() == 1) {
        escape = made.front().first;
        escapeResult = made.front().second;
    }
    if (escape)
        box.setEscapeButton(escape);
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    FitTitle(box);

    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (auto& [b, r] : made)
        if (b == clicked)
            return r;
    return escapeResult;
}

QColor ToQColor(TColor c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

QFont ToQFont(const TFont& font)
{
    QFont f(Q(font.Name));
    if (font.Size > 0)
        f.setPointSize(font.Size);
    f.setBold(font.Style & fsBold);
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

// Back into the caller's font; the colour and the escapement stay.
void FromQFont(const QFont& f, TFont& font)
{
    font.Name = S(f.family());
    if (f.pointSize() > 0)
        font.Size = f.pointSize();
    else if (f.pointSizeF() > 0)
        font.Size = qRound(f.pointSizeF());
    else if (f.pixelSize() > 0)
        font.Size = qRound(f.pixelSize() * 72.0 / 96.0);
    TFontStyles style = 0;
    if (f.bold()) style |= fsBold;
    if (f.italic()) style |= fsItalic;
    if (f.underline()) style |= fsUnderline;
    if (f.strikeOut()) style |= fsStrikeOut;
    font.Style = style;
}

// The class library's filter text "Карты (*.bim)|*.bim|Все файлы|*.*" into
// Qt's name filters "Карты (*.bim)", "Все файлы (*.*)". Qt reads the patterns
// from the last parentheses, so they are appended unless the description
// already ends with exactly them.
QStringList QtNameFilters(const std::string& filter)
{
    QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        const QString joined = patterns.join(QLatin1Char(' '));
        if (description.isEmpty())
            description = joined;
        if (description.endsWith(QLatin1Char('(') + joined + QLatin1Char(')')))
            out << description;
        else
            out << description + QLatin1String(" (") + joined + QLatin1Char(')');
    }
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty() && out.isEmpty())
        out << parts.back().trimmed(); // a bare pattern list
    return out;
}

// "*bim", ".bim" and "bim" all mean the suffix "bim".
QString DefaultSuffix(const std::string& ext)
{
    QString s = Q(ext);
    while (s.startsWith(QLatin1Char('*')) || s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    return s;
}

bool RunFileDialog(TFileDialogOptions& options, std::string& fileName, bool save)
{
    QFileDialog dialog(DialogOwner(), Q(options.Title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !options.FileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !options.OverwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = QtNameFilters(options.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = options.FilterIndex;
        if (index < 1 || index > filters.size())
            index = 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    const QString suffix = DefaultSuffix(options.DefaultExt);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!options.InitialDir.empty())
        dialog.setDirectory(Q(options.InitialDir));
    const std::string proposed = options.FileName.empty() ? fileName : options.FileName;
    if (!proposed.empty())
        dialog.selectFile(Q(proposed));
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    fileName = S(chosen.front());
    options.FileName = fileName;
    const qsizetype used = filters.indexOf(dialog.selectedNameFilter());
    if (used >= 0)
        options.FilterIndex = static_cast<int>(used) + 1;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// The Qt service

std::vector<std::string> TQtUiService::NameFilters(const std::string& filter)
{
    std::vector<std::string> out;
    for (const QString& f : QtNameFilters(filter))
        out.push_back(S(f));
    return out;
}

void TQtUiService::ShowMessage(const std::string& text)
{
    RunMessageBox(text, Title(std::string()), mbOK, mtCustom);
}

int TQtUiService::MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons)
{
    return RunMessageBox(text, Title(CaptionOf(type)), buttons, type);
}

int TQtUiService::MessageBox(const std::string& text, const std::string& caption, unsigned buttons,
                             TMsgDlgType type)
{
    return RunMessageBox(text, Title(caption), buttons, type);
}

bool TQtUiService::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(Title(caption));
    dialog.setLabelText(Q(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(Q(value));
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = S(dialog.textValue());
    return true;
}

bool TQtUiService::OpenDialog(TFileDialogOptions& options, std::string& fileName)
{
    return RunFileDialog(options, fileName, false);
}

bool TQtUiService::SaveDialog(TFileDialogOptions& options, std::string& fileName)
{
    return RunFileDialog(options, fileName, true);
}

bool TQtUiService::ColorDialog(TColor& color)
{
    QColorDialog dialog(ToQColor(color), DialogOwner());
    dialog.setWindowTitle(QStringLiteral("Цвет"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor c = dialog.selectedColor();
    if (!c.isValid())
        return false;
    color = FromQColor(c);
    return true;
}

// The font dialog with colour and effects: Qt's font chooser embedded in a
// form that adds the colour button.
bool TQtUiService::FontDialog(TFont& font)
{
    QDialog form(DialogOwner());
    form.setWindowTitle(QStringLiteral("Шрифт"));
    auto* layout = new QVBoxLayout(&form);
    auto* chooser = new QFontDialog(ToQFont(font), &form);
    chooser->setOptions(QFontDialog::NoButtons);
    chooser->setWindowFlags(Qt::Widget);
    layout->addWidget(chooser);

    TColor chosenColor = font.Color;
    auto* row = new QHBoxLayout;
    auto* colorButton = new QPushButton(QStringLiteral("Цвет..."), &form);
    auto paintSwatch = [colorButton, &chosenColor] {
        QPixmap swatch(16, 16);
        swatch.fill(ToQColor(chosenColor));
        colorButton->setIcon(QIcon(swatch));
    };
    paintSwatch();
    QObject::connect(colorButton, &QPushButton::clicked, &form, [&] {
        TColor c = chosenColor;
        if (ColorDialog(c)) {
            chosenColor = c;
            paintSwatch();
        }
    });
    row->addWidget(colorButton);
    row->addStretch();
    auto* buttons = new QDialogButtonBox(&form);
    buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    row->addWidget(buttons);
    layout->addLayout(row);

    if (form.exec() != QDialog::Accepted)
        return false;
    FromQFont(chooser->currentFont(), font);
    font.Color = chosenColor;
    return true;
}

bool TQtUiService::PrintDialog(TPrintDialogOptions& options)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!options.PrinterName.empty())
        printer.setPrinterName(Q(options.PrinterName));
    printer.setCopyCount(options.Copies > 0 ? options.Copies : 1);
    if (options.PrintToFile && !options.OutputFileName.empty())
        printer.setOutputFileName(Q(options.OutputFileName));
    QPrintDialog dialog(&printer, DialogOwner());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.Copies = printer.copyCount();
    options.PrinterName = S(printer.printerName());
    options.OutputFileName = S(printer.outputFileName());
    options.PrintToFile = !options.OutputFileName.empty();
    return true;
}

bool TQtUiService::SelectDirectory(const std::string& caption, std::string& folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(DialogOwner(), Q(caption), Q(folder));
    if (chosen.isEmpty())
        return false;
    folder = S(chosen);
    return true;
}

int TQtUiService::ShowModal(QDialog& form)
{
    const int result = form.exec();
    // A form closed by its title bar or Esc was cancelled, as the class
    // library counts it.
    return result == QDialog::Rejected ? mrCancel : result;
}
