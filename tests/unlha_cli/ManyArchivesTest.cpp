// Several archives in one command: x and e with -C, l with a missing one, t --jobs.
#include "CliRun.h"

#include "LzhBuilder.h"

#include <gtest/gtest.h>

namespace clitest {
namespace {

TEST(ManyArchives, ExtractIntoOneFolderWithC) {
    fs::path d = FreshDir("xc");
    const std::string a = Q(WriteArchive(d / "A.LZH", {{"A.TXT", "a"}}));
    // The literal is split after \xFF because a hex escape takes every hex digit that follows:
    // "\xFFB" would be read as one value too large for a char.
    const std::string b = Q(WriteArchive(d / "B.LZH", {{"DIR\xFF"
                                                        "B.TXT",
                                                        "b"}}));
    // Each form ends in a blank or in "=", so the quoted folder can be joined straight on.
    for (const std::string form : {"x -C ", "x --directory=", "x --directory ", "e -C "}) {
        SCOPED_TRACE(form);
        // "new" does not exist inside the fresh folder, so each form also has to make its
        // destination.
        fs::path out = FreshDir("xcout") / "new";
        Ran r = Unlha(form + Q(out) + " " + a + " " + b);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadText(out / "A.TXT"), "a");
        // e drops the folders stored with a member while x keeps them, so the same member lands at
        // B.TXT or at DIR/B.TXT.
        EXPECT_EQ(ReadText(out / (form[0] == 'e' ? "B.TXT" : "DIR/B.TXT")), "b");
    }
    // The old form stays: the second word is the destination.
    fs::path out = FreshDir("xold");
    // Without -C the words after the archive are the destination and then the members wanted, here
    // A.TXT.
    EXPECT_EQ(Unlha("x " + a + " " + Q(out / "o") + " A.TXT").status, 0);
    EXPECT_EQ(ReadText(out / "o" / "A.TXT"), "a");
}

// Without -C the second word is the destination. Two archives given that way put B.LZH in its
// place, which is answered with a hint at -C.
TEST(ManyArchives, AFileAsTheDestinationIsRefused) {
    fs::path d = FreshDir("xfile");
    const std::string a = Q(WriteArchive(d / "A.LZH", {{"A.TXT", "a"}}));
    const std::string b = Q(WriteArchive(d / "B.LZH", {{"B.TXT", "b"}}));
    for (const std::string verb : {"x", "e"}) {
        // Run inside the folder, so that files extracted by mistake into the current folder would
        // show up in the listing below.
        Ran r = UnlhaIn(d, verb + " " + a + " " + b);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "unlha: " + (d / "B.LZH").string() +
                             ": a file, not a destination folder (for several archives: " + verb +
                             " -C DEST ARCHIVE...)\n");
        EXPECT_EQ(Names(d), (std::vector<std::string>{"A.LZH", "B.LZH"}));
    }
}

TEST(ManyArchives, AMissingArchiveGetsItsLineAndNoHeading) {
    fs::path d = FreshDir("lmiss");
    const std::string a = Q(WriteArchive(d / "A.LZH", {{"A.TXT", "a"}}));
    const std::string b = Q(WriteArchive(d / "B.LZH", {{"B.TXT", "b"}}));
    Ran r = Unlha("l " + a + " " + Q(d / "NONE.LZH") + " " + b);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("NONE.LZH"), std::string::npos) << r.out;
    // The first heading opens the output with no blank line before it. A later one follows a blank
    // line, which is what the "\n\n" below looks for.
    EXPECT_EQ(r.out.rfind((d / "A.LZH").string() + ":\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n\n" + (d / "B.LZH").string() + ":\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err,
              "unlha: " + (d / "NONE.LZH").string() + ": No such file or directory (0x800D)\n");
    fs::path out = FreshDir("xmiss");
    Ran x = Unlha("x -C " + Q(out) + " " + a + " " + Q(d / "NONE.LZH") + " " + b);
    EXPECT_EQ(x.status, 1);
    // The missing archive stands between two good ones: x goes on to the third and still ends with
    // 1.
    EXPECT_EQ(Names(out), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(x.err, r.err);
}

// A set with a broken archive and one with a CRC error among good ones.
std::string MixedSet(const fs::path& d) {
    std::string args;
    for (int i = 0; i < 12; ++i) {
        // Counting from 10 keeps every number at two digits, A10 to A21. Index 3 is therefore A13
        // and index 7 is A17, the names the test below expects.
        fs::path p = d / ("A" + std::to_string(10 + i) + ".LZH");
        if (i == 3) {
            lzhtest::WriteFile(p.string(), "no archive here");
        } else if (i == 7) {
            auto bad = lzhtest::Stored("B.TXT", "bbbb");
            // One flipped bit in the stated CRC makes the member's data fail the check. Two such
            // members are needed to bring out "and 1 more member failed".
            bad.crc ^= 1;
            auto worse = lzhtest::Stored("C.TXT", "cccc");
            worse.crc ^= 1;
            lzhtest::WriteFile(p.string(),
                               lzhtest::Archive({lzhtest::Stored("A.TXT", "a"), bad, worse}));
        } else {
            WriteArchive(p, {{"ONE.TXT", "one"}, {"TWO.TXT", lzhtest::MixedData(3000, i)}});
        }
        // Each path brings its own leading blank, so the result can follow "--jobs 1" directly.
        args += " " + Q(p);
    }
    return args;
}

TEST(ManyArchives, TestWithJobsReportsEachFailureAndASummary) {
    fs::path d = FreshDir("tjobs");
    const std::string set = MixedSet(d);
    // A13 comes before A17 as on the command line. Twelve archives less these two give the 10 OK
    // of the summary.
    const std::string expectedErr = "unlha: " + (d / "A13.LZH").string() +
                                    ": not an LZH archive (0x8007)\n" +
                                    "unlha: " + (d / "A17.LZH").string() +
                                    ": CRC error: B.TXT (0x8009), and 1 more member failed\n";
    // One expected text serves 1, 2 and 8 jobs, so the order in which archives happen to finish
    // must not reach the output.
    for (const char* jobs : {"--jobs 1", "--jobs 2", "--jobs=8"}) {
        SCOPED_TRACE(jobs);
        Ran r = Unlha("t " + std::string(jobs) + set);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "10 archives OK, 2 failed\n");
        EXPECT_EQ(r.err, expectedErr);
        Ran q = Unlha("t -q " + std::string(jobs) + set);
        // -q drops the summary but not the failures, which still go to standard error.
        EXPECT_EQ(q.out, "");
        EXPECT_EQ(q.err, expectedErr);
        Ran v = Unlha("t -v " + std::string(jobs) + set);
        EXPECT_NE(v.out.find((d / "A10.LZH").string() + ": 2 members OK\n"), std::string::npos)
            << v.out;
    }
    fs::path good = FreshDir("tjobsok");
    const std::string a = Q(WriteArchive(good / "A.LZH", {{"A.TXT", "a"}}));
    // There are more jobs than archives here, and the same archive given twice counts as two.
    Ran ok = Unlha("t --jobs 4 " + a + " " + a);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "2 archives OK, 0 failed\n");
    EXPECT_EQ(ok.err, "");
}

} // namespace
} // namespace clitest
