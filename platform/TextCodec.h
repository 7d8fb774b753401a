#pragma once
// The legacy files are Windows-1251 with CRLF lines; inside the program every
// text is UTF-8. These helpers convert at the file boundary.

#include <string>
#include <string_view>
#include <vector>

// Windows-1251 bytes to UTF-8. Every byte has a meaning: 0x98, which has no
// character, becomes the control character U+0098 and converts back to 0x98.
std::string Cp1251ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1251. A character with no Windows-1251 code becomes "?";
// `lossless`, when given, tells whether every character had one. Invalid UTF-8
// bytes are taken as Windows-1251 bytes already (texts typed on Windows).
std::string Utf8ToCp1251(std::string_view text, bool* lossless = nullptr);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Number of Windows-1251 bytes the text takes (its length in the files).
size_t Cp1251Length(std::string_view utf8);

// Cuts a UTF-8 text to at most maxChars characters, i.e. maxChars
// Windows-1251 bytes (the short strings of the files hold 255, font names 25),
// never inside a character.
std::string TruncateCp1251(std::string_view utf8, size_t maxChars);

// Splits text into lines at CRLF, LF or CR; a final line break adds no line.
std::vector<std::string> SplitLines(std::string_view text);
// Joins lines, each followed by CRLF.
std::string JoinLinesCrlf(const std::vector<std::string>& lines);

// Reads a Windows-1251 text file as UTF-8 lines. A file that starts with a
// UTF-8 byte-order mark is read as UTF-8. Throws EFileError when it cannot be
// read.
std::vector<std::string> ReadTextLines(const std::string& path);
// Writes UTF-8 lines as a Windows-1251 text file with CRLF line ends, through
// the atomic writer. Throws EFileError on failure.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// The code point cp appended to out in UTF-8.
void AppendUtf8(std::string& out, char32_t cp);
