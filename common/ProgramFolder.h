#pragma once
// The program folder: where the classifier pairs, layer lists and fill
// pictures are looked up. It is the working directory at start when that
// holds the classifier pair "sem100n" (sem100n.smn and sem100n.ris, in any
// case), else the folder of the data installed beside the executable (the
// build copies data/ there), so the program also starts from a desktop menu.

#include <string>

// True when the folder holds both files of the classifier pair "sem100n".
bool HoldsClassifierPair(const std::string& Folder);

// The working directory when it holds the pair; else the installed data
// folder when that does; else the working directory (the caller reports the
// missing classifier). No trailing "/".
std::string ResolveProgramFolder(const std::string& WorkingDir, const std::string& InstalledData);
// The same for the running process.
std::string ResolveProgramFolder();

// The folder of the installed data: "data" beside the executable.
std::string InstalledDataFolder();
// For tests: another folder in its place ("" puts the real one back).
void SetInstalledDataFolder(const std::string& Folder);
