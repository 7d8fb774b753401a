#include "platform/Printer.h"

#include "platform/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// Long enough for a big map, short enough that a stuck helper program cannot
// hang the editor.
constexpr int HelperTimeoutMs = 10 * 60 * 1000;

bool HasExtension(const std::string& name, const char* ext)
{
    return QFileInfo(Q(name)).suffix().compare(QLatin1String(ext), Qt::CaseInsensitive) == 0;
}

// A new empty file in the folder, whose name starts with a dot and the base
// name; "" when the folder cannot be written.
std::string ReserveTemp(const QString& folder, const QString& base, const QString& suffix)
{
    QTemporaryFile file(folder + QLatin1String("/.") + base + QLatin1String(".XXXXXX") + suffix);
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    // The finished file is read by others, as any file the editor writes.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    const std::string name = S(file.fileName());
    file.close();
    return name;
}

void RemoveFile(const std::string& name)
{
    if (!name.empty())
        QFile::remove(Q(name));
}

void RenameOver(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        RemoveFile(from);
        throw EPrinterError("Не удалось записать файл " + to + ": " + reason);
    }
}

// Runs a helper program to its end; false and the reason when it cannot be
// started, fails or takes too long.
bool RunHelper(const QString& program, const QStringList& args, std::string& reason)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForStarted(30000)) {
        reason = S(process.errorString());
        return false;
    }
    if (!process.waitForFinished(HelperTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        reason = "программа не закончила работу вовремя";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        reason = S(QString::fromLocal8Bit(process.readAll()).trimmed());
        if (reason.empty())
            reason = "код завершения " + std::to_string(process.exitCode());
        return false;
    }
    return true;
}

TPrinter* Installed = nullptr;

} // namespace

// ---------------------------------------------------------------------------
// TPrinterCanvas

TPrinterCanvas::TPrinterCanvas(TPrinter& printer, QPainter& painter) : TPainterCanvas(painter), Printer_(printer)
{
    FontPixelsPerInch = printer.Resolution();
}

TColor TPrinterCanvas::GetPixel(int, int) { return CLR_INVALID; }

void TPrinterCanvas::SetPixel(int x, int y, TColor c)
{
    QPainter& p = Painter();
    if (!p.isActive())
        return;
    p.fillRect(QRect(x, y, 1, 1), QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
}

TRect TPrinterCanvas::ClipRect() const { return TRect{0, 0, Printer_.PageWidth(), Printer_.PageHeight()}; }

// ---------------------------------------------------------------------------
// TPrinter

TPrinter::TPrinter() : PageSize_(QPageSize::A4), Painter_(std::make_unique<QPainter>()) {}

TPrinter::~TPrinter()
{
    if (Printing_)
        Abort();
    Canvas_.reset();
}

std::vector<std::string> TPrinter::Printers()
{
    std::vector<std::string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        names.push_back(S(n));
    return names;
}

std::string TPrinter::DefaultPrinterName() { return S(QPrinterInfo::defaultPrinterName()); }

void TPrinter::CheckIdle(const char* what) const
{
    if (Printing_)
        throw EPrinterError(std::string("Во время печати нельзя изменить ") + what);
}

void TPrinter::SetPrinterName(const std::string& name)
{
    CheckIdle("принтер");
    const std::string chosen = name.empty() ? DefaultPrinterName() : name;
    if (!chosen.empty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Q(chosen));
        if (info.isNull())
            throw EPrinterError("Принтер «" + chosen + "» не найден");
        QPrinter native(info, QPrinter::HighResolution);
        const QPageLayout layout = native.pageLayout();
        PageSize_ = layout.pageSize();
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        SetMarginsMM(m.left(), m.top(), m.right(), m.bottom());
        if (native.resolution() > 0)
            SetResolution(native.resolution());
    }
    PrinterName_ = name;
}

void TPrinter::SetOutputFileName(const std::string& fileName)
{
    CheckIdle("файл печати");
    OutputFileName_ = fileName;
    if (!fileName.empty())
        SetMarginsMM(0, 0, 0, 0); // a file has no unprintable edge
}

void TPrinter::SetFileFormat(TPrintFileFormat format)
{
    CheckIdle("формат файла печати");
    FileFormat_ = format;
}

TPrintFileFormat TPrinter::EffectiveFileFormat() const
{
    if (FileFormat_ != TPrintFileFormat::Auto)
        return FileFormat_;
    return HasExtension(OutputFileName_, "ps") || HasExtension(OutputFileName_, "eps") ? TPrintFileFormat::PostScript
                                                                                      : TPrintFileFormat::Pdf;
}

