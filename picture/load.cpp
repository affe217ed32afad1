#include "picture/load.h"

#include <optional>

#include "picture/decode.h"
#include "picture/pieces.h"
#include "picture/savedcopy.h"
#include "picture/slicing.h"

namespace picture {

PictureLoad loadPicture(const QString& path, qreal devicePixelRatio, const QString& copyPath)
{
    return loadPicture(decodePicture(path), devicePixelRatio, copyPath);
}

PictureLoad loadPicture(const QImage& decoded, qreal devicePixelRatio, const QString& copyPath)
{
    PictureCut cut = cutPicture(decoded, devicePixelRatio, copyPath);
    cut.load.copySaved = cut.copy && cut.copy->finish();
    return std::move(cut.load);
}

PictureCut cutPicture(const QImage& decoded, qreal devicePixelRatio, const QString& copyPath)
{
    PictureCut cut;
    PictureLoad& load = cut.load;
    if (decoded.isNull())
        return cut;
    load.size = decoded.size();
    const std::optional<Slicing> slicing = slicingFor(decoded.width(), decoded.height());
    if (!slicing)
        return cut;
    load.cut = true;
    if (!copyPath.isEmpty())
        cut.copy = std::make_unique<BitmapCopy>(decoded, copyPath);
    const std::vector<PieceSource> sources = pieceSources(*slicing);
    std::vector<QImage> drawings = renderPieces(decoded, sources, devicePixelRatio);
    load.pieces.reserve(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        load.pieces.push_back({sources[i].piece, std::move(drawings[i])});
    return cut;
}

} // namespace picture
