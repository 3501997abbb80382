// x, t and e with members decoded on several workers: files, messages and exit status exactly
// as with one, over an archive of every method, folders, symlinks, a CRC error in the middle,
// names that collide and members whose folder is made only in their turn.
#include "CliRun.h"

#include "Encoders.h"
#include "HostileNames.h"
#include "LzhBuilder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace clitest {
namespace {

// Large enough to go to a worker.
constexpr std::size_t kLarge = 300 << 10;

lzhtest::MemberSpec Packed(const std::string& method, const std::string& dir,
                           const std::string& name, const std::string& data,
                           const std::string& packed) {
    lzhtest::MemberSpec m = lzhtest::Stored(name, data);
    m.method = method;
    m.directory = dir;
    m.packed = packed;
    m.unixMode = 0640;
    return m;
}

lzhtest::MemberSpec Lh(const std::string& method, const std::string& dir, const std::string& name,
                       std::size_t size, std::uint32_t seed) {
    const std::string data = lzhtest::MixedData(size, seed);
    const int bits = method == "-lh5-" ? 13 : method == "-lh6-" ? 15 : 16;
    const int codes = method == "-lh5-" ? 14 : method == "-lh6-" ? 16 : 17;
    return Packed(method, dir, name, data,
                  lzhtest::EncodeStaticHuffman(data, bits, codes, method == "-lh5-" ? 4 : 5));
}

std::string MixedArchive() {
    using lzhtest::Member;
    const std::string big = lzhtest::MixedData(kLarge, 1);
    auto broken = Lh("-lh6-", "", "BROKEN.DAT", kLarge, 2);
    broken.crc ^= 0x5A5A;
    auto folder = lzhtest::Stored("DOCS", "");
    folder.method = "-lhd-";
    std::string a;
    a += Member(Lh("-lh7-", "", "FIRST.DAT", kLarge, 3));
    // Its folder is made by a directory member queued behind FIRST.DAT.
    a += Member(folder);
    a += Member(Lh("-lh5-", "DOCS\xFF", "BIG5.TXT", kLarge, 4));
    a += Member(Packed("-lh1-", "DOCS\xFF", "LH1.BIN", big, lzhtest::EncodeLh1(big)));
    a += Member(lzhtest::Stored("SMALL.TXT", "small"));
    a += Member(Packed("-lzs-", "", "LZS.BIN", big, lzhtest::EncodeLzs(big)));
    a += Member(Packed("-lz5-", "", "LZ5.BIN", big, lzhtest::EncodeLz5(big)));
    a += Member(Packed("-lz4-", "", "LZ4.BIN", big, big));
    a += Member(Packed("-pm0-", "", "PM0.BIN", big, big));
    a += Member(broken);
    a += Member(Lh("-lh6-",
                   "NEW\xFF"
                   "DEEP\xFF",
                   "MADE.DAT", kLarge, 5));
    a += lzhtest::SymlinkMember(2, "LINK|DOCS");
    a += Member(Lh("-lh5-", "LINK\xFF", "THROUGH.DAT", kLarge, 6));    // never through the link
    a += Member(Lh("-lh7-", "DOCS\xFF", "BIG5.TXT", kLarge, 7));       // collides
    a += Member(Lh("-lh5-", "SMALL.TXT\xFF", "UNDER.DAT", kLarge, 8)); // under a file
    a += Member(Lh("-lh6-", "", "LAST.DAT", kLarge, 9));
    return a + std::string(1, '\0');
}

// Every entry below `dir`: its path, kind, mode, time (of files and links: a folder no member
// dates has the time of the run) and what it holds.
std::string Tree(const fs::path& dir) {
    std::vector<std::string> lines;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        std::ostringstream line;
        line << e.path().lexically_relative(dir).string() << " " << std::oct << st.st_mode
             << std::dec << " " << (S_ISDIR(st.st_mode) ? 0 : st.st_mtime) << " ";
        if (S_ISLNK(st.st_mode))
            line << "-> " << fs::read_symlink(e.path()).string();
        else if (S_ISREG(st.st_mode))
            line << std::hash<std::string>{}(ReadText(e.path()));
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

struct Seen {
    Ran ran;
    std::string tree;
};

// One run of `verb` with `jobs` workers into a fresh folder `name` (the same name each time,
// so that messages naming it are alike); `twice` extracts there again first.
Seen RunVerb(const fs::path& archive, const std::string& verb, unsigned jobs,
             const std::string& name, bool twice) {
    const fs::path base = FreshDir(verb + std::to_string(jobs) + (twice ? "t" : "")) / name;
    const std::string args = " --jobs " + std::to_string(jobs) + " " + Q(archive) + " " + Q(base);
    if (verb == "t")
        return {Unlha("t -v --jobs " + std::to_string(jobs) + " " + Q(archive)), ""};
    if (twice)
        Unlha(verb + " -q" + args);
    Seen s{Unlha(verb + " -v" + std::string(twice ? " -f" : "") + args), Tree(base)};
    // The folder's own path differs from run to run.
    for (std::size_t at; (at = s.ran.err.find(base.string())) != std::string::npos;)
        s.ran.err.replace(at, base.string().size(), "DEST");
    return s;
}

// Large members queued ahead of a broken header: each is finished and reported before the
// archive's own error, as by one thread.
TEST(ParallelMembers, ABrokenHeaderComesAfterTheMembersBeforeIt) {
    const fs::path dir = FreshDir("broken");
    const fs::path archive = dir / "BROKEN.LZH";
    std::string bad = lzhtest::Member(Lh("-lh5-", "", "AFTER.DAT", kLarge, 11));
    bad[30] ^= 0x20; // inside the header: its CRC fails
    lzhtest::WriteFile(archive.string(),
                       lzhtest::Member(Lh("-lh7-", "", "ONE.DAT", kLarge, 12)) +
                           lzhtest::Member(lzhtest::Stored("TWO.TXT", "two")) +
                           lzhtest::Member(Lh("-lh6-", "", "THREE.DAT", kLarge, 13)) + bad);
    for (const std::string verb : {"x", "t"}) {
        SCOPED_TRACE(verb);
        const Seen one = RunVerb(archive, verb, 1, "out", false);
        EXPECT_EQ(one.ran.status, 1);
        EXPECT_NE(one.ran.err.find("broken header"), std::string::npos) << one.ran.err;
        const Seen many = RunVerb(archive, verb, 8, "out", false);
        EXPECT_EQ(many.ran.status, one.ran.status);
        EXPECT_EQ(many.ran.out, one.ran.out);
        EXPECT_EQ(many.ran.err, one.ran.err);
        EXPECT_EQ(many.tree, one.tree);
    }
}

TEST(ParallelMembers, EveryWorkerCountSeesWhatOneSees) {
    const fs::path dir = FreshDir("mixed");
    const fs::path archive = dir / "MIXED.LZH";
    lzhtest::WriteFile(archive.string(), MixedArchive());
    for (const std::string verb : {"x", "e", "t"}) {
        for (bool twice : {false, true}) {
            if (verb == "t" && twice)
                continue;
            SCOPED_TRACE(verb + (twice ? " -f over a first run" : ""));
            const Seen one = RunVerb(archive, verb, 1, "out", twice);
            EXPECT_EQ(one.ran.status, 1); // the CRC error at least
            EXPECT_NE(one.ran.err.find("BROKEN.DAT"), std::string::npos) << one.ran.err;
            if (verb != "t")
                EXPECT_NE(one.tree.find("LAST.DAT"), std::string::npos) << one.tree;
            for (unsigned jobs : {2u, 8u}) {
                SCOPED_TRACE(jobs);
                const Seen many = RunVerb(archive, verb, jobs, "out", twice);
                EXPECT_EQ(many.ran.status, one.ran.status);
                EXPECT_EQ(many.ran.out, one.ran.out);
                EXPECT_EQ(many.ran.err, one.ran.err);
                EXPECT_EQ(many.tree, one.tree);
            }
        }
    }
}

} // namespace
} // namespace clitest