void TPrinter::Apply(const TPrintDialogOptions& options)
{
    CheckIdle("принтер");
    Copies = std::max(options.Copies, 1);
    if (!options.OutputFileName.empty()) {
        PrinterName_.clear();
        SetOutputFileName(options.OutputFileName);
    } else {
        OutputFileName_.clear();
        SetPrinterName(options.PrinterName);
    }
}

void TPrinter::SetPaperSize(QPageSize::PageSizeId id)
{
    CheckIdle("размер бумаги");
    PageSize_ = QPageSize(id);
}

void TPrinter::SetPaperSizeMM(double widthMM, double heightMM)
{
    CheckIdle("размер бумаги");
    if (!(widthMM > 0) || !(heightMM > 0))
        throw EPrinterError("Неверный размер бумаги");
    PageSize_ = QPageSize(QSizeF(widthMM, heightMM), QPageSize::Millimeter);
}

void TPrinter::SetOrientation(TPrinterOrientation orientation)
{
    CheckIdle("ориентацию страницы");
    Orientation_ = orientation;
}

void TPrinter::SetResolution(int dpi)
{
    CheckIdle("разрешение");
    Resolution_ = std::clamp(dpi, 1, 9600);
    if (Canvas_)
        Canvas_->FontPixelsPerInch = Resolution_;
}

void TPrinter::SetMarginsMM(double left, double top, double right, double bottom)
{
    CheckIdle("поля страницы");
    Margins_[0] = std::max(left, 0.0);
    Margins_[1] = std::max(top, 0.0);
    Margins_[2] = std::max(right, 0.0);
    Margins_[3] = std::max(bottom, 0.0);
}

namespace {
QPageLayout MakeLayout(const QPageSize& size, TPrinterOrientation o, const double (&m)[4])
{
    QPageLayout layout(size, o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m[0], m[1], m[2], m[3]), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::StandardMode);
    return layout;
}
} // namespace

int TPrinter::PageWidth() const
{
    return MakeLayout(PageSize_, Orientation_, Margins_).paintRectPixels(Resolution_).width();
}

int TPrinter::PageHeight() const
{
    return MakeLayout(PageSize_, Orientation_, Margins_).paintRectPixels(Resolution_).height();
}

TPrinterCanvas& TPrinter::Canvas()
{
    if (!Canvas_)
        Canvas_.reset(new TPrinterCanvas(*this, *Painter_));
    return *Canvas_;
}

void TPrinter::BeginDoc()
{
    if (Printing_)
        throw EPrinterError("Печать уже идёт");
    Aborted_ = false;
    const bool toFile = !OutputFileName_.empty();
    if (!toFile && PrinterName_.empty() && DefaultPrinterName().empty())
        throw EPrinterError(Printers().empty() ? "Не установлен ни один принтер"
                                               : "Не выбран принтер: в системе нет принтера по умолчанию");
    const std::string target = toFile ? OutputFileName_ : Title;
    if (toFile) {
        const QFileInfo out(Q(OutputFileName_));
        TempPdf_ = ReserveTemp(out.absolutePath(), out.fileName(), QStringLiteral(".pdf"));
    } else {
        TempPdf_ = ReserveTemp(QDir::tempPath(), QStringLiteral("norix-print"), QStringLiteral(".pdf"));
    }
    if (TempPdf_.empty())
        throw EPrinterError("Не удалось начать печать в файл " + target + ": папка недоступна для записи");

    QPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter_->setOutputFormat(QPrinter::PdfFormat);
    QPrinter_->setOutputFileName(Q(TempPdf_));
    QPrinter_->setResolution(Resolution_);
    QPrinter_->setFullPage(false);
    QPrinter_->setColorMode(QPrinter::Color);
    QPrinter_->setDocName(Q(Title));
    QPrinter_->setCreator(QStringLiteral("Norix"));
    if (!QPrinter_->setPageLayout(MakeLayout(PageSize_, Orientation_, Margins_))) {
        Cleanup();
        throw EPrinterError("Принтер не принимает этот размер бумаги и поля");
    }
    if (!Painter_->begin(QPrinter_.get())) {
        Cleanup();
        throw EPrinterError("Не удалось начать печать в файл " + target);
    }
    Painter_->setRenderHint(QPainter::Antialiasing, false);
    Painter_->setRenderHint(QPainter::TextAntialiasing, false);
    Painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    Printing_ = true;
    PageNumber_ = 1;
    Canvas().FontPixelsPerInch = Resolution_;
    Canvas().Flush(); // a new painter: nothing given to it yet
}

void TPrinter::NewPage()
{
    if (!Printing_)
        throw EPrinterError("Печать не начата");
    if (!QPrinter_->newPage())
        throw EPrinterError("Не удалось начать новую страницу");
    ++PageNumber_;
    Canvas().Flush();
}

