// Files named to the command-line tools that are not ours, and the same things at the table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/IndexFile.h"
#include "config/DravikError.h"
#include "config/IniManager.h"
#include "counting/CountingSystem.h"
#include "training/StrategyTables.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;

// The folder of shipped data files, set by the build; the strategy and counting tests read every
// .DVS and .DVC file in it.
constexpr const char* Shipped = DRAVIK_SHIPPED_DATA;

// Keys 1 to 100, each holding the same code, with CRLF line ends; a strategy section needs all 100
// keys, so these make one complete section.
std::string Cells(const std::string& code) {
    std::string text;
    for (int key = 1; key <= 100; ++key) {
        text += std::to_string(key) + "=" + code + "\r\n";
    }
    return text;
}

// A strategy the strict reader takes. Tests below change one key by a text replacement: "37=H" can
// only be found in [Hard], because [Soft] holds S and [Pairs] holds Ph.
const std::string GoodStrategy =
    "[Soft]\r\n" + Cells("S") + "[Pairs]\r\n" + Cells("Ph") + "[Hard]\r\n" + Cells("H");
// StartCount and tags for keys 1 to 10, all within the ranges the strict counting reader asks for.
const std::string GoodCount =
    "[System]\r\nStartCount=0\r\n1=-1\r\n2=1\r\n3=1\r\n4=1\r\n5=1\r\n6=1\r\n7=0\r\n8=0\r\n9=0\r\n"
    "10=-1\r\n";
const std::string GoodIndexes = "[Index Plays]\r\nInsurance=3\r\n16 vs 10=0\r\n";

// Each test gets a folder of its own, named from the process id and a random number so that runs
// going on together do not share it; TearDown removes it and all it holds.
class ForeignFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ = fs::temp_directory_path() /
                  ("dravik-foreign-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode keeps the CRLF line ends as written. Writing a name again replaces the file,
    // which the tests rely on when they reuse "s.DVS" or "c.DVC".
    fs::path Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }

    fs::path folder_;
};

// What a file named as a strategy, a counting system or index plays may be that is no file of
// ours; a maker returns nothing when this machine cannot make it (a device node needs the
// administrator).
struct Foreign {
    const char* what;
    // Returns nothing when the thing cannot be made here, and the caller then skips it.
    std::function<std::optional<fs::path>(const fs::path& folder)> make;
    // A piece of text that the refusal message must contain.
    const char* why;  // in the refusal
};

// Our own file of the right kind, grown past the largest size a data file can have.
std::optional<fs::path> Oversized(const fs::path& folder, const std::string& bytes) {
    // The file starts with valid content of the reader's own kind, so its size is the only thing
    // wrong with it.
    const fs::path path = folder / "Oversized";
    std::ofstream(path, std::ios::binary) << bytes;
    // Grows the file to 200 MB; the part added reads as zero bytes.
    fs::resize_file(path, 200 * 1024 * 1024);
    return path;
}

