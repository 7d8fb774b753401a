#pragma once
// Small lists (layers, code groups, chosen codes) kept as rich-text documents,
// one item a paragraph, as the hidden rich-text boxes of the forms wrote them.

#include <string>
#include <vector>

// Reads the items of a list document: one item per paragraph, in order,
// each trimmed of trailing blanks; blank paragraphs are no items. A file that
// does not start with "{\rtf" is read as plain Windows-1251 text (UTF-8 when
// it starts with a byte-order mark), one item a line. Formatting, font and
// colour tables, style sheets, document information and other destinations
// are skipped; "\'xx" is a Windows-1251 byte, "\uN" a Unicode character,
// "\tab" a tab and "\line" (a break inside a paragraph) a blank.
// A damaged document (unbalanced, cut short) gives the items read up to the
// damage. Throws EFileError when the file cannot be read.
std::vector<std::string> ReadRtfList(const std::string& path);

// Writes the items as a small rich-text document (Windows-1251 code page, one
// font, one paragraph per item) through the atomic writer. Characters outside
// Windows-1251 are written as "\uN" with the fallback "?" (as "\'3f"). Line
// breaks and other control characters inside an item become blanks, so each
// item stays one paragraph.
// Throws EFileError on failure.
void WriteRtfList(const std::string& path, const std::vector<std::string>& items);

// The same two on text held in memory (the document's bytes).
std::vector<std::string> ParseRtfList(const std::string& bytes);
std::string BuildRtfList(const std::vector<std::string>& items);
