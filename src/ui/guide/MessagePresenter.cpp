/*
 * MessagePresenter sends the game's messages either to the guide character or to the frmMessage
 * window, depending on the UseWizard option; questions, boxes and error reports always go to
 * message boxes parented to the table window. Guide calls on GuideCharacterControl only queue
 * requests, so each guide sequence ends with a queued Hide and then WaitForWizard, which keeps
 * events flowing until the character is neither visible nor busy. During that wait the
 * InputGuard's guide-busy mark is held and DialogsWaitForGuide blocks dialog input. Each sequence
 * runs inside Trap under a context name.
 */
#include "ui/guide/MessagePresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <vector>

#include "Game.h"
#include "config/ErrorReport.h"
#include "ui/guide/GuideCharacter.h"
#include "ui/guide/frmMessage.h"
#include "ui/widgets/HelpPicture.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {

namespace {

// Also true for empty text, since find_first_not_of then returns npos, so ShowMessage shows
// nothing for "".
bool OnlySpaces(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// While the program waits for the guide, the dialogs take no commands: clicks and keys are
// dropped, and Escape stops the guide instead of closing the dialog. The table window and the
// dialogs marked with GuardedInputProperty take their commands through a CommandQueue: there a
// command stops the guide and is taken once the command under way has finished.
class DialogsWaitForGuide : public QObject {
  public:
    // Filters every event of the application from construction until destruction, so the blocking
    // lasts exactly as long as the object lives.
    explicit DialogsWaitForGuide(std::function<void()> stop) : stop_(std::move(stop)) {
        qApp->installEventFilter(this);
    }
    ~DialogsWaitForGuide() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Close:
                break;
            default:
                return false;
        }
        // Input passes when the target's top-level window is not a QDialog, or is a dialog with
        // GuardedInputProperty set; only unguarded dialogs are blocked.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !qobject_cast<const QDialog*>(widget->window()) ||
            widget->window()->property(GuardedInputProperty).toBool())
            return false;
        // Escape runs the stop callback but is still swallowed, so the dialog itself does not
        // close.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            stop_();
        return true;
    }

  private:
    std::function<void()> stop_;
};

}  // namespace

MessagePresenter::MessagePresenter(Game& game, InputGuard& guard, GuideCharacterControl& wizard,
                                   QWidget* table)
    : game_(game), guard_(guard), wizard_(wizard), table_(table) {}

void MessagePresenter::SetTableWindow(QWidget* table) {
    table_ = table;
}

void MessagePresenter::SetSplashCloser(std::function<void()> close) {
    closeSplash_ = std::move(close);
}

void MessagePresenter::SetWaitStep(std::function<void()> step) {
    waitStep_ = std::move(step);
}

// Order of fallbacks: the table's frame, then the primary screen's available area, then a fixed
// 800x600 rectangle.
QRect MessagePresenter::TableFrame() const {
    if (table_)
        return table_->frameGeometry();
    // Without a table the character keeps to the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 800, 600);
}

void MessagePresenter::PlaceWizardBesideTable() {
    const QRect frame = TableFrame();
    // The wizard's right edge touches the table's left edge. Example: frame top 100, height 600,
    // wizard height 200 gives top 100 + 300 - 100 = 300.
    wizard_.SetLeft(frame.left() - wizard_.Width());
    wizard_.SetTop(
        static_cast<int>(std::lround(frame.top() + frame.height() / 2.0 - wizard_.Height() / 2.0)));
}

void MessagePresenter::ShowMessage(const std::string& text, const std::string& animation,
                                   bool gesture) {
    if (OnlySpaces(text) || guard_.TourRunning())
        return;

    // Without the guide, only the first "|" alternative is shown: "Hi|Hello" shows "Hi". Speak
    // picks among alternatives itself.
    if (!game_.Settings().Options().UseWizard) {
        std::string shown = text;
        std::vector<std::string> parts;
        if (text.find('|') != std::string::npos && SplitString(text, "|", parts) > 0)
            shown = parts.front();
        frmMessage window(game_, *this, table_);
        window.SetText(shown);
        // A disabled checkbox means this message cannot be switched off.
        window.chkDontShow->setEnabled(false);
        window.exec();
        if (table_)
            table_->update();
        return;
    }

    Trap(*this, "theGame.ShowMessage", [&] {
        // Music is paused only when both Music and MusicPause are on, and the same flag decides
        // the resume after the wait.
        const bool pauseMusic =
            game_.Settings().Options().Music && game_.Settings().Options().MusicPause;
        if (pauseMusic)
            game_.Music().Pause();
        PlaceWizardBesideTable();
        // The order of these queued calls is the order on screen: show, animation, gesture,
        // speech, return animation, hide.
        wizard_.Show();
        if (!animation.empty())
            wizard_.Play(animation);
        if (gesture) {
            // Towards the bet in the circle, wherever and however large the table is shown.
            const QPoint target = TablePoint ? TablePoint(TableArtwork::CircleCentre)
                                             : TableFrame().topLeft() + QPoint(205, 233);
            wizard_.GestureAt(target.x(), target.y());
        }
        wizard_.Speak(text);
        if (!animation.empty())
            wizard_.Play(animation + "Return");
        // Hide is queued last, so Visible turns false only after everything else has run; that is
        // what ends WaitForWizard.
        wizard_.Hide();
        WaitForWizard();
        if (pauseMusic)
            game_.Music().Resume();
    });
}

