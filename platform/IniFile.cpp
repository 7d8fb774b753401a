#include "platform/IniFile.h"

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Names match regardless of case, Cyrillic letters too.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin())) return true;
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool IsComment(std::string_view line) { return !line.empty() && (line.front() == ';' || line.front() == '#'); }

void CheckSection(const std::string& section)
{
    const std::string t = Trim(section);
    if (t.empty() || t != section || section.find_first_of("]\r\n") != std::string::npos)
        throw std::invalid_argument("INI section name not allowed: \"" + section + "\"");
}

void CheckKey(const std::string& key)
{
    const std::string t = Trim(key);
    if (t.empty() || t != key || key.find_first_of("=:\r\n") != std::string::npos || IsComment(key) ||
        key.front() == '[')
        throw std::invalid_argument("INI key name not allowed: \"" + key + "\"");
}

} // namespace

TIniFile::TIniFile(const std::string& fileName)
{
    const std::string name = NormalizeSeparators(fileName);
    if (name.find('/') == std::string::npos) FileName_ = ConfigFolder() + "/" + name;
    else FileName_ = name;
    Load();
}

std::string TIniFile::ConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/Norix";
}

void TIniFile::Load()
{
    if (!FileExists(FileName_)) {
        // a name that is there but no file (a folder) must not be written over
        Unreadable_ = QFileInfo::exists(QString::fromStdString(FileName_));
        return;
    }
    std::string bytes;
    try {
        bytes = ReadWholeFile(FileName_);
    } catch (const EFileError&) {
        Unreadable_ = true;
        return;
    }
    std::string_view view(bytes);
    if (view.size() >= 3 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
    const std::string text = IsValidUtf8(view) ? std::string(view) : Cp1251ToUtf8(view);

    TSection* current = nullptr;
    bool inDuplicate = false; // a repeated section: never read, so dropped
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = Trim(raw);
        if (line.empty()) continue;
        if (IsComment(line)) {
            if (inDuplicate) continue;
            TLine l;
            l.Value = line;
            if (current) current->Lines.push_back(std::move(l));
            else Leading_.push_back(line);
            continue;
        }
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close == std::string::npos) continue;
            const std::string name = Trim(std::string_view(line).substr(1, close - 1));
            if (name.empty()) {
                current = nullptr;
                inDuplicate = true;
                continue;
            }
            if (FindSection(name)) {
                current = nullptr;
                inDuplicate = true;
                continue;
            }
            Sections_.push_back(TSection{name, {}});
            current = &Sections_.back();
            inDuplicate = false;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !current) continue;
        std::string key = Trim(std::string_view(line).substr(0, eq));
        if (key.empty() || FindKey(*current, key)) continue;
        TLine l;
        l.IsPair = true;
        l.Key = std::move(key);
        l.Value = Trim(std::string_view(line).substr(eq + 1));
        current->Lines.push_back(std::move(l));
    }
}

const TIniFile::TSection* TIniFile::FindSection(const std::string& name) const
{
    for (const TSection& s : Sections_)
        if (SameName(s.Name, name)) return &s;
    return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const std::string& name)
{
    return const_cast<TSection*>(static_cast<const TIniFile*>(this)->FindSection(name));
}

const TIniFile::TLine* TIniFile::FindKey(const TSection& s, const std::string& key)
{
    for (const TLine& l : s.Lines)
        if (l.IsPair && SameName(l.Key, key)) return &l;
    return nullptr;
}

TIniFile::TLine* TIniFile::FindKey(TSection& s, const std::string& key)
{
    return const_cast<TLine*>(FindKey(static_cast<const TSection&>(s), key));
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    const TSection* s = FindSection(Trim(section));
    if (!s) return def;
    const TLine* l = FindKey(*s, Trim(key));
    return l ? l->Value : def;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const
{
    if (!ValueExists(section, key)) return def;
    int32_t v = 0;
    return TryStrToInt(ReadString(section, key, ""), v) ? v : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double def) const
{
    if (!ValueExists(section, key)) return def;
    std::string text = ReadString(section, key, "");
    double v = 0;
    if (TryStrToFloat(text, v)) return v;
    const size_t comma = text.find(',');
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
        text.find('.') == std::string::npos) {
        text[comma] = '.';
        if (TryStrToFloat(text, v)) return v;
    }
    return def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    CheckSection(section);
    CheckKey(key);
    std::string v = value;
    std::replace(v.begin(), v.end(), '\r', ' ');
    std::replace(v.begin(), v.end(), '\n', ' ');
    TSection* s = FindSection(section);
    if (!s) {
        Sections_.push_back(TSection{section, {}});
        s = &Sections_.back();
    }
    if (TLine* l = FindKey(*s, key)) {
        l->Value = Trim(v);
    } else {
        TLine nl;
        nl.IsPair = true;
        nl.Key = key;
        nl.Value = Trim(v);
        s->Lines.push_back(std::move(nl));
    }
    UpdateFile();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value)
{
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value)
{
    WriteString(section, key, FloatToStr(value));
}

bool TIniFile::SectionExists(const std::string& section) const { return FindSection(Trim(section)) != nullptr; }

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const
{
    const TSection* s = FindSection(Trim(section));
    return s && FindKey(*s, Trim(key));
}

std::vector<std::string> TIniFile::ReadSections() const
{
    std::vector<std::string> out;
    for (const TSection& s : Sections_) out.push_back(s.Name);
    return out;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::string> out;
    if (const TSection* s = FindSection(Trim(section)))
        for (const TLine& l : s->Lines)
            if (l.IsPair) out.push_back(l.Key);
    return out;
}

void TIniFile::EraseSection(const std::string& section)
{
    const std::string name = Trim(section);
    auto it = std::find_if(Sections_.begin(), Sections_.end(), [&](const TSection& s) { return SameName(s.Name, name); });
    if (it == Sections_.end()) return;
    Sections_.erase(it);
    UpdateFile();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    TSection* s = FindSection(Trim(section));
    if (!s) return;
    const std::string k = Trim(key);
    auto it = std::find_if(s->Lines.begin(), s->Lines.end(), [&](const TLine& l) { return l.IsPair && SameName(l.Key, k); });
    if (it == s->Lines.end()) return;
    s->Lines.erase(it);
    UpdateFile();
}

void TIniFile::UpdateFile()
{
    if (Unreadable_)
        throw EFileError(FileName_, "Не удалось прочитать файл " + FileName_ + ", он не перезаписан");
    std::string out;
    for (const std::string& c : Leading_) out += c + "\n";
    if (!Leading_.empty()) out += "\n";
    for (size_t i = 0; i < Sections_.size(); ++i) {
        if (i > 0) out += "\n";
        out += "[" + Sections_[i].Name + "]\n";
        for (const TLine& l : Sections_[i].Lines) {
            if (l.IsPair) out += l.Key + "=" + l.Value + "\n";
            else out += l.Value + "\n";
        }
    }
    const std::string folder = ExtractFileDir(FileName_);
    if (!folder.empty() && !DirectoryExists(folder)) QDir().mkpath(QString::fromStdString(folder));
    AtomicWriteFile(FileName_, out);
}
