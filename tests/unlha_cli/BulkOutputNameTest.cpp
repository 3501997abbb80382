// Bulk s and the names of its outputs: an output stands for a file whose name differs from its
// own in letter case only, in a batch as in a single run; a worker killed just after putting
// its output in place has made it.
#include "CliRun.h"

#include "LzhBuilder.h"
#include "support/Shell.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace clitest {
namespace {

// What one run left: its exit status, its stderr but the closing summary, and the output
// folder's files with a digest of their bytes.
struct Outcome {
    int status;
    std::string err;
    std::vector<std::pair<std::string, std::string>> files;
};

Outcome Look(const Ran& r, const fs::path& out, const fs::path& base) {
    Outcome o{r.status, {}, {}};
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        if (line.find(" made, ") == std::string::npos)
            o.err += line + "\n";
    // The archives' folder as the test names it, not as this run's fresh folder is called.
    for (auto at = o.err.find(base.string()); at != std::string::npos;
         at = o.err.find(base.string()))
        o.err.replace(at, base.string().size(), "BASE");
    for (const std::string& n : Names(out))
        o.files.emplace_back(n, std::to_string(std::hash<std::string>{}(ReadText(out / n))));
    return o;
}

class BulkOutputName : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveDosStub())
            GTEST_SKIP() << "no DOS stub in this build";
    }
};

// foo.exe is there and FOO.LZH makes FOO.EXE: refused, or with -jyo replacing it, in a batch
// of any number of jobs exactly as in a run of its own.
TEST_F(BulkOutputName, AnOtherCaseFileIsTheOutputAsInASingleRun) {
    struct Case {
        std::string switches;
        int status;
        std::vector<std::string> names; // after the batch, beside BAR.EXE
        std::string err;
    };
    const Case cases[] = {
        {"", 1, {"foo.exe"}, "unlha: BASE/FOO.LZH: the output exists: FOO.EXE (0x800C)\n"},
        {"-jyo", 0, {"FOO.EXE"}, ""},
    };
    for (const Case& c : cases) {
        for (const char* jobs : {"--jobs 1", "--jobs 3"}) {
            SCOPED_TRACE(c.switches + " " + jobs);
            fs::path d = FreshDir("twin");
            WriteArchive(d / "FOO.LZH", {{"F.TXT", "new"}});
            WriteArchive(d / "BAR.LZH", {{"B.TXT", "bar"}});
            for (const char* run : {"single", "batch"}) {
                fs::create_directories(d / run);
                lzhtest::WriteFile((d / run / "foo.exe").string(), "old");
            }
            Ran single =
                Unlha("s " + c.switches + " " + Q(d / "FOO.LZH") + " " + Q(d / "single") + "/");
            Ran batch = Unlha("s " + c.switches + " " + jobs + " " + Q(d / "FOO.LZH") + " " +
                              Q(d / "BAR.LZH") + " " + Q(d / "batch") + "/");
            Outcome one = Look(single, d / "single", d);
            EXPECT_EQ(one.status, c.status);
            EXPECT_EQ(one.err, c.err);
            std::vector<std::string> names;
            for (const auto& f : one.files)
                names.push_back(f.first);
            EXPECT_EQ(names, c.names);
            // The batch: the same for FOO, and BAR.EXE made beside it.
            Outcome many = Look(batch, d / "batch", d);
            EXPECT_EQ(many.status, one.status);
            EXPECT_EQ(many.err, one.err);
            EXPECT_EQ(batch.err.find("1 made, 1 failed") != std::string::npos, c.status != 0);
            auto bar = std::find_if(many.files.begin(), many.files.end(),
                                    [](const auto& f) { return f.first == "BAR.EXE"; });
            ASSERT_NE(bar, many.files.end());
            many.files.erase(bar);
            EXPECT_EQ(many.files, one.files);
        }
    }
}

// Archives in other folders whose outputs differ in letter case only: made one after another
// in their order, as a loop of single runs makes them, whatever the number of jobs.
TEST_F(BulkOutputName, TwinsAmongTheOutputsFollowTheirOrder) {
    fs::path d = FreshDir("owntwins");
    const std::vector<std::pair<std::string, std::string>> archives = {{"a/FOO.LZH", "first"},
                                                                       {"b/one.lzh", "one"},
                                                                       {"c/foo.lzh", "second"},
                                                                       {"d/Foo.Lzh", "third"},
                                                                       {"e/TWO.LZH", "two"}};
    std::string args;
    for (const auto& [path, text] : archives) {
        fs::create_directories((d / path).parent_path());
        WriteArchive(d / path, {{"T.TXT", text}});
        args += " " + Q(d / path);
    }
    for (const char* switches : {"", "-jyo"}) {
        fs::path loop = d / (std::string("loop") + switches);
        fs::create_directories(loop);
        std::string status;
        std::string err;
        for (const auto& a : archives) {
            Ran r =
                Unlha(std::string("s ") + switches + " " + Q(d / a.first) + " " + Q(loop) + "/");
            err += r.err;
            status += std::to_string(r.status);
        }
        const Outcome expected = Look({status == "00000" ? 0 : 1, "", err}, loop, d);
        for (const char* jobs : {"--jobs 1", "--jobs 2", "--jobs 5"}) {
            SCOPED_TRACE(std::string(switches) + " " + jobs);
            fs::path out = FreshDir("owntwins-out");
            Ran r = Unlha(std::string("s ") + switches + " " + jobs + args + " " + Q(out) + "/");
            Outcome got = Look(r, out, d);
            EXPECT_EQ(got.status, expected.status);
            EXPECT_EQ(got.files, expected.files);
            EXPECT_EQ(got.err, expected.err);
        }
    }
}

// Each worker is killed the moment its output has its name: that output is made, and said to
// be; the archive no worker was left to take is not.
TEST_F(BulkOutputName, AWorkerKilledJustAfterPlacingItsOutputHasMadeIt) {
    fs::path d = FreshDir("placed");
    fs::create_directories(d / "out");
    std::string args;
    for (const char* name : {"A", "B", "C"}) {
        WriteArchive(d / (std::string(name) + ".LZH"), {{std::string(name) + ".TXT", name}});
        args += " " + Q(d / (std::string(name) + ".LZH"));
    }
    const fs::path unlha = fs::path(std::getenv("VB_BUILD_DIR")) / "bin" / "unlha";
    auto r = vbtest::RunShell("LD_PRELOAD=" + Q(VB_KILL_AFTER_PLACE) + " " + Q(unlha) +
                              " s -v --jobs 2" + args + " " + Q(d / "out") + "/ 2>" + Q(d / "err"));
    const std::string err = ReadText(d / "err");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Names(d / "out"), (std::vector<std::string>{"A.EXE", "B.EXE"}));
    for (const char* exe : {"A.EXE", "B.EXE"})
        EXPECT_EQ(Unlha("t " + Q(d / "out" / exe)).out, "1 member OK\n") << exe;
    for (const char* name : {"A", "B"})
        EXPECT_NE(r.out.find((d / name).string() + ".LZH: " + name + ".EXE: 1 of 1 members\n"),
                  std::string::npos)
            << r.out;
    EXPECT_EQ(err,
              "unlha: " + (d / "C.LZH").string() +
                  ": internal error: not converted: the conversion was killed by Killed (0x8015)\n"
                  "2 made, 1 failed, 0 members left out\n");
}

} // namespace
} // namespace clitest
