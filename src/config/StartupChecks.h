#pragma once

namespace dravik {

class Game;
class Presenter;

// What the start of the table needs to know of the screen and the speakers.
struct ScreenFacts {
    int Width = 0;  // the screen, in the desktop's pixels
    int Height = 0;
    int BitsPerPixel = 24;
    double DotsPerInch = 96.0;  // the desktop's logical resolution
    bool HasSoundDevice = true;
};

// True when the table fits the screen; otherwise the player has been told why the program
// ends ("Attention", warning icon). A desktop scaled above 96 dots per inch and any colour
// depth are fine: the table is drawn in full colour and scales with the window.
bool DisplayChecks(const ScreenFacts& screen, Presenter& messages);

// Where the table window goes: centred on the screen, and on a screen of 600 to 900 pixels
// across half the guide's width further right, so the guide has room at its left edge.
struct WindowPlace {
    int Left = 0;
    int Top = 0;
};
WindowPlace CenterTableWindow(const ScreenFacts& screen, int windowWidth, int windowHeight,
                              int characterWidth);

// Without a sound device sounds and music are off for this run; then the one-time hints that
// are still on: no sound output, and the offer of the tours (unless `offerTours` is false, as
// while a tour runs).
void ShowStartupHints(Game& game, const ScreenFacts& screen, bool offerTours);

}  // namespace dravik
