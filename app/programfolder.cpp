#include "app/programfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <climits>
#include <unistd.h>
#endif

QString findProgramFolder()
{
#ifdef Q_OS_LINUX
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
        return {};
    const QByteArray exe(buffer, static_cast<qsizetype>(length));
    const qsizetype slash = exe.lastIndexOf('/');
    if (slash < 0)
        return {};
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

QString savedCopyFolder(const QString& programFolder)
{
    if (!programFolder.isEmpty() && QFileInfo(programFolder).isWritable())
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
