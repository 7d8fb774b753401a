#pragma once
// File helpers: whole-file reads, the atomic writer, the class library's file
// name functions and the companion-file lookup of maps copied from Windows.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file could not be opened, read or written; the message names the file and
// is meant for the user.
class EFileError : public std::runtime_error {
public:
    EFileError(const std::string& fileName, const std::string& message)
        : std::runtime_error(message), FileName(fileName) {}
    std::string FileName;
};

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
int64_t FileSize(const std::string& path); // -1 when it does not exist

// Reads the whole file. Throws EFileError "Не удалось открыть файл <name>".
std::string ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so a failed write leaves the old file whole. Throws EFileError
// "Не удалось записать файл <name>: <reason>".
void AtomicWriteFile(const std::string& path, std::string_view bytes);

// "\" becomes "/" (paths typed or stored on Windows).
std::string NormalizeSeparators(std::string_view path);
// Joins a folder and a name with exactly one "/" between them.
std::string PathJoin(std::string_view folder, std::string_view name);

// The class library's meanings: the extension is the part from the last "."
// of the last path component ("" when it has none); a dotted folder is not an
// extension. ChangeFileExt replaces it, or appends the new one.
std::string ExtractFileExt(std::string_view path);
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string ExtractFileName(std::string_view path);  // last component
std::string ExtractFilePath(std::string_view path);  // folder with its final "/"
std::string ExtractFileDir(std::string_view path);   // folder without it
std::string ExtractFileBaseName(std::string_view path); // name without extension

// Looks up an existing file by its exact name first, then by a
// case-insensitive match of each missing path component. Returns the name that
// exists, or "" when none does.
std::string FindFileCaseInsensitive(const std::string& path);

// The path's companion with another extension: the exact name, else a
// case-insensitive match, else the exact name (which does not exist).
std::string CompanionFile(const std::string& path, std::string_view ext);

// Files of a folder whose names end with the extension (case-insensitive),
// sorted by name regardless of case; names only.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view ext);

// The XDG data home: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; "" when neither is known.
std::string XdgDataHome();
// Copies every file under From (sub-folders too) that To does not hold yet
// into To, making the folders it needs; a file already in To is never
// replaced. The copies are writable by their owner. False when To cannot be
// made or a copy failed (the other files are copied all the same).
bool SeedFolder(const std::string& From, const std::string& To);
