/*
 * Tests the strategy-file and index-file writers. It checks the text layout of a strategy file,
 * and that a write replaces an old file whole. It also checks that a failed write throws and
 * leaves the old file as it was, and that a name for something other than a regular file is
 * refused and left alone. It checks that neither writer follows a symlink placed at the target or
 * at its ".tmp" name. Sample builds the tables, TempFolder gives each test an empty folder, and
 * Writers pairs each writer with the exact text it must produce, so the same checks run over both
 * writers.
 */
#include "analysis/StrategyFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "analysis/IndexFile.h"
#include "support/FileSizeLimit.h"

namespace dravik::analysis {
namespace {

namespace fs = std::filesystem;

// Each table is filled with one code, so a section written under the wrong header shows at once.
// Hard[44] gets its own code to pin the index-to-key mapping: keys count from 1, so index 44 is
// key 45.
StrategyTables Sample() {
    StrategyTables t;
    t.Hard.fill("H");
    t.Soft.fill("S");
    t.Pairs.fill("Ph");
    t.Hard[44] = "Rs";  // hard 13 against a 6: key 45
    return t;
}

// Anything left by an earlier run is removed first, so the later counts of directory entries see
// only this test's files.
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
        // getline strips only the '\n', so a line written with CR LF still ends in '\r' here. A
        // line without one fails.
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
    // The old file holds a section the strategy does not have. The exact-match check below shows
    // that nothing of the old file survives the write.
    std::ofstream(file) << "[Hard]\r\n1=X\r\n[Other]\r\nkept=1\r\n";
    WriteStrategyFile(file, Sample());
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, StrategyFileText(Sample()));
    // Exactly one entry means no temporary file was left next to the result.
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
    // There are 300 entries of at least five bytes each, so the strategy text cannot fit in 1000
    // bytes and the write must fail partway.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(WriteStrategyFile(file, Sample()), std::runtime_error);
    // The saved limit is restored at once, so later tests and file reads run without the cap.
    setrlimit(RLIMIT_FSIZE, &saved);

    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

// The two writers of the command-line tools and the Simulation window.
struct Writer {
    // Used in SCOPED_TRACE to tell which writer failed.
    const char* what;
    std::function<void(const fs::path&)> write;
    // This is compared byte for byte with what ReadAll gets back after a successful write.
    std::string text;  // what a write puts in the file
};

std::vector<Writer> Writers() {
    // Only the first published play is used. The lambda captures this vector by value, so it still
    // holds the vector after Writers returns.
    const std::vector<IndexPlay> plays = {PublishedIndexPlays()[0]};
    return {
        {"strategy", [](const fs::path& p) { WriteStrategyFile(p, Sample()); },
         StrategyFileText(Sample())},
        {"index plays", [plays](const fs::path& p) { WriteIndexFile(p, plays, "test"); },
         IndexFileText(plays, "test")},
    };
}

std::string ReadAll(const fs::path& path) {
    // The file is read in binary mode so CR LF pairs are compared as written.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A name that stands for something other than a regular file is left as it is, and the write
// is reported. Device nodes are private ones of the null and full devices' numbers.
TEST(ToolWriters, RefuseWhatIsNoRegularFileAndLeaveItAsItIs) {
    // make returns false when the node cannot be created. mknod often needs privileges, so that
    // target is skipped with a printed note instead of failing. type is what the path must still
    // be after the refused write.
    struct Target {
        const char* what;
        std::function<bool(const fs::path&)> make;
        fs::file_type type;
    };
    const std::vector<Target> targets = {
        {"a null device node",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         fs::file_type::character},
        {"a full device node",
         [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
         fs::file_type::character},
        {"a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
         fs::file_type::fifo},
        {"a folder", [](const fs::path& p) { return fs::create_directory(p); },
         fs::file_type::directory},
    };
    for (const Writer& writer : Writers()) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(writer.what) + " over " + target.what);
            const fs::path folder = TempFolder("dravik-writer-target");
            const fs::path path = folder / "Out.DVS";
            if (!target.make(path)) {
                std::printf("%s cannot be made here: not tried\n", target.what);
                continue;
            }
            try {
                writer.write(path);
                // Reaching this line means the writer returned without throwing, so it wrote to
                // something that is not a regular file.
                ADD_FAILURE() << "written";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos)
                    << e.what();
            }
            // symlink_status does not follow links, so this checks the node itself and not what it
            // might point to.
            EXPECT_EQ(fs::symlink_status(path).type(), target.type);
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
                << "a temporary file was left behind";
            fs::remove_all(folder);
        }
    }
}

// Links planted in the folder: at the fixed temporary name earlier versions wrote through, and
// at the file itself leading out of its folder. Neither is written through.
TEST(ToolWriters, NeverWriteThroughAPlantedLink) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.what);
        const fs::path folder = TempFolder("dravik-writer-links");
        fs::create_directories(folder / "Out");
        const fs::path victim = folder / "Victim.txt";
        std::ofstream(victim, std::ios::binary) << "keep me";

        const fs::path path = folder / "Out" / "Out.DVS";
        // A link at the path plus ".tmp" leads to the victim. The write must still succeed, go to
        // the real path, and leave the link and the victim untouched.
        fs::create_symlink(victim, folder / "Out" / "Out.DVS.tmp");
        writer.write(path);
        EXPECT_EQ(ReadAll(path), writer.text);
        EXPECT_TRUE(fs::is_symlink(folder / "Out" / "Out.DVS.tmp"));
        EXPECT_EQ(ReadAll(victim), "keep me");

        const fs::path linked = folder / "Out" / "Linked.DVS";
        fs::create_symlink(victim, linked);
        // Here the target name itself is a link, so the write is refused with an exception instead
        // of going through it.
        EXPECT_THROW(writer.write(linked), std::runtime_error);
        EXPECT_TRUE(fs::is_symlink(linked));
        EXPECT_EQ(ReadAll(victim), "keep me");
        fs::remove_all(folder);
    }
}

TEST(ToolWriters, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.what);
        const fs::path folder = TempFolder("dravik-writer-full");
        const fs::path path = folder / "Old.DVS";
        std::ofstream(path, std::ios::binary) << "old";
        {
            // The limit holds only inside this block. Both writers' texts are longer than 20
            // bytes. The assert stops the test when no limit could be set, so it cannot pass
            // without a failed write.
            const test::FileSizeLimit limit(20);
            ASSERT_TRUE(limit.Active());
            EXPECT_THROW(writer.write(path), std::runtime_error);
        }
        EXPECT_EQ(ReadAll(path), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace dravik::analysis
