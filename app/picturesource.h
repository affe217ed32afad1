#pragma once

#include <QByteArray>
#include <QString>

class QMimeData;
class QWidget;

// A picture offered to the window from outside a file dialog: dropped on it, or in the
// clipboard. What is offered decides what is loaded: the first of a list of files if it is a
// local file, else picture data of an image type. A folder, a remote address (never
// fetched) or any other first entry of a list is offered, and refused by the load as a
// file that is not a picture is; an offer of nothing of the kind is no picture at all.
struct OfferedPicture {
    enum class Kind {
        Nothing,  // no file list and no picture data
        File,     // `path`, a local file (which the load recognises by its content)
        Data,     // `bytes` of the first image type offered
        Refused,  // a list whose first entry is no local file: a folder, a remote address …
    };
    Kind kind = Kind::Nothing;
    QString path;
    QByteArray bytes;
    QString name;  // what the news calls it: the file's name, or `dataName` for data
};

// `dataName` names picture data: "dropped picture", "pasted picture".
OfferedPicture offeredPicture(const QMimeData& mime, const QString& dataName);

// The clipboard's picture, or its first file, as Ctrl+V offers it; with nothing of the kind in
// it, a box over `window` says so and none is offered.
OfferedPicture pastedPicture(QWidget* window);
