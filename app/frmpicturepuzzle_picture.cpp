// Loading a picture into the preview grid, and its saved copy.
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>

#include <optional>

#include "app/frmpicturepuzzle.h"
#include "app/picturedialog.h"
#include "picture/decode.h"
#include "picture/pieces.h"
#include "picture/savedcopy.h"

void FrmPicturePuzzle::cmdLoadPic_Click()
{
    QFileDialog* dialog = openDialog();
    dialog->setDirectory(pictureDialogFolder(m_lastPictureFolder));
    dialog->selectFile(QString());
    const int answer = dialog->exec();
    closeDialogPopups(dialog);
    activateWindow();
    if (answer != QDialog::Accepted)
        return;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    m_lastPictureFolder = QFileInfo(chosen.front()).absolutePath();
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
        // The copy is encoded while the pieces are painted; it replaces the old one only after.
        std::optional<picture::BitmapCopy> copy;
        if (saveCopy && !m_programDirectory.isEmpty())
            copy.emplace(decoded, picture::savedCopyPath(m_programDirectory));
        const std::vector<picture::PieceSource> sources = picture::pieceSources(*slicing);
        const std::vector<QImage> pieces = picture::renderPieces(decoded, sources, devicePixelRatioF());
        for (std::size_t i = 0; i < sources.size(); ++i)
            picImageShow[static_cast<std::size_t>(sources[i].piece)]->paintPicture(QPixmap::fromImage(pieces[i]));
        m_pictureLoaded = true;
        // With the program's folder unknown the copy cannot be written: as in a folder that
        // cannot be written, the pieces stay and the result is false.
        if (!saveCopy)
            return true;
        return copy && copy->finish();
    } catch (...) {
        return false;
    }
}
