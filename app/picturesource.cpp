#include "app/picturesource.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <optional>

#include "controls/look.h"

namespace {

// The data of the first image type offered.
std::optional<QByteArray> pictureData(const QMimeData& mime)
{
    for (const QString& format : mime.formats())
        if (format.startsWith(QLatin1String("image/")))
            return mime.data(format);
    return std::nullopt;
}

} // namespace

OfferedPicture offeredPicture(const QMimeData& mime, const QString& dataName)
{
    const QList<QUrl> urls = mime.hasUrls() ? mime.urls() : QList<QUrl>();
    const std::optional<QByteArray> data = pictureData(mime);
    if (urls.isEmpty())
        return data ? OfferedPicture{OfferedPicture::Kind::Data, {}, *data, dataName} : OfferedPicture{};
    const QUrl& first = urls.front();
    const QString name = first.fileName().isEmpty() ? first.toDisplayString() : first.fileName();
    if (first.isLocalFile()) {
        const QString path = first.toLocalFile();
        if (!path.isEmpty() && !QFileInfo(path).isDir())
            return {OfferedPicture::Kind::File, path, {}, name};
    } else if (data) {
        // A picture dragged from a browser: its address, which is never fetched, and its data.
        return {OfferedPicture::Kind::Data, {}, *data, dataName};
    }
    return {OfferedPicture::Kind::Refused, {}, {}, name};
}

OfferedPicture pastedPicture(QWidget* window)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    OfferedPicture offer = mime ? offeredPicture(*mime, QStringLiteral("pasted picture")) : OfferedPicture{};
    if (offer.kind == OfferedPicture::Kind::Nothing) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(controls::kProgramName),
                        QStringLiteral("The clipboard holds no picture and no picture file."), QMessageBox::Ok, window);
        box.button(QMessageBox::Ok)->setIcon(QIcon());  // a plain OK button, as the solved box has
        box.exec();
    }
    return offer;
}
