#pragma once
// The reason a file operation failed, in our own Russian words: the texts Qt
// and the C library give are English on most systems and never reach the user.

#include <string>

class QFileDevice;

// Why the last operation on the file failed ("нет доступа", "нет места на
// диске", ...), by the system's error behind it or else by the kind of the
// failure.
std::string FileErrorText(const QFileDevice& file);
// The same for a C library error number.
std::string SystemErrorText(int errorNumber);
