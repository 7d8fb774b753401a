#include "common/ProgramFolder.h"

#include "platform/Files.h"

#include <QCoreApplication>
#include <QDir>

namespace {

std::string InstalledDataOverride;
std::string UserDataOverride;

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The user's folder seeded from the installed data; true when it then holds
// the classifier pair.
bool SeededWithPair(const std::string& InstalledData, const std::string& UserData)
{
    if (UserData.empty()) return false;
    SeedFolder(InstalledData, UserData);
    return HoldsClassifierPair(UserData);
}

} // namespace

bool HoldsClassifierPair(const std::string& Folder)
{
    if (Folder.empty()) return false;
    return !FindFileCaseInsensitive(PathJoin(Folder, "sem100n.smn")).empty()
        && !FindFileCaseInsensitive(PathJoin(Folder, "sem100n.ris")).empty();
}

std::string ResolveProgramFolder(const std::string& WorkingDir, const std::string& InstalledData,
                                 const std::string& UserData)
{
    if (HoldsClassifierPair(WorkingDir)) {
        // started in the user's folder itself (scripts/run): kept up with the shipped files too
        if (!UserData.empty() && WithoutTrailingSlash(WorkingDir) == WithoutTrailingSlash(UserData))
            SeedFolder(InstalledData, UserData);
        return WithoutTrailingSlash(WorkingDir);
    }
    if (SeededWithPair(InstalledData, UserData)) return WithoutTrailingSlash(UserData);
    if (HoldsClassifierPair(InstalledData)) return WithoutTrailingSlash(InstalledData);
    return WithoutTrailingSlash(WorkingDir);
}

std::string ResolveProgramFolder()
{
    return ResolveProgramFolder(QDir::currentPath().toStdString(), InstalledDataFolder(), UserDataFolder());
}

std::string ResolveUserProgramFolder(const std::string& InstalledData, const std::string& UserData)
{
    if (SeededWithPair(InstalledData, UserData)) return WithoutTrailingSlash(UserData);
    return WithoutTrailingSlash(InstalledData);
}

std::string ResolveUserProgramFolder()
{
    return ResolveUserProgramFolder(InstalledDataFolder(), UserDataFolder());
}

std::string InstalledDataFolder()
{
    if (!InstalledDataOverride.empty()) return InstalledDataOverride;
    if (!QCoreApplication::instance()) return {};
    return PathJoin(QCoreApplication::applicationDirPath().toStdString(), "data");
}

void SetInstalledDataFolder(const std::string& Folder)
{
    InstalledDataOverride = Folder;
}

std::string UserDataFolder()
{
    if (!UserDataOverride.empty()) return UserDataOverride;
    const std::string home = XdgDataHome();
    return home.empty() ? std::string() : PathJoin(home, "Norix");
}

void SetUserDataFolder(const std::string& Folder)
{
    UserDataOverride = Folder;
}

std::string UserDataFile(const std::string& Name, const std::string& Fallback)
{
    const std::string folder = UserDataFolder();
    return PathJoin(folder.empty() ? Fallback : folder, Name);
}
