#pragma once
// The program folder: where the classifier pairs, layer lists, fill pictures
// and the other files the user changes are looked up and kept. It is the
// working directory at start when that holds the classifier pair "sem100n"
// (sem100n.smn and sem100n.ris, in any case); else the user's data folder
// (the XDG data home's "Norix"), seeded from the data installed beside the
// executable (the build copies data/ there): each shipped file the user's
// folder lacks is copied in, none is ever replaced, so neither a rebuild nor
// an update loses what the user changed, and the program also starts from a
// desktop menu. The installed data serve themselves only when the user's
// folder cannot be made.

#include <string>

// True when the folder holds both files of the classifier pair "sem100n".
bool HoldsClassifierPair(const std::string& Folder);

// The working directory when it holds the pair; else the user's data folder
// (seeded first from the installed data) when that holds it; else the
// installed data folder when that does; else the working directory (the
// caller reports the missing classifier). No trailing "/".
std::string ResolveProgramFolder(const std::string& WorkingDir, const std::string& InstalledData,
                                 const std::string& UserData);
// The same for the running process.
std::string ResolveProgramFolder();
// The survey edition's program folder (it does not look in the working
// directory): the user's data folder, seeded first, when it holds the pair;
// else the installed data folder.
std::string ResolveUserProgramFolder(const std::string& InstalledData, const std::string& UserData);
std::string ResolveUserProgramFolder();

// The folder of the installed data: "data" beside the executable.
std::string InstalledDataFolder();
// For tests: another folder in its place ("" puts the real one back).
void SetInstalledDataFolder(const std::string& Folder);

// The user's data folder: "Norix" in the XDG data home ("" when there is no
// home to put it in).
std::string UserDataFolder();
// For tests: another folder in its place ("" puts the real one back).
void SetUserDataFolder(const std::string& Folder);
// A file the program keeps for the user (the colour library, the land-area
// directory): its name in the user's data folder; in the folder Fallback
// when there is no user's data folder.
std::string UserDataFile(const std::string& Name, const std::string& Fallback);
