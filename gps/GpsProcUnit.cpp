#include "gps/GpsProcUnit.h"

#include "common/DVarGlob.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

namespace {

// Lines listed by name in the message about a file's bad lines.
constexpr size_t kErrorsListed = 10;
// Fields the description is made of.
constexpr size_t kDescriptionFields = 5;

bool IsBlankLine(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// Characters of a field quoted in a message; a longer field is cut there.
constexpr size_t kQuotedChars = 40;

// "«text»" for the messages: a long field (a file that is no survey file can
// hold a megabyte on one line) as its first characters and "…".
std::string Quoted(std::string_view s)
{
    std::string text = TruncateCp1251(s, kQuotedChars);
    if (text.size() < s.size()) text += "…";
    return "«" + text + "»";
}

// A whole decimal number (an optional sign and digits) that fits 32 bits.
bool ParseWhole(std::string_view s, int32_t& value)
{
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    int32_t v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    value = v;
    return true;
}

// The fields of a field text after its first one: each the text up to the
// next ";".
std::vector<std::string_view> FieldsAfterFirst(std::string_view t)
{
    std::vector<std::string_view> fields;
    size_t p = t.find(';');
    if (p == std::string_view::npos) return fields;
    t.remove_prefix(p + 1);
    while ((p = t.find(';')) != std::string_view::npos) {
        fields.push_back(t.substr(0, p));
        t.remove_prefix(p + 1);
    }
    return fields;
}

struct TRealField {
    size_t Position; // among the fields after the first
    double RGps::*Value;
    const char* Missing; // the reason when the field is empty or missing
    const char* Name;    // "координата X": the reason when it is not a number
};

} // namespace

std::string GpsFieldText(std::string_view Line)
{
    std::string source(Line);
    source += ';'; // the end of the line closes its last field
    std::string t;
    t.reserve(source.size());
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == ' ') {
            t += ';';
            ++i;
            while (i < source.size() && static_cast<unsigned char>(source[i]) <= 32) ++i;
        } else {
            t += source[i++];
        }
    }
    return t;
}

TGpsLine ParseGpsLine(std::string_view Line, TGpsFileKind Kind)
{
    TGpsLine result;
    if (IsBlankLine(Line)) {
        result.Skipped = true;
        return result;
    }
    const std::string t = GpsFieldText(Line);
    const std::vector<std::string_view> fields = FieldsAfterFirst(t);
    auto field = [&](size_t i) -> std::string_view { return i < fields.size() ? fields[i] : std::string_view(); };

    const std::string_view number = field(0);
    if (number.empty()) {
        result.Reason = "нет номера точки";
        return result;
    }
    if (!ParseWhole(number, result.Point.Number)) {
        result.Reason = "номер точки " + Quoted(number) + " — не целое число";
        return result;
    }

    const bool out = Kind == TGpsFileKind::Out;
    const TRealField reals[] = {
        {out ? 2u : 1u, &RGps::X, "нет координаты X", "координата X"},
        {out ? 1u : 2u, &RGps::Y, "нет координаты Y", "координата Y"},
        {3u, &RGps::H, "нет высоты", "высота"},
    };
    // Reported in the order of the line's fields.
    std::vector<const TRealField*> order{&reals[0], &reals[1], &reals[2]};
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->Position < b->Position; });
    for (const TRealField* r : order) {
        const std::string_view text = field(r->Position);
        if (text.empty()) {
            result.Reason = r->Missing;
            return result;
        }
        double v = 0;
        if (!TryStrToFloat(text, v)) {
            result.Reason = std::string(r->Name) + " " + Quoted(text) + " — не число";
            return result;
        }
        result.Point.*(r->Value) = v;
    }

    const size_t first = out ? 7 : 4;
    std::string description;
    for (size_t i = first; i < first + kDescriptionFields && i < fields.size(); ++i) {
        description += fields[i];
        description += ' ';
    }
    while (!description.empty() && static_cast<unsigned char>(description.back()) <= 32) description.pop_back();
    result.Point.Description = std::move(description);
    result.Ok = true;
    return result;
}

