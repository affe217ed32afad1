/*
 * Maps the mode and the preview option to window settings; playModeSettings heeds the option only
 * while playing, as idle is wide either way.
 */
#include "game/playmode.h"

namespace game {

PlayModeSettings playModeSettings(bool playing, bool showPicture)
{
    if (playing) {
        return {true, false, false, QString::fromLatin1(kRestartCaption), kPlayingHeightTwips,
                showPicture ? std::nullopt : std::optional<int>(kNarrowWidthTwips)};
    }
    return {false, true, true, QString::fromLatin1(kStartCaption), kIdleHeightTwips, kWideWidthTwips};
}

int displayOptionWidthTwips(bool showPicture) { return showPicture ? kWideWidthTwips : kNarrowWidthTwips; }

} // namespace game
