/*
 * Checks two path helpers with table-driven cases. BaseName takes the name after the last slash of
 * either kind and cuts it at its first dot. FileIsPresent says yes only for an existing ordinary,
 * visible file whose name has no wildcard. The fixture builds a fresh folder under the system temp
 * folder before each test. It fills the folder with a plain rules file, a hidden one, two with
 * wildcards in their names, a folder named like a rules file and a link to the plain file, then
 * removes everything afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "config/FileOps.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Worked cases: "My.Rules.HRL" gives "My" because the cut is at the first dot, while
// "C:\\Game.Folder\\Vegas" gives "" because a dot in a folder name doesn't count and the last part
// has none. Trailing spaces and a trailing NUL are dropped before the cut, so both padded
// "Vegas.HRL" cases still give "Vegas".
TEST(FileOpsBaseName, TakesTheNameBeforeItsFirstDot) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Game\\Data\\Single Deck.DVS", "Single Deck"},
        {"My.Rules.HRL", "My"},
        {"C:\\Game\\Data\\", ""},
        {"C:\\Game\\Data\\Vegas", ""},
        {"\\Vegas.HRL", "\\Vegas"},  // a backslash in the first position is no separator
        {"/Vegas.HRL", "/Vegas"},
        {"\\DATA\\Vegas.HRL", "Vegas"},
        {"/opt/dravik/Data/Single Deck.DVS", "Single Deck"},
        {"C:\\Game/Data\\Mixed.OPT", "Mixed"},
        {"Data\\Vegas.HRL   ", "Vegas"},
        {"Data\\Vegas.HRL\0"s, "Vegas"},
        {"C:\\Game.Folder\\Vegas", ""},
        {"Data\\.HRL", ""},
        {"", ""},
    };
    // Streaming the path into the assertion names the failing row, since the cases share one loop.
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(BaseName(path), expected) << path;
    }
}

class FileOpsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        // The process id plus a random number keeps parallel or repeated runs from sharing or
        // reusing a folder.
        folder_ = fs::temp_directory_path() /
                  ("dravik-fileops-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        // create_directories also makes folder_ itself, and "Sub.HRL" is a folder whose name fits
        // the rules pattern, so it can't pass for a file.
        fs::create_directories(folder_ / "Sub.HRL");
        for (const char* name : {"Vegas.HRL", ".Hidden.HRL", "Star*.HRL", "Ask?.HRL"}) {
            // The temporary stream writes and closes at the end of each statement, so every file
            // exists before any test runs.
            std::ofstream(folder_ / name) << "[House Rules]\r\n";
        }
        // The link points at a real file, and the cases below expect a link to count as present.
        fs::create_symlink(folder_ / "Vegas.HRL", folder_ / "Link.HRL");
    }

    void TearDown() override {
        std::error_code ec;
        // The error_code overload stops TearDown from throwing when removal fails. A leftover
        // folder only costs space because each run picks a new name.
        fs::remove_all(folder_, ec);
    }

    std::string In(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// Wildcard names are refused even though "Star*.HRL" and "Ask?.HRL" exist on disk. A path through
// a file, an over-long name, blank input and a trailing slash all give false rather than an error.
TEST_F(FileOpsTest, FileIsPresentOnlyForVisibleOrdinaryFiles) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {In("Vegas.HRL"), true},
        {In("Link.HRL"), true},
        {In("Missing.HRL"), false},
        {In("Sub.HRL"), false},      // a folder
        {In(".Hidden.HRL"), false},  // hidden
        {In("Star*.HRL"), false},    // wildcards never name one file, even when one exists
        {In("Ask?.HRL"), false},
        {In("*.HRL"), false},
        {In("Vegas.HRL/Inside.HRL"), false},
        {In(std::string(5000, 'x')), false},
        {"", false},
        {"   ", false},
        {folder_.string() + "/", false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(FileIsPresent(path), expected) << path;
    }
}

}  // namespace
}  // namespace dravik