std::vector<std::string> ReadSurveyLines(const std::string& FileName)
{
    const std::string bytes = ReadWholeFile(FileName);
    std::string_view text(bytes);
    if (text.starts_with("\xEF\xBB\xBF")) return SplitLines(text.substr(3));
    // instruments and their software write UTF-8 as well as Windows-1251
    if (IsValidUtf8(text)) return SplitLines(text);
    return SplitLines(Cp1251ToUtf8(text));
}

TGpsFileContents ReadGpsFile(const std::string& FileName, TGpsFileKind Kind)
{
    const std::vector<std::string> lines = ReadSurveyLines(FileName);
    TGpsFileContents contents;
    for (size_t i = 0; i < lines.size(); ++i) {
        TGpsLine line = ParseGpsLine(lines[i], Kind);
        if (line.Skipped) continue;
        if (line.Ok) contents.Points.push_back(std::move(line.Point));
        else contents.Errors.push_back({static_cast<int>(i + 1), std::move(line.Reason)});
    }
    contents.Points.push_back(RGps{}); // the spare
    return contents;
}

bool ReadGpsPointsFile(const std::string& FileName, TGpsFileKind Kind)
{
    TGpsFileContents contents;
    try {
        contents = ReadGpsFile(FileName, Kind);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    if (!contents.Errors.empty()) {
        const size_t good = contents.Points.size() - 1;
        std::string text = "Ошибки в файле " + FileName + ":";
        for (size_t i = 0; i < contents.Errors.size() && i < kErrorsListed; ++i)
            text += "\nстрока " + IntToStr(contents.Errors[i].Line) + ": " + contents.Errors[i].Reason;
        if (contents.Errors.size() > kErrorsListed)
            text += "\n(всего строк с ошибками: " + IntToStr(static_cast<int64_t>(contents.Errors.size())) + ")";
        if (good == 0) {
            Ui().ShowMessage(text + "\nТочки не импортированы.");
            return false;
        }
        text += "\nЭти строки не будут импортированы. Импортировать остальные точки ("
              + IntToStr(static_cast<int64_t>(good)) + ")?";
        if (Ui().MessageDlg(text, mtConfirmation, mbYesNo) != mrYes) return false;
    }
    GpsPoints = std::move(contents.Points);
    PointsToObjects();
    return true;
}

bool ReadGpsOut(const std::string& FileName)
{
    return ReadGpsPointsFile(FileName, TGpsFileKind::Out);
}

bool ReadSokkiaSdr(const std::string& FileName)
{
    return ReadGpsPointsFile(FileName, TGpsFileKind::Sdr);
}

bool ReadExcelPrn(const std::string& FileName)
{
    return ReadGpsPointsFile(FileName, TGpsFileKind::Prn);
}

int GpsPointCount()
{
    return GpsPoints.empty() ? 0 : static_cast<int>(GpsPoints.size()) - 1;
}

void PointsToObjects()
{
    ClearObjectList();
    const int n = GpsPointCount();
    for (int i = 0; i < n; ++i) {
        const RGps& p = GpsPoints[static_cast<size_t>(i)];
        auto obj = std::make_unique<TObj>();
        obj->Number = p.Number;
        obj->StartNode = -1;
        obj->EndNode = -1;
        obj->Kind = 1;
        obj->Code = 0;
        obj->Label = TruncateCp1251(p.Description, 255);
        obj->Elevation = p.H;
        obj->AddPoint(TXY{p.X, p.Y});
        LastObjectNumber = std::max(LastObjectNumber, p.Number);
        AppendObject(std::move(obj));
    }
}

void ObjectsToPoints()
{
    GpsPoints.clear();
    for (const auto& obj : ObjectList) {
        if (obj->Kind != 1 || obj->PointCount != 1 || obj->Points.size() != 1) continue;
        RGps p;
        p.Number = obj->Number;
        p.X = obj->Points[0].X;
        p.Y = obj->Points[0].Y;
        p.H = obj->Elevation;
        p.Description = obj->Label;
        GpsPoints.push_back(std::move(p));
    }
    GpsPoints.push_back(RGps{}); // the spare
}
