#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "Game.h"
#include "support/FakePorts.h"
#include "support/FileSizeLimit.h"
#include "support/SettingsInForce.h"
#include "table/Table.h"
#include "ui/app/Program.h"
#include "ui/app/frmSplash.h"
#include "ui/guide/GuideCharacter.h"
#include "ui/table/frmMain.h"

namespace dravik {
namespace {

// A master file whose one-time hints are switched off, so that a start shows none.
void QuietStart(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Data");
    std::ofstream master(folder / "Data" / "DVK.DAT", std::ios::binary);
    master << "[Messages]\r\nTours=False\r\nNoSoundCard=False\r\nColors=False\r\n";
}

// The whole program on a first start: a table command given while the guide greets the
// player stops the guide and is taken once the new game is set up; Esc only stops the guide.
TEST(ProgramTest, ACommandDuringTheGreetingStopsTheGuideAndIsTakenAfterIt) {
    test::TempProgramFolder folder;
    QuietStart(folder.Path());
    Program program(folder.Path());
    ASSERT_TRUE(program.Start());
    Game& game = program.TheGame();
    frmMain& window = program.Window();
    SetHint(game, &OptionalMessages::NoCurrentPlayer,
            false);  // no one-time hint in the way of the greeting
    QAction* newGame = window.findChild<QAction*>(QStringLiteral("mnuNewGame"));
    ASSERT_NE(newGame, nullptr);

    bool busy = false;
    std::int32_t chipsWhileBusy = -1;
    QTimer::singleShot(300, [&] {
        busy = window.Guard().GuideBusy();
        QTest::keyClick(&window, Qt::Key_B);  // places the bet, once the new game is set up
        chipsWhileBusy = game.Money().PlayerChips();
    });
    newGame->trigger();  // greets the player and waits for the guide

    EXPECT_TRUE(busy);
    EXPECT_EQ(chipsWhileBusy, 100) << "nothing is taken in the middle of the new game";
    EXPECT_FALSE(window.Guard().GuideBusy());
    EXPECT_FALSE(program.Wizard().Visible());
    EXPECT_EQ(game.Money().PlayerChips(), 95);

    busy = false;
    QTimer::singleShot(300, [&] {
        busy = window.Guard().GuideBusy();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    newGame->trigger();
    EXPECT_TRUE(busy);
    EXPECT_FALSE(window.Guard().GuideBusy());
    EXPECT_FALSE(program.Wizard().Visible());
    EXPECT_FALSE(window.table().BetPlaced()) << "Esc gives the table no command";
    window.close();
}

// A quick start goes straight to the table; a slow one shows the splash while the table gets
// ready and closes it once the table is up. The hints and the sound check wait for the table's
// first picture.
TEST(ProgramTest, OnlyASlowStartShowsTheSplash) {
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow" : "quick");
        test::TempProgramFolder folder;
        QuietStart(folder.Path());
        Program program(folder.Path());
        program.TreatStartAsSlow(slow);
        ASSERT_TRUE(program.Start());
        EXPECT_TRUE(program.Window().isVisible());
        ASSERT_EQ(program.Splash() != nullptr, slow);
        if (slow) {
            EXPECT_FALSE(program.Splash()->isVisible());
        }
        program.Window().close();
    }
}

TEST(ProgramTest, ProcessAgeCountsFromTheProcessStart) {
    using namespace std::chrono_literals;
    const std::chrono::milliseconds before = ProcessAge();
    EXPECT_GT(before, 0ms);
    EXPECT_LT(before, 24h);
    QTest::qWait(120);
    // The system counts in ticks of a hundredth of a second.
    EXPECT_GE(ProcessAge() - before, 100ms);
}

// Environment variables set for one test and put back afterwards.
class ScopedEnvironment {
  public:
    void Set(const char* name, const QByteArray& value) {
        saved_.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (std::get<2>(*it))
                qputenv(std::get<0>(*it), std::get<1>(*it));
            else
                qunsetenv(std::get<0>(*it));
        }
    }

  private:
    std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

// A second copy ends while the first holds the lock; a lock that cannot be written, as on a
// full disk, does not stop the program.
TEST(SingleInstanceTest, OnlyALockHeldByAnotherCopyEndsTheStart) {
    test::TempProgramFolder runtime;
    ScopedEnvironment environment;
    environment.Set("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path().string()));
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    {
        const test::FileSizeLimit full(0);
        ASSERT_TRUE(full.Active());
        EXPECT_TRUE(SingleInstance().IsOnly());
    }
    const SingleInstance first;
    EXPECT_TRUE(first.IsOnly());
    EXPECT_FALSE(SingleInstance().IsOnly());
}

// Without a home folder the per-user folder would be made at the root of the disk; there is
// none then, and the program says so instead of starting.
TEST(ProgramFolder, WithoutAHomeFolderThereIsNoUserFolder) {
    {
        ScopedEnvironment environment;
        environment.Set("HOME", QByteArray());
        environment.Set("XDG_DATA_HOME", QByteArray());
        EXPECT_EQ(UserProgramFolder(), std::filesystem::path());
    }
    {
        ScopedEnvironment environment;
        environment.Set("HOME", "/");
        environment.Set("XDG_DATA_HOME", QByteArray());
        EXPECT_EQ(UserProgramFolder(), std::filesystem::path());
    }
    {
        test::TempProgramFolder home;
        ScopedEnvironment environment;
        environment.Set("HOME", QByteArray::fromStdString(home.Path().string()));
        environment.Set("XDG_DATA_HOME", QByteArray());
        const std::filesystem::path user = UserProgramFolder();
        ASSERT_FALSE(user.empty());
        EXPECT_EQ(user.string().rfind(home.Path().string() + "/", 0), 0u) << user;
    }
    {
        // A data folder named outright serves without a home folder.
        test::TempProgramFolder data;
        ScopedEnvironment environment;
        environment.Set("HOME", QByteArray());
        environment.Set("XDG_DATA_HOME", QByteArray::fromStdString(data.Path().string()));
        const std::filesystem::path user = UserProgramFolder();
        ASSERT_FALSE(user.empty());
        EXPECT_EQ(user.string().rfind(data.Path().string() + "/", 0), 0u) << user;
    }
}

}  // namespace
}  // namespace dravik