// Called once for each reader within one test, so the folder already holds what an earlier round
// made: the pipe and the node are made only when absent, and the other makers overwrite or reuse
// their names.
std::vector<Foreign> ForeignThings() {
    using Made = std::optional<fs::path>;
    return {
        {"junk text",
         [](const fs::path& f) -> Made {
             std::ofstream(f / "junk.txt") << "Shopping list\nmilk = 2\neggs\n";
             return f / "junk.txt";
         },
         "it has no section"},
        {"random bytes",
         [](const fs::path& f) -> Made {
             // A fixed seed, so the bytes are the same on every run.
             std::mt19937 bytes(7);
             std::string text;
             for (int i = 0; i < 4096; ++i) {
                 text += static_cast<char>(bytes() & 0xff);
             }
             std::ofstream(f / "random.bin", std::ios::binary) << text;
             return f / "random.bin";
         },
         "it has no section"},
        {"an empty file",
         [](const fs::path& f) -> Made {
             // Opening and flushing leaves a file of zero bytes.
             std::ofstream(f / "empty.DVS").flush();
             return f / "empty.DVS";
         },
         "it has no section"},
        {"a system file",
         [](const fs::path& f) -> Made {
             std::ofstream(f / "passwd") << "root:x:0:0:root:/root:/bin/bash\n"
                                            "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n";
             return f / "passwd";
         },
         "it has no section"},
        {"a missing file", [](const fs::path& f) -> Made { return f / "gone"; }, "No such file"},
        {"a folder",
         [](const fs::path& f) -> Made {
             fs::create_directory(f / "folder.DVS");
             return f / "folder.DVS";
         },
         "directory"},
        {"a pipe",
         [](const fs::path& f) -> Made {
             // mkfifo fails where the file system cannot hold a pipe; the thing is then not tried.
             if (!fs::exists(f / "pipe") && ::mkfifo((f / "pipe").c_str(), 0644) != 0) {
                 return std::nullopt;
             }
             return f / "pipe";
         },
         "not a regular file"},
        // A private node of the numbers of the device that reads as endless zeros.
        {"a device node of zeros",
         [](const fs::path& f) -> Made {
             if (!fs::exists(f / "zero") &&
                 ::mknod((f / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
                 return std::nullopt;
             }
             return f / "zero";
         },
         "not a regular file"},
    };
}

// The three strict readers of the tools, each with a file of its own kind and one of another.
struct StrictReader {
    const char* what;
    std::function<void(const fs::path&)> read;
    // Points at the file contents above, which live for the whole program.
    const std::string* good;
    // Strategy is given a counting file, counting is given a strategy, and index plays is given a
    // counting file; each lacks the section its reader needs.
    const std::string* otherKind;
};

// Each strict reader comes with a valid file of its own kind and a valid file of another kind.
std::vector<StrictReader> StrictReaders() {
    return {
        {"strategy", [](const fs::path& p) { ReadStrategyFileStrict(p); }, &GoodStrategy,
         &GoodCount},
        {"counting system", [](const fs::path& p) { ReadCountingFileStrict(p); }, &GoodCount,
         &GoodStrategy},
        {"index plays", [](const fs::path& p) { analysis::ReadIndexFileStrict(p); }, &GoodIndexes,
         &GoodCount},
    };
}

// Returns the message of the DravikError the reader throws, or "(taken)" when it reads the file
// without one; any other exception leaves the test and fails it.
std::string Refusal(const std::function<void(const fs::path&)>& read, const fs::path& path) {
    try {
        read(path);
    } catch (const DravikError& e) {
        return e.what();
    }
    return "(taken)";
}

TEST_F(ForeignFiles, TheToolsRefuseWhatIsNotOneOfOursAndSayWhy) {
    for (const StrictReader& reader : StrictReaders()) {
        for (const Foreign& thing : ForeignThings()) {
            SCOPED_TRACE(std::string(reader.what) + " from " + thing.what);
            const auto path = thing.make(folder_);
            if (!path) {
                // Printed, not failed, so that a machine without the right to make a pipe or a
                // node still passes.
                std::printf("%s cannot be made here: not tried\n", thing.what);
                continue;
            }
            const std::string refusal = Refusal(reader.read, *path);
            // A refusal must name the file it refused as well as the reason.
            EXPECT_NE(refusal.find(path->string()), std::string::npos) << refusal;
            EXPECT_NE(refusal.find(thing.why), std::string::npos) << refusal;
        }
        // Comes after the inner loop so that the checks below are labelled with the reader alone.
        SCOPED_TRACE(reader.what);
        // Each reader makes "Oversized" again from its own valid content, so only the size can
        // cause the refusal.
        const auto big = Oversized(folder_, *reader.good);
        EXPECT_NE(Refusal(reader.read, *big).find("larger than 1 MB"), std::string::npos);
        const fs::path other = Write("other", *reader.otherKind);
        EXPECT_NE(Refusal(reader.read, other).find("it has no section"), std::string::npos);
        // The valid file must be taken; with this, the refusals above come from the file and not
        // from the reader.
        EXPECT_EQ(Refusal(reader.read, Write("good", *reader.good)), "(taken)");
    }
}

TEST_F(ForeignFiles, AStrategyNeedsEveryCellCoded) {
    const auto refusal = [&](const std::string& text) {
        return Refusal([](const fs::path& p) { ReadStrategyFileStrict(p); }, Write("s.DVS", text));
    };
    std::string q = GoodStrategy;
    // A code that is no code at all, in [Hard].
    q.replace(q.find("37=H"), 4, "37=Q");
    EXPECT_NE(refusal(q).find("key 37 of [Hard] holds \"Q\""), std::string::npos) << refusal(q);
    std::string lower = GoodStrategy;
    // Codes are matched with their letter case: "ph" is refused although "Ph" is taken.
    lower.replace(lower.find("5=Ph"), 4, "5=ph");
    EXPECT_NE(refusal(lower).find("key 5 of [Pairs] holds \"ph\""), std::string::npos);
    std::string empty = GoodStrategy;
    empty.replace(empty.find("100=S"), 5, "100=");
    EXPECT_NE(refusal(empty).find("key 100 of [Soft] holds no code"), std::string::npos);
    std::string missing = GoodStrategy;
    // The ";" turns key 42's line into a remark, so the key is absent; the refusal reads "holds no
    // code", as for the empty value of key 100.
    missing.replace(missing.find("\n42=H"), 5, "\n;42=H");
    EXPECT_NE(refusal(missing).find("key 42 of [Hard] holds no code"), std::string::npos);
    // "Rp" is a pair's code: taken in [Pairs], refused in the other two.
    std::string pairs = GoodStrategy;
    pairs.replace(pairs.find("40=Ph"), 5, "40=Rp");
    EXPECT_EQ(refusal(pairs), "(taken)");
    // The cells are indexed by key number, so index 40 holds what key 40 says.
    EXPECT_EQ(ReadStrategyFileStrict(folder_ / "s.DVS").Pairs[40], "Rp");
    std::string hard = GoodStrategy;
    hard.replace(hard.find("\n20=H"), 5, "\n20=Rp");
    EXPECT_NE(refusal(hard).find("key 20 of [Hard] holds \"Rp\", where one of H, S, Dh, Ds, Ph, "
                                 "Ps, Rh, Rs belongs"),
              std::string::npos)
        << refusal(hard);
    std::string soft = GoodStrategy;
    soft.replace(soft.find("\n20=S"), 5, "\n20=Rp");
    EXPECT_NE(refusal(soft).find("key 20 of [Soft] holds \"Rp\""), std::string::npos);
    // The list of codes named in a refusal depends on the section: [Hard] and [Soft] leave out Rp,
    // [Pairs] includes it.
    EXPECT_NE(refusal(q).find("where one of H, S, Dh, Ds, Ph, Ps, Rh, Rs belongs"),
              std::string::npos);
    EXPECT_NE(refusal(lower).find("where one of H, S, Dh, Ds, Ph, Ps, Rh, Rs, Rp belongs"),
              std::string::npos);

    // Every shipped strategy is one of ours, and reads as the table reads it.
    for (const auto& entry : fs::directory_iterator(Shipped)) {
        // For each shipped strategy the strict and the lenient reader must agree cell for cell, so
        // the strict reader refuses nothing that the table uses.
        if (entry.path().extension() == ".DVS") {
            SCOPED_TRACE(entry.path().string());
            const StrategyFileCells strict = ReadStrategyFileStrict(entry.path());
            const StrategyFileCells lenient = ReadStrategyFile(entry.path());
            EXPECT_EQ(strict.Hard, lenient.Hard);
            EXPECT_EQ(strict.Soft, lenient.Soft);
            EXPECT_EQ(strict.Pairs, lenient.Pairs);
        }
    }
}

TEST_F(ForeignFiles, ACountingSystemNeedsEveryTagAsAWholeNumberInRange) {
    const auto read = [](const fs::path& p) { ReadCountingFileStrict(p); };
    struct Case {
        const char* was;
        const char* now;
        const char* why;
    };
    // Tags must be whole numbers from -10 to 10 and StartCount one from -99 to 99. "Start=0"
    // renames the key, so StartCount is missing.
    const std::vector<Case> cases = {
        {"5=1", "5=11", "key 5 of [System] holds \"11\", where a whole number from -10 to 10"},
        {"5=1", "5=0.5", "key 5 of [System] holds \"0.5\""},
        {"5=1", "5=1 apple", "key 5 of [System] holds \"1 apple\""},
        {"10=-1", "10=", "key 10 of [System] holds no number"},
        {"StartCount=0", "StartCount=-100", "from -99 to 99"},
        {"StartCount=0", "Start=0", "key StartCount of [System] holds no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        std::string text = GoodCount;
        // Replaces the first match only; "5=1" first appears at key 5, because keys 1 to 4 come
        // before it.
        text.replace(text.find(c.was), std::string(c.was).size(), c.now);
        const std::string refusal = Refusal(read, Write("c.DVC", text));
        EXPECT_NE(refusal.find(c.why), std::string::npos) << refusal;
    }
    for (const auto& entry : fs::directory_iterator(Shipped)) {
        if (entry.path().extension() == ".DVC") {
            SCOPED_TRACE(entry.path().string());
            // The lenient reader fills a default CountingValues; for shipped files the result must
            // equal what the strict reader returns.
            CountingValues lenient;
            ReadCountingValues(entry.path(), lenient);
            EXPECT_EQ(ReadCountingFileStrict(entry.path()), lenient);
        }
    }
}

TEST_F(ForeignFiles, IndexPlaysNeedKnownNamesAndWholeNumbersOnce) {
    const auto read = [](const fs::path& p) { analysis::ReadIndexFileStrict(p); };
    struct Case {
        const char* line;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"17 vs 10=2", "line 4: \"17 vs 10\" is not the name of an index play"},
        {"15 vs 10=abc", "the index of \"15 vs 10\" is \"abc\", not a whole number"},
        {"15 vs 10=100", "the index of \"15 vs 10\" is \"100\""},
        {"16 vs 10=1", "\"16 vs 10\" is given twice"},
        {"stand on 16", "\"stand on 16\" is no index play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A remark after the bad line shows that remarks do not hide an error above them.
        const std::string refusal =
            Refusal(read, Write("i.DVI", GoodIndexes + c.line + "\r\n; a remark\r\n"));
        EXPECT_NE(refusal.find(c.why), std::string::npos) << refusal;
    }
    // What the finder writes is one of ours, even when it found none.
    const std::vector<analysis::IndexPlay> published = analysis::PublishedIndexPlays();
    // Both the published plays and an empty list must read back with the same number of plays that
    // was written.
    for (const auto& plays : {published, std::vector<analysis::IndexPlay>{}}) {
        const fs::path file = folder_ / "Found.DVI";
        analysis::WriteIndexFile(file, plays, "6 decks, S17");
        EXPECT_EQ(analysis::ReadIndexFileStrict(file).size(), plays.size());
    }
}

// The table reads leniently, as ever, but a file that is no data file reads as a missing one:
// at once, whatever it holds.
TEST_F(ForeignFiles, TheTableTakesWhatIsNoDataFileForAMissingOne) {
    struct Thing {
        const char* what;
        std::function<std::optional<fs::path>(const std::string& ours)> make;
    };
    const std::vector<Thing> things = {
        {"one of ours grown past 1 MB",
         [&](const std::string& ours) { return Oversized(folder_, ours); }},
        {"a pipe",
         [&](const std::string&) -> std::optional<fs::path> {
             const fs::path pipe = folder_ / "pipe";
             if (!fs::exists(pipe) && ::mkfifo(pipe.c_str(), 0644) != 0) {
                 return std::nullopt;
             }
             return pipe;
         }},
        {"a device node of zeros",
         [&](const std::string&) -> std::optional<fs::path> {
             const fs::path zero = folder_ / "zero";
             if (!fs::exists(zero) && ::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
                 return std::nullopt;
             }
             return zero;
         }},
    };
    for (const Thing& thing : things) {
        SCOPED_TRACE(thing.what);
        // Each maker runs three times, once for each kind of file; the pipe and the node are made
        // on the first call and reused after that.
        if (const auto strategy = thing.make(GoodStrategy)) {
            const StrategyFileCells cells = ReadStrategyFile(*strategy);
            EXPECT_EQ(cells.Pairs[1], "S");  // as a missing file reads; the file says "Ph"
            EXPECT_EQ(cells.Hard[1], "S");
        }
        if (const auto count = thing.make(GoodCount)) {
            CountingValues values;
            // Everything is set to 5 first, so the checks show that the reader overwrote the
            // values rather than left them as they were.
            values.StartCount = 5;
            values.Tags.fill(5);
            ReadCountingValues(*count, values);
            EXPECT_EQ(values.StartCount, 0);                            // as a missing file reads
            // Indexes 1 to 10 are reset to 0 while index 0 keeps its 5: {5} sets the first element
            // and leaves the other ten at zero.
            EXPECT_EQ(values.Tags, (std::array<std::int16_t, 11>{5}));  // 0 is no card's
        }
        if (const auto indexes = thing.make(GoodIndexes)) {
            // As a missing file reads: no index plays.
            EXPECT_TRUE(analysis::ReadIndexFile(*indexes).empty());
        }
    }
}

}  // namespace
}  // namespace dravik
