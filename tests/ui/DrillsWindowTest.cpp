/*
 * Exercises the strategy-drills window opened from the table's Training menu, with the shipped
 * Single Deck strategy loaded and training mode on. Tests open the window through WithDrills,
 * which runs their actions inside a WhenShown handler. Afterwards it checks that the guard no
 * longer reports the drills open and that statistics are no longer paused. Each answer's right
 * letter comes from DrillJudge over the strategy's cells and is sent by key or button. The
 * window's counters, its grid of made-versus-right labels, the presenter's messages and a pixel
 * comparison of the three dealt cards are then checked.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "Game.h"
#include "model/Hand.h"
#include "support/DrillJudge.h"
#include "support/FakePorts.h"
#include "support/SettingsInForce.h"
#include "training/StrategyTables.h"
#include "ui/WidgetDriving.h"
#include "ui/app/Program.h"
#include "ui/table/frmMain.h"
#include "ui/training/frmDrills.h"
#include "ui/training/frmErrorLog.h"
#include "ui/widgets/CardArtwork.h"
#include "ui/widgets/CardSurface.h"
#include "ui/widgets/InputGuard.h"

namespace dravik {
namespace {

using widgets::Click;
using widgets::WhenShown;

using Shown = std::tuple<std::string, std::string, std::string>;

// Names of the hand's first three cards: the player's two, then the dealer's card. Shown("2", "2",
// "Ace") is logged as "Player 2 2 vs Dealer's Ace".
Shown NamesOf(const cHand& hand) {
    return {hand.Item(1)->Name, hand.Item(2)->Name, hand.Item(3)->Name};
}

// The table window with the shipped single-deck strategy in use; messages and sounds are the
// test's.
class DrillsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The strategy file comes from the shipped data folder named by DRAVIK_SHIPPED_DATA.
        const std::string file = std::string(DRAVIK_SHIPPED_DATA) + "/Single Deck.DVS";
        parts = std::make_unique<TableParts>(t.game, guard);
        window = &parts->Window();
        LoadStrategyFile(t.game, file);
        t.game.Settings().SetBasicStrategy(file);
        // Training mode must be on for the menu to open the drills (see
        // WithoutTrainingTheMenuAsksForAStrategy).
        t.game.Settings().SetTrainingMode(true);
        SetRule(t.game, &HouseRuleValues::NumSplits, 1);
        SetRule(t.game, &HouseRuleValues::Surrender, 2);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Opens the drills from the Training menu and runs `act` on the window.
    void WithDrills(std::function<void(frmDrills*)> act) {
        // ran shows the handler ran at all; a menu that opened nothing would otherwise pass
        // silently.
        bool ran = false;
        WhenShown<frmDrills>([&](frmDrills* drills) {
            ran = true;
            act(drills);
            // A window left open is rejected, so its modal run ends and the checks below are
            // reached.
            if (drills->isVisible())
                drills->reject();
        });
        window->findChild<QAction*>(QStringLiteral("mnuStrategyDrills"))->trigger();
        EXPECT_TRUE(ran);
        // After closing, the guard must no longer report the drills open, and the game's
        // statistics, paused while drilling, must run again.
        EXPECT_FALSE(guard.DrillsOpen());
        EXPECT_FALSE(t.game.StatisticsPaused());
    }

    // The right letter for the hand on show, decided from the strategy's cells.
    std::string RightFor(const frmDrills* drills) const {
        const HandPtr& hand = drills->Drills().DrillHand();
        // DrillJudge decides from the player's two card values and the dealer's card; an empty
        // result is taken as Hit.
        std::string right = test::DrillJudge(t.game, hand->Item(1)->Value, hand->Item(2)->Value,
                                             hand->Item(3)->Value);
        return right.empty() ? "H" : right;
    }

    // A wrong letter for any right one: Stand when Hit is right, Hit otherwise.
    static std::string WrongFor(const std::string& right) { return right == "H" ? "S" : "H"; }

    static Qt::Key KeyOf(const std::string& letter) {
        // Letters H, S, D and P map to their keys; any other letter falls to R, the surrender key.
        switch (letter.front()) {
            case 'H':
                return Qt::Key_H;
            case 'S':
                return Qt::Key_S;
            case 'D':
                return Qt::Key_D;
            case 'P':
                return Qt::Key_P;
            default:
                return Qt::Key_R;
        }
    }

    // The same letters by button; anything other than H, S, D or P goes to Surrender.
    static QPushButton* ButtonOf(frmDrills* drills, const std::string& letter) {
        switch (letter.front()) {
            case 'H':
                return drills->cmdHit;
            case 'S':
                return drills->cmdStand;
            case 'D':
                return drills->cmdDouble;
            case 'P':
                return drills->cmdSplit;
            default:
                return drills->cmdSurrender;
        }
    }

    // Grid cells are labels named lbl plus the letter made plus the right letter, so a Stand made
    // when Hit was right is counted in lblSH.
    static QString Cell(frmDrills* drills, const std::string& made, const std::string& right) {
        auto* label = drills->findChild<QLabel*>(QString::fromStdString("lbl" + made + right));
        EXPECT_NE(label, nullptr) << made << right;
        return label ? label->text() : QString();
    }

    // The felt shows the hand's three cards where they belong: each face over the cloth.
    void ExpectCardsDrawn(frmDrills* drills) {
        const QImage felt =
            drills->picDrill->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const HandPtr& hand = drills->Drills().DrillHand();
        // Left edges of the three cards on the drill felt, all at y = 33: the player's cards at 13
        // and 94, the dealer's at 231.
        const int xs[] = {13, 94, 231};
        for (int i = 0; i < 3; ++i) {
            const QPixmap face = window->Cards().Artwork().Face(hand->Item(i + 1)->Absolute);
            // Each expected card is the felt's background under it, with the face drawn over it by
            // a temporary painter that finishes at the end of the statement.
            QPixmap expected =
                drills->picDrill->Background().copy(xs[i], 33, face.width(), face.height());
            QPainter(&expected).drawPixmap(0, 0, face);
            EXPECT_EQ(felt.copy(xs[i], 33, face.width(), face.height()),
                      expected.toImage().convertToFormat(QImage::Format_RGB32))
                << i;
        }
    }

    static void SaveShot(QWidget* widget, const char* name) {
        QDir().mkpath(QStringLiteral(DRAVIK_SCREENSHOT_DIR));
        EXPECT_TRUE(widget->grab().save(QStringLiteral(DRAVIK_SCREENSHOT_DIR "/") + name));
    }

    test::TestGame t;
    InputGuard guard;
    std::unique_ptr<TableParts> parts;
    frmMain* window = nullptr;
};

TEST_F(DrillsWindow, WithoutTrainingTheMenuAsksForAStrategy) {
    // With training mode off the menu refuses the drills and asks for a basic strategy instead.
    t.game.Settings().SetTrainingMode(false);
    QString text;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        EXPECT_EQ(box->windowTitle(), "Attention");
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        box->button(QMessageBox::Ok)->click();
    });
    window->findChild<QAction*>(QStringLiteral("mnuStrategyDrills"))->trigger();
    EXPECT_EQ(text, "Please Select a Basic Strategy.");
    // The menu entry keeps its caption after refusing.
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuStrategyDrills"))->text(),
              "Strategy &Drills");
}

TEST_F(DrillsWindow, TheDrillsCountNoHandInThePlayersRecord) {
    // A player record in the data folder, chosen but not yet written.
    const std::filesystem::path player = t.game.DataFolder() / "Joe.GAM";
    t.game.Money().ChoosePlayer(CIniManager(player));
    WithDrills([&](frmDrills* d) {
        Click(d->cmdDeal);
        QTest::keyClick(d->picDrill, KeyOf(RightFor(d)));
        // The first deal plus one right answer deals a second hand, so two hands count as played.
        EXPECT_EQ(d->lblHandsPlayed->text(), "2");
        Click(d->cmdClose);
    });
    // Building the 540 hands and dealing two of them wrote nothing for the player.
    EXPECT_FALSE(std::filesystem::exists(player));
}

TEST_F(DrillsWindow, PlayedWithKeysInOrderThenAtRandom) {
    // The table's hand-total caption is saved first so it can be compared after the drills close.
    const QString totals =
        window->findChild<QWidget*>(QStringLiteral("lblHandTotal"))->property("text").toString();
    WithDrills([&](frmDrills* d) {
        EXPECT_EQ(d->windowTitle(), "Strategy Drills");
        EXPECT_EQ(d->lblInstructions->text(),
                  "Practice your currently selected Basic Strategy under the current House Rules:");
        EXPECT_EQ(d->lblStrategy->text(), "Single Deck");
        EXPECT_EQ(d->lblHandsPlayed->text(), "0");
        EXPECT_EQ(Cell(d, "H", "H"), "0");
        EXPECT_TRUE(d->optOrdered->isChecked());
        // View Log is hidden unless logging mode is on.
        EXPECT_FALSE(d->cmdViewLog->isVisible());
        EXPECT_TRUE(guard.DrillsOpen());
        // Opening the drills pauses the game's statistics.
        EXPECT_TRUE(t.game.StatisticsPaused());

        // Before the deal the keys count nothing.
        QTest::keyClick(d->picDrill, Qt::Key_H);
        EXPECT_EQ(d->Drills().HandsPlayed(), 0);
        EXPECT_TRUE(t.presenter.Messages.empty());

        Click(d->cmdDeal);
        EXPECT_FALSE(d->cmdDeal->isEnabled());
        // Ordered play starts from the pair of 2s against an Ace.
        EXPECT_EQ(NamesOf(*d->Drills().DrillHand()), Shown("2", "2", "Ace"));
        ExpectCardsDrawn(d);

        // Right answers by key, with the felt, the panel or a button holding the focus.
        QWidget* focus[] = {d->picDrill, d->picStats, d->cmdStand};
        // diagonal counts how often each letter was right; those answers land in the grid cells
        // where made and right are the same letter.
        std::map<std::string, int> diagonal;
        // Every hand dealt goes into a set; a failed insert would mean a hand came round twice.
        std::set<Shown> dealt = {NamesOf(*d->Drills().DrillHand())};
        for (int hand = 0; hand < 12; ++hand) {
            // After six answers the order switches to random by the radio button.
            if (hand == 6)
                QTest::mouseClick(d->optRandom, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
            const std::string right = RightFor(d);
            ++diagonal[right];
            QTest::keyClick(focus[hand % 3], KeyOf(right));
            EXPECT_TRUE(dealt.insert(NamesOf(*d->Drills().DrillHand())).second);
            // In order, the hand dealt after five answers is 2, 2 against a 6.
            if (hand == 4) {
                EXPECT_EQ(NamesOf(*d->Drills().DrillHand()), Shown("2", "2", "6"));
            }
        }
        EXPECT_TRUE(t.presenter.Messages.empty());
        EXPECT_EQ(d->Drills().Order(), DrillOrder::Random);
        // The first deal plus twelve answers makes 13 hands.
        EXPECT_EQ(d->lblHandsPlayed->text(), "13");
        EXPECT_EQ(d->lblAccuracy->text(), "100.00%");
        for (const auto& [play, count] : diagonal)
            EXPECT_EQ(Cell(d, play, play), QString::number(count)) << play;
        ExpectCardsDrawn(d);

        // A wrong answer is explained, counted in its cell, and the hand stays.
        const Shown before = NamesOf(*d->Drills().DrillHand());
        const std::string right = RightFor(d);
        const std::string wrong = WrongFor(right);
        QTest::keyClick(d->picDrill, KeyOf(wrong));
        ASSERT_EQ(t.presenter.Messages.size(), 1u);
        EXPECT_NE(t.presenter.Messages[0].Text.find("You must "), std::string::npos);
        EXPECT_TRUE(t.presenter.Messages[0].Gesture);
        EXPECT_EQ(NamesOf(*d->Drills().DrillHand()), before);
        EXPECT_EQ(Cell(d, wrong, right), "1");
        EXPECT_EQ(d->lblHandsPlayed->text(), "13");
        // One error over 13 hands gives 12 / 13 = 92.31%.
        EXPECT_EQ(d->lblAccuracy->text(), "92.31%");
        SaveShot(d, "drills-mid-drill.png");

        Click(d->cmdClose);
        EXPECT_FALSE(d->isVisible());
    });
    // Dealing drill cards never touched the table's hand-total caption.
    EXPECT_EQ(
        window->findChild<QWidget*>(QStringLiteral("lblHandTotal"))->property("text").toString(),
        totals);
}

TEST_F(DrillsWindow, PlayedWithTheMouseAtRandomThenInOrder) {
    WithDrills([&](frmDrills* d) {
        // The radio button is clicked a few pixels in from its corner, on its indicator.
        QTest::mouseClick(d->optRandom, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        EXPECT_TRUE(d->optRandom->isChecked());
        Click(d->cmdDeal);
        std::set<Shown> dealt = {NamesOf(*d->Drills().DrillHand())};
        for (int hand = 0; hand < 10; ++hand) {
            if (hand == 5)
                QTest::mouseClick(d->optOrdered, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
            Click(ButtonOf(d, RightFor(d)));
            EXPECT_TRUE(dealt.insert(NamesOf(*d->Drills().DrillHand())).second);
        }
        EXPECT_EQ(d->Drills().Order(), DrillOrder::Ordered);
        // There are 540 hands in all; the first deal and ten answers took 11, leaving 529.
        EXPECT_EQ(d->Drills().DrillHands().Count(), 540 - 11);

        // Two wrong clicks on one hand count twice.
        const std::string right = RightFor(d);
        const std::string wrong = WrongFor(right);
        Click(ButtonOf(d, wrong));
        Click(ButtonOf(d, wrong));
        EXPECT_EQ(Cell(d, wrong, right), "2");
        EXPECT_EQ(t.presenter.Messages.size(), 2u);
        // Eleven hands with two errors gives 9 / 11 = 81.82%.
        EXPECT_EQ(d->lblAccuracy->text(), "81.82%");
        ExpectCardsDrawn(d);
    });
}

TEST_F(DrillsWindow, WhileTheGuideSpeaksAnAnswerStopsItAndIsTakenAndEscStopsIt) {
    int stopped = 0;
    // StopGuide only counts its calls, so the tests can see when an answer or a key stopped the
    // guide.
    guard.StopGuide = [&] { ++stopped; };
    WithDrills([&](frmDrills* d) {
        Click(d->cmdDeal);
        // The guide counts as busy from here until SetGuideBusy(false).
        guard.SetGuideBusy(true);
        // A key stops the guide and answers: the right answer deals the next hand.
        QTest::keyClick(d->picDrill, KeyOf(RightFor(d)));
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(d->lblHandsPlayed->text(), "2");
        EXPECT_EQ(d->Drills().Errors(), 0);
        // A button the same way: a wrong answer counts as one.
        Click(ButtonOf(d, WrongFor(RightFor(d))));
        EXPECT_EQ(stopped, 2);
        EXPECT_EQ(d->Drills().Errors(), 1);
        EXPECT_EQ(d->lblHandsPlayed->text(), "2");
        // The repeats of a key held down while the guide speaks add nothing.
        QKeyEvent repeat(QEvent::KeyPress, KeyOf(WrongFor(RightFor(d))), Qt::NoModifier, QString(),
                         true);
        // The press is built with auto-repeat set, as a held key sends it.
        QApplication::sendEvent(d->picDrill, &repeat);
        EXPECT_EQ(stopped, 2);
        EXPECT_EQ(d->Drills().Errors(), 1);
        // Close waits for the guide; Escape stops it and leaves the window open.
        const int before = stopped;
        Click(d->cmdClose);
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(stopped, before + 1);
        guard.SetGuideBusy(false);
        QTest::keyClick(d, Qt::Key_Escape);
        // Once the guide is idle, Escape closes the window without calling StopGuide.
        EXPECT_EQ(stopped, before + 1);
        EXPECT_FALSE(d->isVisible());
    });
}

TEST_F(DrillsWindow, LoggingWritesWrongAnswersToTheLogShownFromTheWindow) {
    // With logging on, a wrong answer goes to the strategy's error log instead of a message, and
    // View Log is shown.
    t.game.Settings().SetLoggingMode(true);
    WithDrills([&](frmDrills* d) {
        EXPECT_TRUE(d->cmdViewLog->isVisible());
        Click(d->cmdDeal);  // 2, 2 against an Ace
        const std::string right = RightFor(d);
        QTest::keyClick(d->picDrill, KeyOf(WrongFor(right)));
        EXPECT_TRUE(t.presenter.Messages.empty());
        // The hand stays after the wrong answer, as it does without logging.
        EXPECT_EQ(NamesOf(*d->Drills().DrillHand()), Shown("2", "2", "Ace"));
        EXPECT_NE(t.game.Strategy().ErrorLogText().find("Player 2 2  vs Dealer's Ace     You "),
                  std::string::npos);
        QString shown;
        // The log window's text is read, then OK closes it.
        WhenShown<frmErrorLog>([&](frmErrorLog* log) {
            shown = log->txtLog->toPlainText();
            Click(log->cmdOk);
        });
        Click(d->cmdViewLog);
        EXPECT_TRUE(shown.startsWith("Player 2 2  vs Dealer's Ace     You "))
            << shown.toStdString();
    });
}

TEST_F(DrillsWindow, TheLastRightAnswerCongratulatesAndCloses) {
    WithDrills([&](frmDrills* d) {
        Click(d->cmdDeal);
        // Up to 540 right answers; the loop ends early once the last hand closes the window.
        for (int hand = 1; hand <= 540 && d->isVisible(); ++hand)
            QTest::keyClick(d->picDrill, KeyOf(RightFor(d)));
        EXPECT_FALSE(d->isVisible());
        // The only message is the congratulation, since no wrong answer was given.
        ASSERT_EQ(t.presenter.Messages.size(), 1u);
        EXPECT_EQ(t.presenter.Messages[0].Text,
                  "Congratulations...You have made it through all 540 possible hand combinations!");
        EXPECT_EQ(d->Drills().HandsPlayed(), 540);
        EXPECT_EQ(d->Drills().Errors(), 0);
    });
}

}  // namespace
}  // namespace dravik
