#include "app/desktoplinks.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// How long the opener's answer is awaited; what ends later is no answer about the link.
constexpr qint64 kAnswerMs = 10000;
constexpr int kStartMs = 5000;

bool sandboxed() { return qEnvironmentVariableIsSet("FLATPAK_ID") || qEnvironmentVariableIsSet("SNAP"); }

} // namespace

bool openOnDesktop(const QUrl& link, const std::function<void()>& failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || sandboxed())
        return QDesktopServices::openUrl(link);
    // Without a parent: a process object destroyed with the program would kill its opener,
    // and with it a browser that the opener became.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QString::fromLatin1(link.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer running;
    running.start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed, running](int code, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && code != 0 && running.elapsed() < kAnswerMs && failed)
                             failed();
                         process->deleteLater();
                     });
    process->start();
    if (!process->waitForStarted(kStartMs)) {
        delete process;
        return false;
    }
    return true;
}
