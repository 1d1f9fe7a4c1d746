/*
 * Checks that Alt and a letter reach one control in every real window of the program, and that
 * every entry of the table's menus underlines a letter. Mnemonic finds the underlined letter of a
 * caption, and Clashes groups the captions of one place by that letter and reports each letter
 * that more than one caption shares. MenuClashes and WindowCaptions gather the places: each menu,
 * the bar's titles, and a window's own captions. A parameterized test builds each window from a
 * fresh Windows, and the last test checks the helpers themselves.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "ports/TrainingDisplay.h"
#include "support/FakePorts.h"
#include "ui/analysis/frmSimulation.h"
#include "ui/bank/frmBank.h"
#include "ui/bank/frmGambler.h"
#include "ui/bank/frmStakeCalculator.h"
#include "ui/config/frmGameOptions.h"
#include "ui/config/frmHouseRules.h"
#include "ui/config/frmOpenDialog.h"
#include "ui/config/frmPlaySets.h"
#include "ui/counting/frmCardCounting.h"
#include "ui/counting/frmFlashCards.h"
#include "ui/guide/frmMessage.h"
#include "ui/help/frmAbout.h"
#include "ui/table/frmColorPicker.h"
#include "ui/table/frmMain.h"
#include "ui/training/frmDrills.h"
#include "ui/training/frmErrorLog.h"
#include "ui/training/frmStrategy.h"
#include "ui/widgets/InputGuard.h"
#include "ui/widgets/QtCardLibrary.h"

namespace dravik {
namespace {

// Alt and a letter reach one control only when no two captions of the same place underline
// that letter: two entries of one menu, two titles of the menu bar, or two controls of one
// dialog. Otherwise the keys reach whichever comes first, and the other never.

// The underlined letter of a caption, in lower case; empty when there is none ("&&" is an
// ampersand, not a mark).
QString Mnemonic(const QString& caption) {
    // The loop stops one short of the end because a trailing '&' has no letter after it, so
    // "Save&" yields an empty result.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // For "Rock && Roll" the first '&' is seen at index 5; skipping index 6 as well keeps the
        // second '&' from being read as a mark on the space after it.
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        // Lower case makes "&Tools" and "&training" count as the same letter, just as Alt+T treats
        // them.
        return caption[i + 1].toLower();
    }
    return {};
}

// "c: Your &count:, &Close" for every letter that more than one caption of a place underlines.
std::vector<std::string> Clashes(const QString& place, const QStringList& captions) {
    // A std::map keeps the letters sorted, so the reported clashes come out in a fixed order that
    // EXPECT_EQ can compare against.
    std::map<QString, QStringList> byLetter;
    for (const QString& caption : captions)
        if (const QString letter = Mnemonic(caption); !letter.isEmpty())
            byLetter[letter].push_back(caption);
    std::vector<std::string> clashes;
    for (const auto& [letter, owners] : byLetter)
        if (owners.size() > 1)
            clashes.push_back((place + " " + letter + ": " + owners.join(", ")).toStdString());
    return clashes;
}

// Every menu of the bar as a place of its own, the bar's titles as one more.
std::vector<std::string> MenuClashes(const QMenuBar* bar) {
    std::vector<std::string> clashes;
    const auto add = [&clashes](const std::vector<std::string>& found) {
        clashes.insert(clashes.end(), found.begin(), found.end());
    };
    // std::function lets the lambda call itself on submenus. A submenu's own clashes are added
    // before its parent's, and its caption is also an entry of the parent.
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            // Separators have no caption, so they take part in no clash.
            if (action->isSeparator())
                continue;
            entries.push_back(action->text());
            if (const QMenu* sub = action->menu())
                walk(sub);
        }
        add(Clashes(menu->title(), entries));
    };
    QStringList titles;
    for (const QAction* top : bar->actions()) {
        titles.push_back(top->text());
        if (const QMenu* menu = top->menu())
            walk(menu);
    }
    // The bar's titles form one place of their own, so a title and a menu entry never count as a
    // clash.
    add(Clashes(QStringLiteral("menu bar"), titles));
    return clashes;
}

// "Tools > Screen Colors..." for every entry of the bar's menus, at any depth, that underlines
// no letter: the keyboard cannot reach it with Alt and the letters.
std::vector<std::string> EntriesWithoutALetter(const QMenuBar* bar) {
    std::vector<std::string> found;
    // Each entry's text becomes the path of its submenu, so nested entries read "A > B > C".
    std::function<void(const QMenu*, const QString&)> walk = [&](const QMenu* menu,
                                                                 const QString& path) {
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString entry = path + " > " + action->text();
            if (Mnemonic(action->text()).isEmpty())
                found.push_back(entry.toStdString());
            if (const QMenu* sub = action->menu())
                walk(sub, entry);
        }
    };
    for (const QAction* top : bar->actions()) {
        // A title without a letter is reported bare, with no " > " path before it.
        if (Mnemonic(top->text()).isEmpty())
            found.push_back(top->text().toStdString());
        if (const QMenu* menu = top->menu())
            walk(menu, top->text());
    }
    return found;
}

// The captions that take Alt and a letter in a window: buttons, check and option boxes, group
// boxes, tabs, and labels that lead to a field.
QStringList WindowCaptions(const QWidget* window) {
    QStringList captions;
    // findChildren searches all descendants, so controls on every tab page and in every nested
    // group count as one place, the window.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        captions.push_back(button->text());
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        captions.push_back(group->title());
    for (const QTabBar* tabs : window->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            captions.push_back(tabs->tabText(i));
    // Only a label with a buddy is counted, because Alt and its letter move focus to the buddy; a
    // label without one takes no keys.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            captions.push_back(label->text());
    return captions;
}

// A TrainingDisplay that ignores every call, so the Strategy form can be built without a real
// display.
class NoTrainingDisplay : public TrainingDisplay {
  public:
    void UpdateTrainingMode(const std::string&) override {}
    void SetErrorLabel(const std::string&) override {}
};

// The real windows of a game in a fresh folder.
struct Windows {
    // Members are built in declaration order, so the game and guard exist before the table that
    // takes them is made.
    test::TestGame t;
    NoTrainingDisplay noDisplay;
    QtCardLibrary cards;
    GamblerForm gambler;
    InputGuard guard;
    // The table sits behind a unique_ptr so the Table case can move it out; after that, w.table is
    // null in that case.
    std::unique_ptr<frmMain> table = std::make_unique<frmMain>(t.game, guard);
};

// Name is used both when a case is printed and as the test's name suffix, so it must be a valid
// gtest name.
struct WindowCase {
    const char* Name;
    std::function<std::unique_ptr<QWidget>(Windows&)> Make;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.Name;
}

class Mnemonics : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Mnemonics, EveryLetterOfAWindowLeadsToOneControl) {
    // w is declared before window, so the window is destroyed first, before the game and guard it
    // was built on.
    Windows w;
    const std::unique_ptr<QWidget> window = GetParam().Make(w);
    std::vector<std::string> clashes =
        Clashes(QStringLiteral("window"), WindowCaptions(window.get()));
    // Only a main window has a menu bar. Its menus are checked as places separate from the
    // window's own captions.
    if (const auto* main = qobject_cast<const QMainWindow*>(window.get())) {
        const std::vector<std::string> menus = MenuClashes(main->menuBar());
        clashes.insert(clashes.end(), menus.begin(), menus.end());
    }
    // Comparing against an empty vector makes a failure list every clash string.
    EXPECT_EQ(clashes, std::vector<std::string>{});
}

// Make returns a unique_ptr<QWidget>, so each case lambda deduces the same return type as the Make
// member of WindowCase.
template <class T, class... Args>
std::unique_ptr<QWidget> Make(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// The Table lambda needs its explicit return type because moving w.table alone would deduce
// unique_ptr<frmMain>.
INSTANTIATE_TEST_SUITE_P(
    Windows, Mnemonics,
    ::testing::Values(
        // The table window itself: its menu bar and every menu.
        WindowCase{"Table",
                   [](Windows& w) -> std::unique_ptr<QWidget> { return std::move(w.table); }},
        WindowCase{"Bank", [](Windows& w) { return Make<frmBank>(w.t.game, w.guard, false); }},
        WindowCase{"Gambler", [](Windows& w) { return Make<frmGambler>(w.t.game, w.gambler); }},
        WindowCase{"StakeCalculator",
                   [](Windows& w) { return Make<frmStakeCalculator>(w.t.game, w.guard); }},
        WindowCase{"HouseRules",
                   [](Windows& w) {
                       return Make<frmHouseRules>(
                           w.t.game, w.guard,
                           HouseRulesInForce{w.t.game.Settings().Rules(),
                                             w.t.game.Settings().HouseRules()},
                           1);
                   }},
        WindowCase{"GameOptions",
                   [](Windows& w) {
                       return Make<frmGameOptions>(
                           w.t.game, w.guard, w.t.game.Settings().OptionsInForce(),
                           GameOptionsDevices{w.t.game.Cards(), w.t.game.Music(),
                                              w.t.game.Settings().Locale()});
                   }},
        WindowCase{"PlaySets",
                   [](Windows& w) {
                       return Make<frmPlaySets>(w.t.game, w.guard,
                                                w.t.game.Settings().PlaySetsInForce());
                   }},
        WindowCase{"Strategy",
                   [](Windows& w) { return Make<frmStrategy>(w.t.game, w.guard, w.noDisplay); }},
        WindowCase{"Drills",
                   [](Windows& w) { return Make<frmDrills>(w.t.game, w.guard, w.cards); }},
        WindowCase{"ErrorLog", [](Windows& w) { return Make<frmErrorLog>(w.t.game); }},
        WindowCase{"CardCounting",
                   [](Windows& w) {
                       return Make<frmCardCounting>(w.t.game, w.guard, [](const std::string&) {});
                   }},
        WindowCase{
            "FlashCards",
            [](Windows& w) { return Make<frmFlashCards>(w.t.game, w.guard, w.cards, [] {}); }},
        WindowCase{"OpenDialog",
                   [](Windows& w) { return Make<frmOpenDialog>(w.t.game.Messages()); }},
        WindowCase{"Message", [](Windows& w) { return Make<frmMessage>(w.t.game, w.t.presenter); }},
        WindowCase{"ColorPicker", [](Windows&) { return Make<frmColorPicker>(); }},
        WindowCase{"About", [](Windows& w) { return Make<frmAbout>(w.t.game.DataFolder()); }},
        WindowCase{"Simulation",
                   [](Windows& w) { return Make<frmSimulation>(w.t.game, w.guard); }}),
    [](const ::testing::TestParamInfo<WindowCase>& tested) { return tested.param.Name; });

// Only the table's menu bar is walked here. The dialogs have no menus in this test.
TEST(Mnemonics, EveryMenuEntryHasALetterOfItsOwn) {
    Windows w;
    EXPECT_EQ(EntriesWithoutALetter(w.table->menuBar()), std::vector<std::string>{});
}

TEST(Mnemonics, AClashIsFoundAndAnAmpersandIsNoMark) {
    // The mark after "B" is found before the doubled ampersand, so the result is "a".
    EXPECT_EQ(Mnemonic(QStringLiteral("B&ank && Players")), "a");
    EXPECT_EQ(Mnemonic(QStringLiteral("Rock && Roll")), "");
    EXPECT_EQ(Clashes(QStringLiteral("bar"), {"&Training", "&Tools", "&Help"}),
              std::vector<std::string>{"bar t: &Training, &Tools"});
}

}  // namespace
}  // namespace dravik
