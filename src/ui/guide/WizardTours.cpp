/*
 * Drives the guide character through three scripted tours of the table and the training dialogs.
 * Run checks the input guard, stops the music, takes a snapshot of the presenter's interruption
 * count, and places and greets the guide before handing off to one tour script. Each script chains
 * Speak, Play, MoveTo and GestureAt calls. Wherever the guide hides and something on screen
 * changes, it calls Wait, which ends the script once the interruption count has moved past the
 * snapshot. Table spots are given in natural-size table pixels and converted to screen points
 * through the main window before they reach the guide.
 */
#include "ui/guide/WizardTours.h"

#include <QPushButton>
#include <cmath>
#include <memory>

#include "Game.h"
#include "config/ErrorReport.h"
#include "table/Table.h"
#include "ui/counting/frmCardCounting.h"
#include "ui/guide/GuideCharacter.h"
#include "ui/guide/MessagePresenter.h"
#include "ui/table/frmMain.h"
#include "ui/training/frmStrategy.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {

namespace {

// Spliced into several of the spoken lines below rather than written into each one.
constexpr const char* Title = "Dravik";

// Spots of the table the guide points at, in natural-size table pixels.
constexpr QPoint FileMenuCorner(8, 0);
constexpr QPoint ChipStacks(356 + 140, 279 + 90);
constexpr QPoint DollarSign(232, 230);
constexpr QPoint ActionButtons(94, 380);

// Rounds half away from zero, as std::lround does: 2.5 becomes 3 and -2.5 becomes -3. Every guide
// position below goes through it.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

// Only references are kept, so the game, guard, presenter and window must outlive the tours. The
// guide control is taken from the presenter once, here.
WizardTours::WizardTours(Game& game, InputGuard& guard, MessagePresenter& presenter,
                         frmMain& window)
    : game_(game),
      guard_(guard),
      presenter_(presenter),
      wizard_(presenter.Wizard()),
      window_(window) {}

// Converts through the window and passes the screen point to the guide's own MoveTo. The scripts
// use this whenever the guide is already visible.
void WizardTours::MoveTo(QPoint tablePoint) {
    const QPoint at = window_.TablePointToGlobal(tablePoint);
    wizard_.MoveTo(at.x(), at.y());
}

// Sets left and top directly instead of moving. Both calls to Place come just before the guide is
// shown, so it appears already in position.
void WizardTours::Place(QPoint tablePoint) {
    const QPoint at = window_.TablePointToGlobal(tablePoint);
    wizard_.SetLeft(at.x());
    wizard_.SetTop(at.y());
}

// The table spot is converted the same way as for MoveTo before the guide points toward it.
void WizardTours::GestureAt(QPoint tablePoint) {
    const QPoint at = window_.TablePointToGlobal(tablePoint);
    wizard_.GestureAt(at.x(), at.y());
}

// Blocks until the presenter reports the guide idle, then compares the interruption count with the
// snapshot taken in Run. Any interruption since the tour began, not just one during this wait,
// makes it false.
bool WizardTours::Wait() {
    presenter_.WaitForWizard();
    return presenter_.Interruptions() == interruptions_;
}

// While the guard reports the guide busy this returns at once, before the music is stopped.
void WizardTours::Run(Tour tour) {
    if (guard_.GuideBusy())
        return;
    game_.Music().Stop();
    // Names the tour for Trap. Any value other than GettingStarted or BasicStrategy gets the
    // card-counting name.
    const char* context = tour == Tour::GettingStarted  ? "frmMain.WizardTour_GettingStarted"
                          : tour == Tour::BasicStrategy ? "frmMain.WizardTour_BasicStrategy"
                                                        : "frmMain.WizardTour_CardCounting";
    Trap(game_.Messages(), context, [&] {
        // The mark goes however the tour ends.
        const InputGuard::Mark touring = guard_.Tour();
        // The snapshot is taken before the guide says anything, so Wait measures interruptions
        // from the start of this tour rather than from an earlier one.
        interruptions_ = presenter_.Interruptions();
        window_.table().PauseForTour();

        // For a 640x480 table and a 100x120 guide, Place below gets (320 - 100, 240 - 60) = (220,
        // 180). That puts the guide's right edge on the vertical centre line and its middle on the
        // horizontal one.
        const int cw = wizard_.Width(), ch = wizard_.Height();
        const QSize table = TableArtwork::TableSize;
        // Centre-left of the table: the guide's right edge on the middle line.
        Place(QPoint(Round(table.width() / 2.0 - cw), Round(table.height() / 2.0 - ch / 2.0)));
        wizard_.Show();
        wizard_.Play("Greet");
        std::string welcome = "Welcome to ";
        if (tour == Tour::GettingStarted) {
            welcome += Title;
            welcome += ".";
        } else {
            welcome += tour == Tour::BasicStrategy ? "the Basic Strategy Tour."
                                                   : "the Card Counting Tour.";
        }
        welcome += " If you want to cancel my tour at any time, just ";
        welcome += " right click me and select Hide.";
        wizard_.Speak(welcome);
        wizard_.Play("Pleased");
        wizard_.Speak("Let's get started, shall we...");

        // Each script may return early after a failed Wait. The check below depends only on the
        // count, not on how the script ended.
        switch (tour) {
            case Tour::GettingStarted:
                GettingStarted();
                break;
            case Tour::BasicStrategy:
                BasicStrategy();
                break;
            case Tour::CardCounting:
                CardCounting();
                break;
        }
        // A tour that finished without interruption hides the guide here; an interrupted one
        // leaves the guide as the interruption left it.
        if (presenter_.Interruptions() == interruptions_)
            wizard_.Hide();
    });
}

// The table sizes are read as doubles, so the divisions below keep their fractions until Round.
void WizardTours::GettingStarted() {
    const int cw = wizard_.Width(), ch = wizard_.Height();
    const QSize table = TableArtwork::TableSize;
    const double w = table.width(), h = table.height();

    // Near the File menu.
    const QPoint start(Round(cw / 4.0), 0);
    // With a 100-pixel-wide guide, start is (25, 0): a quarter of the guide's width in from the
    // table's left edge, on the top row.
    MoveTo(start);
    GestureAt(FileMenuCorner);
    wizard_.Speak(
        "To start playing right away, you need to select 'New Game' from the File Menu.  I'll "
        "do that for you now... ");
    // The guide hides before the new game starts. If the player stopped the tour during the wait,
    // NewGame is never called.
    wizard_.Hide();
    if (!Wait())
        return;
    window_.table().NewGame();

    // Beside the chip stacks.
    Place(start);
    // The guide reappears at the File-menu spot it left from, then moves down to the chip stacks.
    wizard_.Show();
    // For a 640x480 table and a 100x120 guide this is (270, 360): horizontally centred and resting
    // on the bottom edge.
    MoveTo(QPoint(Round(w / 2 - cw / 2.0), Round(h - ch)));
    GestureAt(ChipStacks);
    wizard_.Speak(
        "To adjust your bet, just left click on a stack of chips.  Left Clicking will increase "
        "your bet and right clicking will decrease it.  ");

    // Left of the betting circle.
    MoveTo(QPoint(Round(w / 2 - 1.8 * cw), Round(h / 2 - ch / 2.5)));
    // With the same sizes the move above gives (320 - 180, 240 - 48) = (140, 192), well left of
    // centre.
    GestureAt(DollarSign);
    wizard_.Speak(
        "Now that you've selected a bet, you need to place it on the table.  Left click the Red "
        "$ sign to place your bet");
    wizard_.Speak(
        "If you change your mind you can right click here to remove your bet and readjust it.");
    wizard_.Play("Explain");
    wizard_.Speak("Just don't try to remove it while a hand is in play or I'll snap at you!");

    // Above the action buttons.
    MoveTo(QPoint(Round(w / 2 - cw), Round(h - ch)));
    // With the same sizes the move above gives (220, 360): the guide's right edge on the centre
    // line, resting on the bottom edge.
    GestureAt(ActionButtons);
    wizard_.Show();
    wizard_.Speak("Now you're ready to play.  Click one of the Action Buttons to make your move.");
    wizard_.Play("Explain");
    std::string more = "That's all there is to basic play but ";
    more += Title;
    more += " can do a lot more.";
    wizard_.Speak(more);
    wizard_.Play("Pleased");
    wizard_.Speak(
        "I can teach you what move to make in any situation and even help you count cards.  "
        "You'll really learn to stick it to the House!");
    wizard_.Play("Congratulate_2");
    wizard_.Play("Pleased");
    wizard_.Speak(
        "If you want an introduction to Basic Strategy or Card Counting you should take a tour "
        "now.");
    wizard_.Play("Greet");
    wizard_.Speak("Hope you have fun!");
}

void WizardTours::BasicStrategy() {
    wizard_.Speak(
        "If you want me to teach you how to play, first you have to select a Basic Strategy for "
        "me to follow.");
    wizard_.Play("Explain");
    wizard_.Speak("A Basic Strategy defines what move you should make in any given situation.");
    wizard_.Speak("Let's open a Basic Strategy now.");
    // The guide hides and Wait returns before the dialog is built, so a stopped tour never opens
    // it.
    wizard_.Hide();
    if (!Wait())
        return;

    // The unique_ptr destroys the dialog when this function returns, including on the early
    // returns after a failed Wait. window_ is both its parent widget and a constructor argument.
    const auto dialog = std::make_unique<frmStrategy>(game_, guard_, window_, &window_);
    dialog->show();
    wizard_.Show();
    wizard_.Speak(
        "Here's where you can open a Basic Strategy. Let's open a strategy and take a look.");
    wizard_.Speak("Choose a name from the list on the following screen and click the 'OK' Button.");
    wizard_.Hide();
    if (!Wait())
        return;

    if (BeforeOpen)
        BeforeOpen();
    // Pressed from code, with the same effect as the player clicking it. This happens only after
    // the previous Wait succeeded.
    dialog->cmdOpen->click();

    wizard_.Show();
    wizard_.Play("Explain");
    wizard_.Speak(
        "If you look down the left hand side, you'll see your hand total.  The Dealer's up card "
        "is along the top.");
    wizard_.Speak(
        "For example, if you have a 17 and the Dealer has a 7, a Basic Strategy might say you "
        "should Stand.  ");
    wizard_.Speak(
        "If you try to hit this hand, I might pop up and tell you... 'You must Stand on a Hard "
        "17 with a 7 showing.");
    wizard_.Speak(
        "You can use many different Basic Strategies tailored to the type of game you want to "
        "play.");
    wizard_.Play("Pleased");
    wizard_.Speak("You won't actually enter Training Mode until you click the 'Use' Button.");
    wizard_.Play("Explain");
    wizard_.Speak(
        "Once you click 'Use', you'll be in training mode and I'll be able to help you "
        "throughout the game.");
    wizard_.Speak(
        "That's it for your introduction to Basic Strategy, there is much more information "
        "available in Help.");
    wizard_.Hide();
    if (!Wait())
        return;
    // Closed once the explanation is over. On an early return, the unique_ptr's destruction is
    // what removes it.
    dialog->close();

    wizard_.Show();
    wizard_.Play("Pleased");
    wizard_.Speak(
        "If you really want to practice a Basic Strategy, try the Strategy Drill feature.");
    wizard_.Play("Explain");
    wizard_.Speak("It allows you to test your decision making without playing out a hand.");
    wizard_.Play("Pleased");
    wizard_.Speak("This way you can learn all 540 hand combinations very quickly.");
    wizard_.Play("Explain");
    wizard_.Speak(
        "Once you have mastered your Basic Strategy, you can concentrate on Card Counting.");
    wizard_.Speak(
        "With a combination of Basic Strategy and Card Counting you can gain an advantage over "
        "the House.");
    wizard_.Play("Pleased");
    std::string superb = "It won't be easy, in fact it's a lot to learn, but with ";
    superb += Title;
    superb += " you Will become a superb player.";
    wizard_.Speak(superb);
    wizard_.Play("Greet");
    wizard_.Speak("Good luck!");
}

void WizardTours::CardCounting() {
    wizard_.Speak(
        "Card Counting is not as difficult as you may think. You don\u2019t have to have a "
        "photographic memory to count cards.");
    wizard_.Play("Explain");
    wizard_.Speak(
        "Basically, you assign a plus value or Minus value to each card and then as you see "
        "cards played you add that value to a running total you keep in your head.");
    wizard_.Speak(
        "When the count in your head is positive, the cards are in your favor.  When the count "
        "is negative, the House has the advantange.");
    wizard_.Play("Pleased");
    std::string keep = Title;
    keep +=
        " can keep track of the count for you but first you have to select a Counting System "
        "for me to follow.";
    wizard_.Speak(keep);
    wizard_.Play("Explain");
    wizard_.Speak("Let's open a Counting System now.");
    wizard_.Hide();
    if (!Wait())
        return;

    // The callback forwards the dialog's caption to the main window's training-mode display. It
    // captures this, and the dialog that holds it is destroyed when this function returns.
    const auto dialog = std::make_unique<frmCardCounting>(
        game_, guard_, [this](const std::string& caption) { window_.UpdateTrainingMode(caption); },
        &window_);
    dialog->show();
    wizard_.Show();
    wizard_.Speak("Here's where you can open or create a Counting System. ");
    wizard_.Speak("You can assign a value between -99 and +99 for each card");
    wizard_.Speak(
        "You can use many different Counting Systems tailored to the type of game you want to "
        "play.");
    wizard_.Play("Pleased");
    wizard_.Speak("You won't actually enter Counting Mode until you click the 'Use' Button.");
    wizard_.Play("Explain");
    wizard_.Speak(
        "Once you click 'Use', you'll be in Counting Mode and the count will appear in the "
        "Status Window.");
    wizard_.Speak(
        "That's it for your introduction to Card Counting. There is much more information "
        "available in Help.");
    wizard_.Hide();
    if (!Wait())
        return;
    dialog->close();

    wizard_.Show();
    wizard_.Play("Pleased");
    wizard_.Speak("If you really want to practice Card Counting, try the Flash Card feature.");
    wizard_.Play("Explain");
    wizard_.Speak(
        "It will flip 1 to 4 cards for you to help you practice keeping a count on your "
        "own.");
    wizard_.Play("Pleased");
    wizard_.Speak("It's a great way to practice.");
    wizard_.Play("Explain");
    wizard_.Speak(
        "Remember, before you can become a card counter, you must know your Basic Strategy and "
        "you must be able to play the strategy flawlessly and without thinking. ");
    wizard_.Play("Pleased");
    wizard_.Speak(
        "This will free your mind and allow you to keep track of the cards dealt, rather than "
        "what play you should make.");
    wizard_.Play("Greet");
    wizard_.Speak("Good luck!");
}

}  // namespace dravik