// Optional messages always use the window, whatever UseWizard says; the ID is narrowed to 16 bits.
void MessagePresenter::ShowOptionalMessage(const std::string& text, int messageId) {
    frmMessage window(game_, *this, table_);
    window.SetText(text);
    window.chkDontShow->setEnabled(true);
    window.MessageID = static_cast<std::int16_t>(messageId);
    window.exec();
    if (table_)
        table_->update();
}

bool MessagePresenter::AskYesNo(const std::string& text) {
    return AskYesNoTitled("Attention", text);
}

bool MessagePresenter::AskYesNoTitled(const std::string& title, const std::string& text) {
    return AskQuestion(table_, title, text);
}

void MessagePresenter::ShowBox(const std::string& title, const std::string& text, BoxIcon icon) {
    ShowMessageBox(table_, title, text, icon);
}

void MessagePresenter::ShowErrorReport(const std::string& clipboardText,
                                       const std::string& shownText) {
    // The splash is closed first so it cannot cover the box; the clipboard gets the full text
    // while the box shows the shorter one.
    if (closeSplash_)
        closeSplash_();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(clipboardText));
    ShowMessageBox(table_, "Attention", shownText, BoxIcon::Information);
}

bool MessagePresenter::LoadWizard() {
    try {
        wizard_.Load("Wizard");
    } catch (...) {
        if (closeSplash_)
            closeSplash_();
        ShowBox("Attention",
                std::string("Could not load the guide character.\r\n") + ProductName +
                    " was not properly installed.",
                BoxIcon::Critical);
        return false;
    }
    Trap(*this, "theGame.LoadWizard", [&] { PlaceWizardBesideTable(); });
    return true;
}

void MessagePresenter::WaitForWizard() {
    // The mark is kept in a local for the whole wait.
    const InputGuard::Mark busy = guard_.WaitingForGuide();
    Trap(*this, "theGame.WaitForWizard", [&] {
        const DialogsWaitForGuide dialogsWait([this] { StopAndHide(); });
        // Queued requests that have not shown the character yet still belong to the wait.
        const auto pending = [this] { return wizard_.Visible() || wizard_.Busy(); };
        while (pending()) {
            if (guard_.ExitRequested()) {
                // The program is closing: no point finishing the speech, and no events may be
                // processed any more, so the character goes at once.
                ++interruptions_;
                wizard_.HideNow();
                break;
            }
            // An injected step replaces the event loop and is called repeatedly, but the exit
            // check above still runs each round.
            if (waitStep_) {
                waitStep_();
                continue;
            }
            // A nested loop polls every 20 ms and quits when the character is done or exit is
            // requested; the outer loop then checks again.
            QEventLoop loop;
            QTimer poll;
            poll.setInterval(20);
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (!pending() || guard_.ExitRequested())
                    loop.quit();
            });
            poll.start();
            loop.exec();
        }
    });
}

void MessagePresenter::StopAndHide() {
    // Stop drops the queue and HideNow hides at once, so pending() becomes false and any running
    // wait ends.
    ++interruptions_;
    wizard_.Stop();
    wizard_.HideNow();
}

void MessagePresenter::ExplainDialog(const std::string& form, int left, int top, int width,
                                     int height) {
    // Skipped while the guide is busy or when the form has no help script.
    if (guard_.GuideBusy())
        return;
    const std::vector<GuideLine>& script = DialogHelpScript(form);
    if (script.empty())
        return;
    std::string context = form;
    context += ".WizardHelp";
    Trap(*this, context, [&] {
        // Centres the character on the dialog. Example: left 100, width 400, wizard width 100
        // gives 100 + 200 - 50 = 250.
        wizard_.SetLeft(static_cast<int>(std::lround(left + width / 2.0 - wizard_.Width() / 2.0)));
        wizard_.SetTop(static_cast<int>(std::lround(top + height / 2.0 - wizard_.Height() / 2.0)));
        wizard_.Show();
        wizard_.Play("Read");
        for (const GuideLine& line : script) {
            if (line.What == GuideLine::Kind::Play)
                wizard_.Play(line.Text);
            else
                wizard_.Speak(line.Text);
        }
        wizard_.Hide();
        WaitForWizard();
    });
}

}  // namespace dravik
