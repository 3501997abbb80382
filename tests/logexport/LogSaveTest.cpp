#include "runlog/LogExport.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using vellum::runlog::Log_Save;
using vellum::runlog::LogLineList;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const LogLineList kTwoLines = {"[ C:\\ARC\\A.LZH ]", "　ＬＺＨ自己解凍作成中です"};
// "[ C:\ARC\A.LZH ]" CR LF, then the ideographic space and the status line in CP932.
const std::string kTwoLinesBytes = "[ C:\\ARC\\A.LZH ]\r\n"
                                   "\x81\x40\x82\x6B\x82\x79\x82\x67"
                                   "\x8E\xA9\x8C\xC8\x89\xF0\x93\x80\x8D\xEC\x90\xAC\x92\x86"
                                   "\x82\xC5\x82\xB7\r\n";

class LogSaveTest : public testing::Test {
protected:
    vbtest::TestEnvironment env;
    vbtest::ScriptedMessages messages;
    fs::path dir = env.MakeDir('C', "logs");
};

TEST_F(LogSaveTest, TwoLinesToANewFileGiveExactlyTheirBytes) {
    fs::path file = dir / "RUN.LOG";
    Log_Save(kTwoLines, file.string(), messages);
    EXPECT_EQ(ReadBytes(file), kTwoLinesBytes);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Names(dir), std::vector<std::string>{"RUN.LOG"}); // no temporary left
}

TEST_F(LogSaveTest, ExistingFileIsReplacedOnlyOnYes) {
    struct Case {
        bool answer;
        std::string expected;
    };
    const std::string old(5000, 'o');
    for (const Case& c : {Case{false, old}, Case{true, kTwoLinesBytes}}) {
        SCOPED_TRACE(c.answer);
        fs::path file = dir / "OLD.LOG";
        WriteBytes(file, old);
        vbtest::ScriptedMessages m;
        m.answers = {c.answer};
        Log_Save(kTwoLines, file.string(), m);
        EXPECT_EQ(m.asked,
                  std::vector<std::string>{"ファイルが存在しています。上書きしてよろしいですか。"});
        EXPECT_TRUE(m.shown.empty());
        EXPECT_EQ(ReadBytes(file), c.expected);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"OLD.LOG"});
    }
}

TEST_F(LogSaveTest, EmptyLogWritesAndAsksNothing) {
    fs::path fresh = dir / "NEW.LOG";
    fs::path existing = dir / "OLD.LOG";
    WriteBytes(existing, "old");
    Log_Save({}, fresh.string(), messages);
    Log_Save({}, existing.string(), messages);
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(ReadBytes(existing), "old");
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LogSaveTest, ReplacingKeepsTheFilePermissions) {
    fs::path file = dir / "OLD.LOG";
    WriteBytes(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    messages.answers = {true};
    Log_Save(kTwoLines, file.string(), messages);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(LogSaveTest, UnwritableTargetsGiveTheFailureMessage) {
    fs::path folderTarget = env.MakeDir('C', "logs/AFOLDER.LOG");
    const fs::path pipe = dir / "PIPE.LOG";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& target : {dir / "missing" / "RUN.LOG", folderTarget, pipe}) {
        SCOPED_TRACE(target);
        vbtest::ScriptedMessages m;
        Log_Save(kTwoLines, target.string(), m);
        EXPECT_TRUE(m.asked.empty());
        EXPECT_EQ(m.shown, std::vector<std::string>{"セーブできませんでした"});
    }
    EXPECT_TRUE(fs::is_directory(folderTarget));
}

// A writable log in a folder the user cannot write: the file is rewritten in place. Run as an
// ordinary user (root may write anywhere: a child process becomes "nobody" for it).
TEST_F(LogSaveTest, WritableFileInAFolderThatIsNotIsRewrittenInPlace) {
    fs::path file = dir / "OLD.LOG";
    WriteBytes(file, "an older and longer log\r\n");
    fs::permissions(file, fs::perms::all);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    for (fs::path p = env.Root(); p != vbtest::ProcessRoot().parent_path(); p = p.parent_path())
        fs::permissions(p, fs::perms::others_exec, fs::perm_options::add);
    auto save = [&] {
        vbtest::ScriptedMessages m;
        m.answers = {true};
        Log_Save(kTwoLines, file.string(), m);
        return m.shown.empty() && m.asked.size() == 1;
    };
    bool saved = false;
    if (geteuid() == 0) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(setgid(65534) == 0 && setuid(65534) == 0 && access(dir.c_str(), W_OK) != 0 &&
                          save()
                      ? 0
                      : 1);
        int status = 0;
        waitpid(child, &status, 0);
        saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        saved = save();
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadBytes(file), kTwoLinesBytes);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"OLD.LOG"});
}

// A full disk: the old file stays whole and no partial file is left.
TEST_F(LogSaveTest, FailedSaveOnAFullDiskKeepsTheOldFile) {
    fs::path mountPoint = env.MakeDir('C', "small");
    if (geteuid() != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k,nr_inodes=64") != 0)
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    fs::path file = mountPoint / "RUN.LOG";
    WriteBytes(file, "old log\r\n");
    LogLineList big(4000, std::string(60, 'x'));
    messages.answers = {true};
    Log_Save(big, file.string(), messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"セーブできませんでした"});
    EXPECT_EQ(ReadBytes(file), "old log\r\n");
    EXPECT_EQ(Names(mountPoint), std::vector<std::string>{"RUN.LOG"});
}

} // namespace
