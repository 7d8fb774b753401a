#include "common/ProgramFolder.h"

#include "platform/Files.h"

#include <QCoreApplication>
#include <QDir>

namespace {

std::string InstalledDataOverride;

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

} // namespace

bool HoldsClassifierPair(const std::string& Folder)
{
    if (Folder.empty()) return false;
    return !FindFileCaseInsensitive(PathJoin(Folder, "sem100n.smn")).empty()
        && !FindFileCaseInsensitive(PathJoin(Folder, "sem100n.ris")).empty();
}

std::string ResolveProgramFolder(const std::string& WorkingDir, const std::string& InstalledData)
{
    if (HoldsClassifierPair(WorkingDir)) return WithoutTrailingSlash(WorkingDir);
    if (HoldsClassifierPair(InstalledData)) return WithoutTrailingSlash(InstalledData);
    return WithoutTrailingSlash(WorkingDir);
}

std::string ResolveProgramFolder()
{
    return ResolveProgramFolder(QDir::currentPath().toStdString(), InstalledDataFolder());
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
