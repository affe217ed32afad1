// Loading a picture into the preview grid, and its saved copy.
#include <QCheckBox>
#include <QFileDialog>

#include "app/frmpicturepuzzle.h"
#include "picture/decode.h"
#include "picture/pieces.h"
#include "picture/savedcopy.h"

void FrmPicturePuzzle::cmdLoadPic_Click()
{
    cdgOpen->selectFile(QString());
    if (cdgOpen->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = cdgOpen->selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    if (LoadPuzzlePicture(chosen.front(), true))
        PaintTiles();
}

bool FrmPicturePuzzle::LoadPuzzlePicture(const QString& path, bool saveCopy)
{
    // Every failure is the result false: nothing is shown, nothing of the error is kept.
    try {
        const QImage decoded = picture::decodePicture(path);
        if (decoded.isNull())
            return false;
        const auto slicing = picture::slicingFor(decoded.width(), decoded.height());
        if (!slicing)
            return false;
        for (const picture::PieceSource& piece : picture::pieceSources(*slicing)) {
            controls::PictureBox* cell = picImageShow[static_cast<std::size_t>(piece.piece)];
            cell->paintPicture(picture::renderPiece(decoded, piece, cell->devicePixelRatioF()));
        }
        m_pictureLoaded = true;
        if (saveCopy)
            return picture::saveBitmapCopy(decoded, picture::savedCopyPath(m_programDirectory));
        return true;
    } catch (...) {
        return false;
    }
}
