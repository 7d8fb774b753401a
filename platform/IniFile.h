#pragma once
// Settings files in the INI form, like the class library's TIniFile:
//
//   [Section]
//   Key=Value
//
// UTF-8 text with LF line ends, sections separated by a blank line, so other
// INI readers (Python's configparser among them) read it too. Section and key
// names are found regardless of case and written as first given. Every
// Write*, EraseSection and DeleteKey saves the file at once through the atomic
// writer, as the class library's TIniFile does; UpdateFile saves it again.
// Reading keeps comment lines (";" or "#"); blank lines, lines that are
// neither a section, a key nor a comment, and later duplicates of a section or
// key (which are never read) are dropped when the file is written. A file
// that is not UTF-8 is taken as Windows-1251.

#include <cstdint>
#include <string>
#include <vector>

class TIniFile {
public:
    // A bare file name ("Norix.INI") means that file in the per-user
    // configuration folder (ConfigFolder()); a name with a folder is used as
    // given. A missing file is an empty one.
    explicit TIniFile(const std::string& fileName);

    // The file actually used.
    const std::string& FileName() const { return FileName_; }

    // The value as written, without blanks around it; the default when the
    // section or the key is missing.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A decimal or hexadecimal ("$1F", "0x1F") integer; the default when the
    // key is missing or its value is not a number.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
    // An integer value: 0 is false, any other number true; else the default.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    // A real with "." (a "," as the only separator is accepted too, as
    // Windows programs wrote it under a Russian locale); else the default.
    double ReadFloat(const std::string& section, const std::string& key, double def) const;

    // Sets the value (line breaks in it become blanks) and saves the file.
    // Throws EFileError when the file cannot be written, std::invalid_argument
    // for a section or key name no INI file can hold.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value); // "1" / "0"
    void WriteFloat(const std::string& section, const std::string& key, double value); // FloatToStr

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    // Names of the sections, and of the keys of one section, in file order.
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const;

    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);

    // Writes the whole file (its folder is created when missing). Throws
    // EFileError on failure, also when the file exists but could not be read
    // at the start, so its contents are never replaced by an empty file.
    void UpdateFile();

    // The per-user configuration folder of the programs, without a final "/".
    static std::string ConfigFolder();

private:
    struct TLine {
        bool IsPair = false; // else a comment, kept as it was
        std::string Key;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TLine> Lines;
    };

    void Load();
    const TSection* FindSection(const std::string& name) const;
    TSection* FindSection(const std::string& name);
    static const TLine* FindKey(const TSection& s, const std::string& key);
    static TLine* FindKey(TSection& s, const std::string& key);

    std::string FileName_;
    std::vector<std::string> Leading_; // comments before the first section
    std::vector<TSection> Sections_;
    bool Unreadable_ = false;
};
