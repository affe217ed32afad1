#pragma once

#include <QString>

#include <optional>

namespace game {

inline constexpr int kPlayingHeightTwips = 5445;  // the two counter rows show above the panel
inline constexpr int kIdleHeightTwips = 4455;     // the panel covers them
inline constexpr int kWideWidthTwips = 6630;      // board and preview grid
inline constexpr int kNarrowWidthTwips = 3330;    // board only
inline constexpr int kDurationIntervalMs = 500;   // refresh of the elapsed time

// cmdStart's caption in idle and in playing mode.
inline constexpr auto kStartCaption = "&Start New Game";
inline constexpr auto kRestartCaption = "&Restart Game";

// Every setting of the window that differs between idle and playing mode (the tiles are
// draggable exactly while a game is being played, see Phase).
struct PlayModeSettings {
    bool stopShown;            // cmdStop and its shadow
    bool loadPictureShown;     // cmdLoadPic and its shadow
    bool usePictureShown;      // chkUsePic
    QString startCaption;      // cmdStart
    int heightTwips;           // window's outer height
    std::optional<int> widthTwips;  // window's outer width; none: leave it as it is
};

// A game started without the preview in view (chkDispLoadPic cleared) narrows the window to
// the board; with it the width stays as it is.
PlayModeSettings playModeSettings(bool playing, bool showPicture);

// The width the display option asks for during a game: narrow when cleared, wide otherwise.
int displayOptionWidthTwips(bool showPicture);

} // namespace game
