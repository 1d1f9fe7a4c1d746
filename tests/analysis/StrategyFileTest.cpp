#include "analysis/StrategyFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dravik::analysis {
namespace {

namespace fs = std::filesystem;

StrategyTables Sample() {
    StrategyTables t;
    t.Hard.fill("H");
    t.Soft.fill("S");
    t.Pairs.fill("Ph");
    t.Hard[44] = "Rs";  // hard 13 against a 6: key 45
    return t;
}

fs::path TempFolder(const char* name) {
    const fs::path folder = fs::temp_directory_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(StrategyFile, WritesSoftPairsHardWithThreeHundredEntries) {
    const std::string text = StrategyFileText(Sample());
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "lines end with CR LF";
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_EQ(lines.size(), 303u);
    EXPECT_EQ(lines[0], "[Soft]");
    EXPECT_EQ(lines[1], "1=S");
    EXPECT_EQ(lines[100], "100=S");
    EXPECT_EQ(lines[101], "[Pairs]");
    EXPECT_EQ(lines[102], "1=Ph");
    EXPECT_EQ(lines[202], "[Hard]");
    EXPECT_EQ(lines[203 + 44], "45=Rs");
    EXPECT_EQ(lines[302], "100=H");
}

TEST(StrategyFile, ReplacesAnOldFileWhole) {
    const fs::path folder = TempFolder("dravik-strategy-file");
    const fs::path file = folder / "Generated.DVS";
    std::ofstream(file) << "[Hard]\r\n1=X\r\n[Other]\r\nkept=1\r\n";
    WriteStrategyFile(file, Sample());
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, StrategyFileText(Sample()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

TEST(StrategyFile, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const fs::path folder = TempFolder("dravik-strategy-full");
    const fs::path file = folder / "Old.DVS";
    const std::string old = "[Hard]\r\n1=S\r\n";
    std::ofstream(file, std::ios::binary) << old;

    // A file-size limit makes the write fail the way a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(WriteStrategyFile(file, Sample()), std::runtime_error);
    setrlimit(RLIMIT_FSIZE, &saved);

    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace dravik::analysis