void TPrinter::Cleanup()
{
    if (Painter_->isActive())
        Painter_->end();
    QPrinter_.reset();
    RemoveFile(TempPdf_);
    TempPdf_.clear();
    Printing_ = false;
    PageNumber_ = 0;
    if (Canvas_)
        Canvas_->Flush();
}

void TPrinter::Abort()
{
    if (!Printing_)
        return;
    Aborted_ = true;
    Cleanup();
}

void TPrinter::EndDoc()
{
    if (!Printing_)
        return;
    const bool written = Painter_->end();
    QPrinter_.reset();
    if (Canvas_)
        Canvas_->Flush();
    Printing_ = false;
    PageNumber_ = 0;
    try {
        if (!written || QFileInfo(Q(TempPdf_)).size() <= 0)
            throw EPrinterError("Не удалось записать задание печати"
                                + (OutputFileName_.empty() ? std::string() : " в файл " + OutputFileName_));
        Deliver();
    } catch (...) {
        RemoveFile(TempPdf_);
        TempPdf_.clear();
        throw;
    }
    RemoveFile(TempPdf_);
    TempPdf_.clear();
}

void TPrinter::Deliver()
{
    if (!OutputFileName_.empty()) {
        if (EffectiveFileFormat() == TPrintFileFormat::PostScript) {
            ConvertPdfToPostScript(TempPdf_, OutputFileName_);
        } else {
            RenameOver(TempPdf_, OutputFileName_);
            TempPdf_.clear();
        }
        return;
    }
    const QString program = QFileInfo(Q(SpoolCommand)).isAbsolute()
        ? Q(SpoolCommand)
        : QStandardPaths::findExecutable(Q(SpoolCommand));
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        throw EPrinterError("Не найдена программа печати «" + SpoolCommand + "»: задание не отправлено на принтер");
    QStringList args;
    if (!PrinterName_.empty())
        args << QStringLiteral("-d") << Q(PrinterName_);
    args << QStringLiteral("-n") << QString::number(std::max(Copies, 1));
    args << QStringLiteral("-t") << Q(Title) << QStringLiteral("--") << Q(TempPdf_);
    std::string reason;
    if (!RunHelper(program, args, reason)) {
        const std::string printer = PrinterName_.empty() ? std::string("принтер по умолчанию") : PrinterName_;
        throw EPrinterError("Не удалось отправить задание на " + printer + ": " + reason);
    }
}

// ---------------------------------------------------------------------------

TPrinter& Printer()
{
    if (Installed)
        return *Installed;
    static TPrinter printer;
    return printer;
}

TPrinter* SetPrinter(TPrinter* printer)
{
    TPrinter* previous = Installed;
    Installed = printer;
    return previous;
}

int PrintResolutionFor(double SF)
{
    const long double dpi = static_cast<long double>(SF) * 25.4L;
    if (!(dpi >= 1)) return 1;
    if (dpi > 9600) return 9600;
    return static_cast<int>(std::lround(static_cast<double>(dpi)));
}

bool GhostscriptAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty(); }

void ConvertPdfToPostScript(const std::string& pdfFile, const std::string& psFile)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        throw EPrinterError("Не найден Ghostscript (программа gs): PostScript не записан в файл " + psFile);
    const QFileInfo out(Q(psFile));
    const bool eps = HasExtension(psFile, "eps");
    const std::string temp = ReserveTemp(out.absolutePath(), out.fileName(), eps ? QStringLiteral(".eps") : QStringLiteral(".ps"));
    if (temp.empty())
        throw EPrinterError("Не удалось записать файл " + psFile + ": папка недоступна для записи");
    // Ghostscript reads "%" in an output name as a page number field.
    QString outArg = Q(temp);
    outArg.replace(QLatin1Char('%'), QLatin1String("%%"));
    const QStringList args{QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                           QStringLiteral("-dSAFER"),
                           eps ? QStringLiteral("-sDEVICE=eps2write") : QStringLiteral("-sDEVICE=ps2write"),
                           eps ? QStringLiteral("-dLastPage=1") : QStringLiteral("-dAutoRotatePages=/None"),
                           QStringLiteral("-sOutputFile=") + outArg, QStringLiteral("-f"), Q(pdfFile)};
    std::string reason;
    if (!RunHelper(gs, args, reason) || QFileInfo(Q(temp)).size() <= 0) {
        RemoveFile(temp);
        throw EPrinterError("Ghostscript не смог записать PostScript в файл " + psFile
                            + (reason.empty() ? std::string() : ": " + reason));
    }
    RenameOver(temp, psFile);
}
