#include "game/playmode.h"

namespace game {

PlayModeSettings playModeSettings(bool playing, int dispLoadPicValue)
{
    if (playing) {
        return {true, false, false, QString::fromLatin1(kRestartCaption), kPlayingHeightTwips,
                DragMode::Automatic,
                dispLoadPicValue == 0 ? std::optional<int>(kNarrowWidthTwips) : std::nullopt};
    }
    return {false, true, true, QString::fromLatin1(kStartCaption), kIdleHeightTwips,
            DragMode::Manual, kWideWidthTwips};
}

int displayOptionWidthTwips(int dispLoadPicValue)
{
    return dispLoadPicValue == 0 ? kNarrowWidthTwips : kWideWidthTwips;
}

} // namespace game
