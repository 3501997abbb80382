// Folders the Windows self-extractors make: nested ones without folder members, and names
// whose CP932 characters end in 0x5C, under a Japanese locale.
#include <gtest/gtest.h>

#include <set>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

// Every folder below `root`, as relative paths with '/'.
std::set<std::string> FoldersBelow(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_directory())
            out.insert(e.path().lexically_relative(root).generic_string());
    return out;
}

// The folders a tree needs: every parent of its files.
std::set<std::string> FoldersOf(const Tree& tree) {
    std::set<std::string> out;
    for (const auto& [name, bytes] : tree)
        for (fs::path p = fs::path(name).parent_path(); !p.empty(); p = p.parent_path())
            out.insert(p.generic_string());
    return out;
}

std::string JlhaOf(const fs::path& dir, const Tree& tree, const std::string& switches) {
    WriteTree(dir / "src", tree);
    std::string cmd =
        "cd " + Quote((dir / "src").string()) + " && LC_ALL=C.UTF-8 jlha " + switches + " ../X.LZH";
    for (const auto& [name, bytes] : tree)
        cmd += " " + Quote(name);
    std::string log;
    EXPECT_EQ(Shell(cmd, &log), 0) << log;
    return ReadBytes(dir / "X.LZH");
}

TEST(WindowsStubs, MakeNestedFoldersWithoutFolderMembers) {
    const Tree first{{"top.txt", "top\r\n"}, {"a/b/c/deep.txt", "deep\r\n"}, {"z.txt", "z\r\n"}};
    const Tree second{{"d1/d2/d3/z.txt", "z\r\n"}, {"d1/y.txt", "y\r\n"}};
    const std::pair<const Tree*, const char*> cases[] = {{&first, "c1yo5q"}, {&second, "c2yo5q"}};
    for (const StubKind& kind : WindowsStubKinds()) {
        for (const auto& [tree, switches] : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + switches);
            fs::path dir = NewFolder(std::string("nested-") + kind.name + switches);
            const std::string archive = JlhaOf(dir, *tree, switches);
            fs::path out = dir / "out";
            const int rc = ExtractInPlace(kind, out, archive);
            if (kind.win32) {
                EXPECT_EQ(rc, 0);
            }
            EXPECT_EQ(ReadTree(out, {"SFX.EXE"}), *tree);
        }
    }
}

TEST(WindowsStubs, StepOverDoubleByteCharactersUnderAJapaneseLocale) {
    // ソ 83 5C, 表 95 5C, 十 8F 5C, 能 94 5C, 予 97 5C: each ends in the byte of '\'.
    const Tree tree{{"表ソ.txt", "one\r\n"},
                    {"資料/メモ.txt", "two\r\n"},
                    {"ソ十/能予.txt", "three\r\n"},
                    {"深い/表/ソ/x.txt", "four\r\n"}};
    const std::string environment = JapaneseLocale();
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        fs::path dir = NewFolder(std::string("japanese-") + kind.name);
        const std::string archive = JlhaOf(dir, tree, "c1yo5q");
        ASSERT_NE(archive.find("\x95\x5c\x83\x5c"), std::string::npos); // stored as CP932
        fs::path out = dir / "out";
        const int rc = ExtractInPlace(kind, out, archive, environment);
        if (kind.win32) {
            EXPECT_EQ(rc, 0);
        }
        EXPECT_EQ(ReadTree(out, {"SFX.EXE"}), tree);
        EXPECT_EQ(FoldersBelow(out), FoldersOf(tree));
    }
}

} // namespace
} // namespace vbtest
