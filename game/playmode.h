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

enum class DragMode { Manual = 0, Automatic = 1 };

// Every setting that differs between idle and playing mode.
struct PlayModeSettings {
    bool stopShown;            // cmdStop and its shadow
    bool loadPictureShown;     // cmdLoadPic and its shadow
    bool usePictureShown;      // chkUsePic
    QString startCaption;      // cmdStart
    int heightTwips;           // window's outer height
    DragMode tileDragMode;
    std::optional<int> widthTwips;  // window's outer width; none: leave it as it is
};

// dispLoadPicValue is chkDispLoadPic's value (0 unchecked, 1 checked): a game started with the
// box cleared narrows the window to the board; with it ticked the width stays as it is.
PlayModeSettings playModeSettings(bool playing, int dispLoadPicValue);

// The width the display option asks for during a game: narrow when cleared, wide otherwise.
int displayOptionWidthTwips(int dispLoadPicValue);

} // namespace game
