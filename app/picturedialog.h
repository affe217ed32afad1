#pragma once

#include <QFileDialog>
#include <QString>

// The Load Picture dialog: Qt's file dialog whose name completer's list goes before the dialog
// does. A list still up as the dialog closes keeps the toolkit from taking the main window as
// active when a window manager gives it the keyboard at once (mutter): the window has the
// keyboard, but a screen reader hears nothing of it.
class PictureDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void done(int result) override;
};

// Sets up the picture dialog `cdgOpen` to open in `folder` on the filter named `filter` (one
// of its own, as selectedNameFilter() gave it; "All Picture Types" when empty or unknown): Qt's own dialog on every platform
// and theme (a platform's chooser may match the patterns by case and offer renames), with an
// empty name box and nothing selected, so Enter alone loads nothing. It only chooses: no file
// or folder is moved, renamed, deleted or made from it. Any typed name is taken: one that is
// no picture, or no file at all, changes nothing and shows no message.
// Its filters: "Bitmap", "JPEG", "GIF" and "All Picture Types", shown with the patterns *.bmp,
// *.jpg and *.gif, with "All Picture Types" selected. What they match is a little wider than
// what they show: the name's case is ignored and *.jpg takes *.jpeg too, so a camera's
// IMG_0001.JPG and a photo.jpeg are listed.
void setUpPictureDialog(QFileDialog* dialog, const QString& folder, const QString& filter);

// Where the dialog starts: the folder of the picture chosen last in this run when it still
// exists, else the player's Pictures folder, else the home folder.
QString pictureDialogFolder(const QString& lastChosenFolder);

// Hides what the dialog left on screen once it has closed: its name completer's list stays
// up by itself when the dialog is accepted while the list shows (or shows after a delay),
// and would take the next key press meant for the main window.
void closeDialogPopups(QFileDialog* dialog);
