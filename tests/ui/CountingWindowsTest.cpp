/*
 * Drives the table window's card-counting features as a user would: the counting-systems dialog
 * under Training, Card Counting, the running count on the status bar, and the flash-card drill.
 * The CountingWindows fixture writes a Hi-Lo system file into the game's data folder and builds
 * the table with TableParts. It then gives the game a fake clock, turns off deal animation and
 * shows the window. Modal dialogs are answered by handlers registered with WhenShown before the
 * action that opens them, so each handler runs while its dialog is up and must close it. Results
 * are read from widget text, the presenter's recorded messages and the game's shoe and settings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "Game.h"
#include "model/Deck.h"
#include "model/Hand.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "table/Table.h"
#include "ui/WidgetDriving.h"
#include "ui/app/Program.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/counting/frmCardCounting.h"
#include "ui/counting/frmFlashCards.h"
#include "ui/table/frmMain.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/TableArtwork.h"

namespace dravik {
namespace {

using widgets::Click;
using widgets::WhenShown;

// Chooses an entry of a drop-down list with the keyboard, as a person would.
void Choose(QComboBox* list, const QString& entry) {
    // findText gives the entry's index. The loop then presses Down or Up one row at a time, so the
    // list's own key handling and change signals run as they would for a person.
    const int target = list->findText(entry);
    ASSERT_GE(target, 0) << entry.toStdString();
    list->setFocus();
    while (list->currentIndex() != target)
        QTest::keyClick(list, list->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Saves a grab of the widget only when DRAVIK_SCREENSHOT_DIR is defined; otherwise it does
// nothing.
void SaveShot(QWidget* widget, const char* name) {
#ifdef DRAVIK_SCREENSHOT_DIR
    QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
    EXPECT_TRUE(widget->grab().save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/") + name));
#else
    (void)widget;
    (void)name;
#endif
}

class CountingWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        // US English, so numbers and text appear in the forms the tests compare.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A Hi-Lo system in the INI form the counting dialog opens, with CRLF line ends. It holds
        // a start count under [System] and a tag for each of the ten card values, so the 10
        // carries -1.
        std::ofstream(t.game.DataFolder() / "Hi-Lo.DVC", std::ios::binary)
            << "[System]\r\nStartCount=0\r\n1=-1\r\n2=1\r\n3=1\r\n4=1\r\n5=1\r\n6=1\r\n7=0\r\n"
               "8=0\r\n9=0\r\n10=-1\r\n";
        parts = std::make_unique<TableParts>(t.game, guard);
        window = &parts->Window();
        // Time comes from the test's clock, so timing through the game's ports follows the fake
        // clock.
        Ports quick;
        quick.Time = &t.clock;
        t.game.Connect(quick);
        // Zero deal time makes dealt cards land at once, so checks made right after a deal see the
        // finished table.
        window->Cards().SetDealMilliseconds(0);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // A missing action is reported as a failure that names it; the null is still returned.
    QAction* Menu(const char* name) const {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // A missing label yields placeholder text naming it, so a comparison fails with a readable
    // value instead of dereferencing null.
    QString Label(const char* name) const {
        const auto* found = window->findChild<ShadowLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QStringLiteral("<no label %1>").arg(name);
    }
    // Clicks the running-count label a few pixels in from its corner; each click toggles between
    // showing the count and Hidden.
    void ClickCount() {
        auto* label = window->findChild<ShadowLabel*>("lblCurrentCount");
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    }
    // Opens Hi-Lo in the counting dialog through the file dialog, and uses it.
    void UseHiLo() {
        // The outer handler answers the counting dialog. The inner one, registered before Open is
        // clicked, answers the file dialog that Open brings up.
        WhenShown<frmCardCounting>([&](frmCardCounting* d) {
            WhenShown<frmOpenDialog>([&](frmOpenDialog* files) {
                const auto items = files->File1->findItems("Hi-Lo.DVC", Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1);
                files->File1->setCurrentItem(items.front());
                // A double-click may already accept the file dialog, so OK is clicked only if the
                // dialog stayed open; either way the file is loaded.
                QTest::mouseDClick(files->File1->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   files->File1->visualItemRect(items.front()).center());
                if (files->isVisible())
                    Click(files->cmdOk);
            });
            Click(d->cmdOpen);
            // The system's name from the file must be shown before Use turns counting mode on.
            EXPECT_EQ(d->lblSystem->text(), "Name: Hi-Lo");
            Click(d->cmdUse);
        });
        Menu("mnuCountingSystems")->trigger();
    }
    void Deal() {
        // Two clicks on the felt at fixed points make up one deal for these tests.
        QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(232, 230));
        QTest::mouseClick(window->picFelt(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    }

    // TestGame supplies the game, the fake clock and the presenter that records messages. The
    // guard reports which training windows are open.
    test::TestGame t;
    InputGuard guard;
    std::unique_ptr<TableParts> parts;
    frmMain* window = nullptr;
};

TEST_F(CountingWindows, TheDialogSetsASystemByMouseAndKeysAndUseStartsCounting) {
    // Card Counting is a submenu, and its parent widget must be the Training menu.
    auto* counting = window->findChild<QMenu*>("mnuCardCounting");
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->title(), "&Card Counting");
    auto* training = qobject_cast<QMenu*>(counting->parentWidget());
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->title(), "&Training");
    bool ran = false;
    WhenShown<frmCardCounting>([&](frmCardCounting* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "Card Counting Systems");
        EXPECT_EQ(d->lblSystem->text(), "User Defined");
        EXPECT_EQ(d->cmdUse->toolTip(), "Start Counting Mode.");
        EXPECT_EQ(d->hsb2->minimum(), -99);
        EXPECT_EQ(d->hsb1[1]->maximum(), 10);
        // Keys move a bar that has the focus; its label follows at once.
        d->hsb1[5]->setFocus();
        QTest::keyClick(d->hsb1[5], Qt::Key_Right);
        QTest::keyClick(d->hsb1[5], Qt::Key_Right);
        // A user-defined system starts the bar at 0, so two Right presses give 2. End jumps to the
        // maximum of 10, and Left steps back to 9.
        EXPECT_EQ(d->lblCount[5]->text(), "2");
        QTest::keyClick(d->hsb1[5], Qt::Key_End);
        EXPECT_EQ(d->lblCount[5]->text(), "10");
        QTest::keyClick(d->hsb1[5], Qt::Key_Left);
        EXPECT_EQ(d->hsb1[5]->value(), 9);
        // The mouse on a bar's arrow.
        QTest::mouseClick(d->hsb2, Qt::LeftButton, Qt::NoModifier,
                          QPoint(d->hsb2->width() - 4, d->hsb2->height() / 2));
        // The click lands on the right arrow of hsb2, raising the start count from 0 to 1.
        EXPECT_EQ(d->lblStartCount->text(), "1");
        // Not yet saved: Use refuses.
        Click(d->cmdUse);
        EXPECT_TRUE(d->isVisible());
        // Refusing Use leaves a message with the presenter and keeps the dialog open.
        ASSERT_FALSE(t.presenter.Messages.empty());
        SaveShot(d, "counting-systems.png");
        Click(d->cmdCancel);
    });
    Menu("mnuCountingSystems")->trigger();
    EXPECT_TRUE(ran);
    // Cancel leaves counting mode off.
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);

    UseHiLo();
    EXPECT_TRUE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(Label("lblTrainingMode"), "Counting");
    // The shoe now carries Hi-Lo's tags, so the 10 is tagged -1 as written in SetUp.
    EXPECT_EQ(t.game.Shoe().CountTags()[10], -1);

    // Opened again in counting mode, it shows the system in use; Stop Using ends it.
    WhenShown<frmCardCounting>([&](frmCardCounting* d) {
        EXPECT_EQ(d->lblSystem->text(), "Name: Hi-Lo");
        EXPECT_EQ(d->hsb1[1]->value(), -1);
        Click(d->cmdDontUse);
    });
    Menu("mnuCountingSystems")->trigger();
    EXPECT_FALSE(t.game.Settings().Master().CountingMode);
    EXPECT_EQ(Label("lblTrainingMode"), "OFF");
}

TEST_F(CountingWindows, TheCountFollowsTheDealAndHidesAndShowsOnAClick) {
    UseHiLo();
    ClickCount();  // before a game: nothing
    EXPECT_EQ(Label("lblCurrentCount"), "");
    // The File menu's first action starts a game, and the count then reads 0, Hi-Lo's start count.
    window->menuFile()->actions().at(0)->trigger();
    EXPECT_EQ(Label("lblCurrentCount"), "0");

    for (int deal = 0; deal < 3; ++deal) {
        Deal();
        QTest::keyClick(window->picFelt(), Qt::Key_S);  // nothing once the deal is over
        const QString shown = Label("lblCurrentCount");
        // The label must begin with the running count followed by " / "; what comes after is not
        // checked.
        EXPECT_TRUE(shown.startsWith(QString::number(t.game.Shoe().RunningCount()) + " / "))
            << shown.toStdString();
    }
    SaveShot(window->picStatus(), "status-count.png");

    ClickCount();
    EXPECT_EQ(Label("lblCurrentCount"), "Hidden");
    const int before = t.game.Shoe().RunningCount();
    const int remaining = t.game.Shoe().CardsRemaining();
    Deal();
    QTest::keyClick(window->picFelt(), Qt::Key_S);
    EXPECT_EQ(Label("lblCurrentCount"), "Hidden");
    // Either the running count or the number of cards left must have changed, which shows that a
    // round was dealt while the count was hidden.
    EXPECT_TRUE(t.game.Shoe().RunningCount() != before ||
                t.game.Shoe().CardsRemaining() != remaining);
    // A second click shows the count again, now including the hidden round's cards.
    ClickCount();
    EXPECT_TRUE(
        Label("lblCurrentCount").startsWith(QString::number(t.game.Shoe().RunningCount()) + " / "))
        << Label("lblCurrentCount").toStdString();
}

TEST_F(CountingWindows, FlashCardsAskForASystemFirst) {
    QString text;
    // Without a counting system in use, the Flash Cards menu shows only this message box.
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        EXPECT_EQ(box->windowTitle(), "Attention");
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->button(QMessageBox::Ok)->click();
    });
    Menu("mnuFlashCards")->trigger();
    EXPECT_EQ(text, "Please Select a Counting System.");
}

TEST_F(CountingWindows, FlashCardsFlipByHandAndOnTheTimerAndPutTheTableCountBack) {
    UseHiLo();
    // Six decks give the drill 312 cards, which is the basis for the true count and for the
    // cards-remaining checks below.
    SetOption(t.game, &GameOptionValues::NumDecks, 6);
    window->menuFile()->actions().at(0)->trigger();
    // The table count of 5 must survive the drill; it is checked again after the drill closes.
    t.game.Shoe().SetRunningCount(5);
    bool ran = false;
    WhenShown<frmFlashCards>([&](frmFlashCards* f) {
        ran = true;
        window->Cards().SetDealMilliseconds(0);
        EXPECT_EQ(f->windowTitle(), "Flash Cards");
        EXPECT_EQ(f->lblRunningCount->text(), ".");
        EXPECT_EQ(f->lblSystem->text(), "Hi-Lo");
        EXPECT_EQ(f->lblDecks->text(), "6");
        EXPECT_EQ(f->cboCountDown->count(), 42);
        EXPECT_EQ(t.game.Shoe().RunningCount(), 0);  // the drill counts from the start count
        EXPECT_TRUE(guard.FlashCardsOpen());
        // The table's deck gauge is read now and must not move while the drill deals.
        const int tableGauge = window->PicDeckStatus()->Percent();

        // One card by hand: its tag, and a true count over six decks.
        Click(f->cmdFlip);
        // One flip takes one card from 6 * 52 = 312, leaving 311.
        ASSERT_EQ(f->Drill().Shoe().CardsRemaining(), 311);
        Click(f->cmdShowCount);
        EXPECT_EQ(f->cmdShowCount->text(), "&Hide Count");
        const int afterOne = t.game.Shoe().RunningCount();
        EXPECT_EQ(f->lblRunningCount->text(), QString::number(afterOne));
        // The true count is the running count over the six decks, rounded half to even; a running
        // count of -1 gives -1/6, which rounds to 0.
        EXPECT_EQ(f->lblTrueCount->text(), QString::number(RoundHalfEven(afterOne / 6.0)));

        // Four at a time, by the F key, with the count following each flip.
        Choose(f->cboCards, "Flip 4");
        QTest::keyClick(f, Qt::Key_F);
        // Four cards a flip: 311 - 4 = 307.
        EXPECT_EQ(f->Drill().Shoe().CardsRemaining(), 307);
        EXPECT_EQ(f->lblRunningCount->text(), QString::number(t.game.Shoe().RunningCount()));
        EXPECT_EQ(window->PicDeckStatus()->Percent(), tableGauge) << "the table's gauge stays";

        // The player's own count, right and wrong.
        f->txtMyCount->setFocus();
        QTest::keyClicks(f->txtMyCount, QString::number(t.game.Shoe().RunningCount()));
        QTest::keyClick(f->txtMyCount, Qt::Key_Return);
        EXPECT_EQ(f->lblCheck->text(), "Right!");
        QTest::keyClick(f->txtMyCount, Qt::Key_Return);  // the same answer again counts once
        EXPECT_EQ(f->lblTally->text(), "Checks passed: 1 of 1");
        // Another flip of four moves the count on, so an answer three above the new count is wrong
        // and the tally becomes 1 of 2.
        QTest::keyClick(f, Qt::Key_F);
        f->txtMyCount->setFocus();
        f->txtMyCount->selectAll();
        QTest::keyClicks(f->txtMyCount, QString::number(t.game.Shoe().RunningCount() + 3));
        QTest::keyClick(f->txtMyCount, Qt::Key_Return);
        EXPECT_EQ(f->lblTally->text(), "Checks passed: 1 of 2");
        SaveShot(f, "flash-cards.png");

        // Count down: 30 seconds a deck, four cards a flip; the speed list rests.
        Choose(f->cboCountDown, "30");
        // Thirty seconds for 52 cards at four a flip is 13 flips: 30000 / 13 ≈ 2307.7, rounded to
        // 2308 ms.
        EXPECT_EQ(f->Drill().FlipInterval(), 2308);
        EXPECT_FALSE(f->cboSpeed->isEnabled());
        Choose(f->cboCards, "Flip 1");
        EXPECT_EQ(f->cboCards->currentIndex(), 0);
        EXPECT_EQ(f->Drill().CardsPerFlip(), 1);
        // At one card a flip it is 30000 / 52 ≈ 576.9, so 577 ms.
        EXPECT_EQ(f->Drill().FlipInterval(), 577);
        f->cboCountDown->setFocus();
        QTest::keyClick(f->cboCountDown, Qt::Key_Home);  // straight to "N/A"
        EXPECT_EQ(f->cboCountDown->currentText(), "N/A");
        // Going back to N/A keeps the last interval; only choosing a speed sets a new one.
        EXPECT_EQ(f->Drill().FlipInterval(), 577);  // until a speed is chosen
        EXPECT_TRUE(f->cboSpeed->isEnabled());
        Choose(f->cboSpeed, "0.5 Sec");
        EXPECT_EQ(f->Drill().FlipInterval(), 500);

        // Auto Flip at the chosen speed, until paused.
        Click(f->cmdAutoFlip);
        EXPECT_EQ(f->cmdAutoFlip->text(), "&Pause");
        // The interval is shortened on the same QTimer, so auto flips come every 5 ms.
        f->tmrFlip->setInterval(5);  // the same timer, quicker, so the test stays short
        // From 303 cards, four one-card flips take the shoe below 300. The loop waits in 20 ms
        // steps for at most 10 seconds.
        for (int waited = 0; waited < 10000 && f->Drill().Shoe().CardsRemaining() >= 300;
             waited += 20)
            QTest::qWait(20);
        // P is the shortcut of the Pause caption the button now shows.
        QTest::keyClick(f, Qt::Key_P);
        EXPECT_FALSE(f->Flipping());
        EXPECT_LT(f->Drill().Shoe().CardsRemaining(), 300);
        SaveShot(f, "flash-cards-auto.png");
        Click(f->cmdClose);
    });
    Menu("mnuFlashCards")->trigger();
    EXPECT_TRUE(ran);
    // Closing the drill restores the table's running count of 5 and clears the guard's flag, and
    // the status label shows 5 again.
    EXPECT_EQ(t.game.Shoe().RunningCount(), 5);
    EXPECT_FALSE(guard.FlashCardsOpen());
    EXPECT_EQ(Label("lblCurrentCount").left(4), "5 / ");
}

}  // namespace
}  // namespace dravik
