#pragma once

#include <QString>

class QFileDialog;

// The picture dialog's filters: "Bitmap", "JPEG", "GIF" and "All Picture Types", shown with the
// patterns *.bmp, *.jpg and *.gif, with "All Picture Types" selected. What they match is a
// little wider than what they show: the name's case is ignored and *.jpg takes *.jpeg too, so
// a camera's IMG_0001.JPG and a photo.jpeg are listed.
void setUpPictureFilters(QFileDialog* dialog);

// Where the dialog starts: the folder of the picture chosen last in this run when it still
// exists, else the player's Pictures folder, else the home folder.
QString pictureDialogFolder(const QString& lastChosenFolder);

// Hides what the dialog left on screen once it has closed: its name completer's list stays
// up by itself when the dialog is accepted while the list shows (or shows after a delay),
// and would take the next key press meant for the main window.
void closeDialogPopups(QFileDialog* dialog);

// Empties the dialog's name box, so that each opening starts with no name in it (and Enter
// alone does not load the last picture again).
void clearFileName(QFileDialog* dialog);
