/*
 * Finds the folder of the running program and decides where the saved picture copy lives. On Linux
 * the path is read from /proc/self/exe as raw bytes, elsewhere it comes from Qt; a folder that
 * fails a check gives an empty string. savedCopyFolder accepts that empty string and answers it
 * with the per-user data folder.
 */
#include "app/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace

QString savedCopyFolder(const QString& programFolder)
{
    if (!programFolder.isEmpty() && QFileInfo(programFolder).isWritable() && isOwnedByUser(programFolder)
        && !isInstalledFolder(programFolder))
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
