/*
 * Holds the guide's explanation of each data dialog, keyed by the dialog's class name, together
 * with the round help button that asks for it. FormName turns a window's class name into that key,
 * and HelpPicture hands the key to the presenter along with the window's frame on screen. The
 * button keeps a single pressed flag across press, move and release, repainting on each change, so
 * it looks pushed in only while the left button is down over it. Only a release inside the button,
 * after a press that started there, asks for help.
 */
#include "ui/widgets/HelpPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <map>

#include "ports/Presenter.h"
#include "ui/widgets/MenuIcons.h"

namespace dravik {

namespace {

// Builds a spoken step; Play below builds an animation step whose Text is the animation's name.
GuideLine Say(std::string text) {
    return {GuideLine::Kind::Speak, std::move(text)};
}
GuideLine Play(std::string animation) {
    return {GuideLine::Kind::Play, std::move(animation)};
}

}  // namespace

const std::vector<GuideLine>& DialogHelpScript(const std::string& form) {
    // Built once on the first call. Each key is a name as FormName yields it, and each script
    // lists its steps in the order they are played; trailing spaces and line breaks in the text
    // are kept as written.
    static const std::map<std::string, std::vector<GuideLine>> scripts = {
        {"frmBank",
         {Say("This screen allows you to keep track of statistics for different players.  \r\n"),
          Say("These totals are cumulative for all games played.  "),
          Say("Statistics are saved after every play so you don't have to worry about saving "
              "your game or quitting in the middle of a game.  "),
          Say("If you change players or change the bank balance or playing stake for a player, "
              "a new game will be started automatically as soon as you click OK.")}},
        {"frmStakeCalculator",
         {Say("Want to know how much money to take on that weekend trip to Vegas?  "),
          Say("The Trip Stake Calculator can tell you.  "),
          Say("For a detailed description see 'Stake Calculator' in Help. ")}},
        {"frmHouseRules",
         {Say("Changes in House Rules greatly affect the advantage you have over the House.  "),
          Say("As you make changes to the House Rules, watch how your advantage changes.  "),
          Say("The higher the number, the better it is for you as a player.   "),
          Say("If you want to see how the advantage is calculated please see the 'House Rules' "
              "section of Help.")}},
        {"frmGameOptions",
         {Say("Don't forget, the number of Decks you select greatly affects your Basic "
              "Strategy.  "),
          Say("If you're playing in Training Mode you might want to change your Basic Strategy "
              "to match the number of Decks.  "),
          Say("If you're Counting Cards, the Shuffle point is very important.   "),
          Say("The deeper into the pack that the Dealer shuffles the better.")}},
        {"frmPlaySets",
         {Say("Play Sets allow you to combine all your rules and options into one convenient "
              "set.  \r\n"),
          Say("Choose your House Rules and Game Options and then select the Basic Strategy and  "),
          Say("Card Counting System you want to use to attack the game.\r\n"),
          Say("You should give your Play Set a descriptive name like 'Golden Nugget Single "
              "Deck'.")}},
        {"frmStrategy",
         {Say("Here's where you define a Basic Strategy or open a saved Strategy.  \r\n"),
          Say("The Basic Strategy will tell you what play to make in any given situation.  "),
          Say("Once you have defined your Basic Strategy you need to save it and give it a "
              "name.  "),
          Say("When you're ready to begin Training Mode, click the 'Use' button and I'll tell "
              "you any time you make a wrong move. "),
          Say("If you want to turn Training Mode off, just click the 'Stop Using' button.  ")}},
        {"frmDrills",
         {Say("This is a great tool that you can use to help teach you Basic Strategy.  "),
          Say("When playing Strategy Drills you are dealt two cards to you and one up card for "
              "the Dealer.  "),
          Say("The purpose of Strategy Drills is to test your playing decisions, not whether "
              "you win or lose.  "),
          Say("Strategy Drills will deal you all 540 possible play combinations.  "),
          Play("Pleased"), Say("This is a super way to learn!")}},
        {"frmCardCounting",
         {Say("Here's where you define a Card Counting System or open an included Counting "
              "System.  \r\n"),
          Say("You can assign values for each card from -99 to +99.  "),
          Say("Once you have defined your Counting System you need to save it and give it a "
              "name.  "),
          Say("When you're ready to begin Counting Mode, click the 'Use' button.  "),
          Say("If you want to turn Counting Mode off, just click the 'Stop Using' button.  ")}},
        {"frmFlashCards",
         {Say("You can use Flash Cards to flip 1 to 4 cards at a time to help you practice card "
              "counting."),
          Say("Try the Auto Flip feature and sit back and watch the cards flip automatically at "
              "a preset speed."),
          Say("If you use the Count Down mode, you'll be trying to count down the equivalent of "
              "1 deck in 'X' number of seconds."),
          Say("Your ultimate goal should be to count down a single deck of cards in about 30 "
              "seconds.")}},
    };
    // A function-local static, so a form with no script still gets a reference that stays valid,
    // just as every script does.
    static const std::vector<GuideLine> nothing;
    const auto found = scripts.find(form);
    return found == scripts.end() ? nothing : found->second;
}

std::string FormName(const QWidget* window) {
    if (!window)
        return {};
    // className gives the qualified name. For dravik::frmBank the last ':' is at index 7, and
    // substr(8) gives frmBank; a name without ':' is returned whole.
    const std::string name = window->metaObject()->className();
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

HelpPicture::HelpPicture(Presenter& messages, QWidget* parent)
    : QWidget(parent), messages_(messages) {
    setObjectName(QStringLiteral("imgHelp"));
    // Fixed at the 36 by 36 size hint, so a layout neither stretches nor squeezes the picture.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Click me and the Wizard explains this window."));
}

void HelpPicture::WizardHelp() {
    // The top-level window holding the picture, which is the dialog; its frame geometry includes
    // the title bar and border.
    const QWidget* dialog = window();
    const QRect frame = dialog->frameGeometry();
    messages_.ExplainDialog(FormName(dialog), frame.left(), frame.top(), frame.width(),
                            frame.height());
}

void HelpPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 pixels so the 1.2-pixel outline stays inside the widget's rect.
    const QRectF face = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient light(face.topLeft(), face.bottomLeft());
    // When pressed, the gradient runs from dark at the top to light at the bottom instead of light
    // to dark, and the outline darkens.
    light.setColorAt(0, pressed_ ? QColor(150, 160, 200) : QColor(236, 238, 252));
    light.setColorAt(1, pressed_ ? QColor(200, 205, 235) : QColor(170, 180, 220));
    painter.setPen(QPen(pressed_ ? QColor(40, 40, 60) : QColor(90, 90, 120), 1.2));
    painter.setBrush(light);
    painter.drawEllipse(face);
    // Pressed, the picture sinks a pixel down and right.
    const double inset = 5.0;
    // With the 5-pixel inset, the hat is drawn in a 26-pixel square on the 36-pixel widget, with
    // its origin at (5, 4) normally and at (6, 5) when pressed.
    painter.translate(inset + (pressed_ ? 1 : 0), inset + (pressed_ ? 1 : 0) - 1);
    PaintMenuPicture(painter, MenuPicture::WizardHat, width() - 2 * inset);
}

void HelpPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Only the left button presses the picture; repaint draws at once rather than waiting for the
    // event loop.
    pressed_ = true;
    repaint();
}

void HelpPicture::mouseMoveEvent(QMouseEvent* event) {
    // While the left button is held, sliding off the picture shows it released and sliding back
    // shows it pressed again; a repaint happens only when that state changes.
    const bool over = rect().contains(event->position().toPoint());
    if ((event->buttons() & Qt::LeftButton) && over != pressed_) {
        pressed_ = over;
        repaint();
    }
}

void HelpPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A click needs the press to have started here and the release to land inside. pressed_ is
    // cleared and repainted before help is asked for, so the picture already shows released while
    // the guide explains.
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    repaint();
    if (clicked)
        WizardHelp();
}

}  // namespace dravik
