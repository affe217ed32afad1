#include "app/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#ifdef Q_OS_LINUX
#include <climits>
#endif
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

QString findProgramFolder()
{
#ifdef Q_OS_LINUX
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path short without an error, so a result that fills the buffer counts
    // as a failure.
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
        return {};
    const QByteArray exe(buffer, static_cast<qsizetype>(length));
    const qsizetype slash = exe.lastIndexOf('/');
    if (slash < 0)
        return {};
    // /opt/game/puzzle gives /opt/game; a program directly under the root gives / instead of an
    // empty name.
    const QByteArray folderBytes = slash == 0 ? QByteArray("/") : exe.left(slash);
    QString folder = QFile::decodeName(folderBytes);
    if (QFile::encodeName(folder) != folderBytes)
        return {};  // a name the program could not open again
#else
    QString folder = QCoreApplication::applicationDirPath();
#endif
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isAbsolute() || !info.isDir())
        return {};
    return folder;
}

namespace {

// An installed program's folder: the install prefix beside it holds the desktop entry that
// every install puts there (the portable archive carries none).
bool isInstalledFolder(const QString& folder)
{
    // For /usr/bin this looks in /usr/share/applications.
    return QFileInfo::exists(
        QDir(folder).filePath(QStringLiteral("../share/applications/" PUZZLE_APP_ID ".desktop")));
}

bool isOwnedByUser(const QString& folder)
{
#ifdef Q_OS_UNIX
    // Root can write to other users' folders, so being writable does not show whose folder it is.
    return QFileInfo(folder).ownerId() == ::geteuid();
#else
    Q_UNUSED(folder);
    return true;
#endif
}

// An absolute folder named by the environment variable, taken only if its name is valid in
// the file-name encoding (decoded, it must give back the bytes the environment holds).
std::optional<QString> folderFromEnvironment(const char* name)
{
    const QByteArray bytes = qgetenv(name);
    if (bytes.isEmpty() || !bytes.startsWith('/'))
        return std::nullopt;
    const QString folder = QFile::decodeName(bytes);
    if (QFile::encodeName(folder) != bytes)
        return QString();  // named, but not as a file name the program could open again
    return folder;
}

// The per-user data folder, as the desktop's base directories name it: under XDG_DATA_HOME,
// else under HOME's .local/share. Empty without either (never under the file system's root),
// or when the folder that names it is not valid in the file-name encoding.
QString userDataFolder()
{
#ifdef Q_OS_UNIX
    const std::optional<QString> dataHome = folderFromEnvironment("XDG_DATA_HOME");
    if (!dataHome) {
        const std::optional<QString> home = folderFromEnvironment("HOME");
        if (!home || home->isEmpty() || QDir(*home).isRoot())
            return {};
    } else if (dataHome->isEmpty()) {
        return {};
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The folder, or the nearest of its parents that exists, with every link resolved, belongs
// to the user: a per-user folder reached through a link into another user's files is not
// this user's.
bool reallyOwnedByUser(const QString& folder)
{
    QFileInfo info(folder);
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    const QString real = info.canonicalFilePath();
    return !real.isEmpty() && isOwnedByUser(real);
}

} // namespace

QString savedCopyFolder(const QString& programFolder)
{
    if (!programFolder.isEmpty() && QFileInfo(programFolder).isWritable() && isOwnedByUser(programFolder)
        && !isInstalledFolder(programFolder))
        return programFolder;
    const QString userFolder = userDataFolder();
    return !userFolder.isEmpty() && reallyOwnedByUser(userFolder) ? userFolder : QString();
}
