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
    PictureLoad load;
    if (decoded.isNull())
        return load;
    load.size = decoded.size();
    const std::optional<Slicing> slicing = slicingFor(decoded.width(), decoded.height());
    if (!slicing)
        return load;
    load.cut = true;
    std::optional<BitmapCopy> copy;
    if (!copyPath.isEmpty())
        copy.emplace(decoded, copyPath);
    const std::vector<PieceSource> sources = pieceSources(*slicing);
    std::vector<QImage> drawings = renderPieces(decoded, sources, devicePixelRatio);
    for (std::size_t i = 0; i < sources.size(); ++i)
        load.pieces.push_back({sources[i].piece, std::move(drawings[i])});
    load.copySaved = copy && copy->finish();
    return load;
}

} // namespace picture
