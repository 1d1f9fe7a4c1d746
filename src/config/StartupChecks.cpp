/*
 * Start-up checks of the screen and the sound device: whether the table fits, where its window
 * goes, and which one-time hints to show, all judged from the same ScreenFacts.
 */
#include "config/StartupChecks.h"

#include <string>

#include "Game.h"
#include "config/ErrorReport.h"

namespace dravik {

bool DisplayChecks(const ScreenFacts& screen, Presenter& messages) {
    // Both sides must reach 800 by 600: 1024 by 600 passes, 1280 by 599 fails.
    if (screen.Width < 800 || screen.Height < 600) {
        std::string text = "Sorry, ";
        text += ProductName;
        text += " requires a minimum 800 X 600 Screen Size.\r\n";
        text += "The game is best enjoyed at 1024 X 768 or larger.";
        messages.ShowBox("Attention", text, BoxIcon::Warning);
        return false;
    }
    return true;
}

WindowPlace CenterTableWindow(const ScreenFacts& screen, int windowWidth, int windowHeight,
                              int characterWidth) {
    WindowPlace place;
    // Integer halves of the spare room: a 1000-wide window on a 1024-wide screen gets Left 12; a
    // window larger than the screen gets a negative offset.
    place.Top = (screen.Height - windowHeight) / 2;
    place.Left = (screen.Width - windowWidth) / 2;
    // Example: screen 800, window 780, character width 40 gives 10 + 20 = 30.
    if (screen.Width >= 600 && screen.Width <= 900)
        place.Left += characterWidth / 2;
    return place;
}

void ShowStartupHints(Game& game, const ScreenFacts& screen, bool offerTours) {
    // A hint that cannot be shown is no reason to stop the start.
    try {
        // Sounds and music are switched off before the hints are considered, so this run is silent
        // whatever the options say.
        if (!screen.HasSoundDevice) {
            GameOptionValues silent = game.Settings().Options();
            silent.Sounds = false;
            silent.Music = false;
            game.Settings().SetOptions(silent);
        }
        if (game.Settings().Hints().NoSoundCard && !screen.HasSoundDevice) {
            std::string text = "It appears your system has no sound output available. \r\n";
            text += "The ";
            text += ProductName;
            text += " Wizard actually Speaks when a sound output is available. \r\n";
            text += "Without one you will not hear Game Sounds, Music or Speech. ";
            game.Messages().ShowOptionalMessage(text, 4);
        }
        if (game.Settings().Hints().Tours && offerTours) {
            std::string text =
                "To get you started, an animated, speaking Wizard can take you on a Tour of the "
                "Game.  ";
            text +=
                "Getting Started, Basic Strategy and Card Counting Tours are available from "
                "the Training menu.  ";
            text += "You can take a Tour now or anytime in the future.  ";
            game.Messages().ShowOptionalMessage(text, 1);
        }
    } catch (...) {
    }
}

}  // namespace dravik
