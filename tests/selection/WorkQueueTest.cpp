#include "selection/WorkQueue.h"
#include "FakeLists.h"
#include "selection/CmdLineLoad.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vellum::selection;
using vbtest::MemoryFiles;
using vbtest::MemoryQueue;

namespace {

struct QueueFixture : ::testing::Test {
    QueueFixture() {
        for (int i = 0; i < 10; ++i) {
            std::string name = "new" + std::to_string(i) + ".lzh";
            env.WriteFile('C', "arc/" + name);
            files.names.push_back(name);
        }
        files.selected.assign(files.names.size(), false);
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            queue.Append("C:\\OLD\\F" + std::to_string(i) + ".LZH");
    }
    vbtest::TestEnvironment env;
    MemoryQueue queue;
    MemoryFiles files;
    vbtest::ScriptedMessages messages;
};

} // namespace

TEST_F(QueueFixture, AddAllStopsAtTheLimit) {
    Fill(995);
    files.selected[3] = true;
    Queue_AddFiles("c:\\arc", files, queue, messages, false);
    ASSERT_EQ(queue.Count(), 1000);
    EXPECT_EQ(queue.Entry(995), "C:\\ARC\\NEW0.LZH");
    EXPECT_EQ(queue.Entry(999), "C:\\ARC\\NEW4.LZH");
    EXPECT_EQ(messages.shown, (std::vector<std::string>{kQueueFullMessage}));
    EXPECT_FALSE(files.AnySelected());
}

TEST_F(QueueFixture, FullQueueShowsTheLimitBeforeTheDuplicateTest) {
    Fill(990);
    Queue_AddFiles("C:\\ARC\\", files, queue, messages, false);
    ASSERT_EQ(queue.Count(), 1000);
    EXPECT_TRUE(messages.shown.empty());
    Queue_AddFiles("C:\\ARC", files, queue, messages, false); // every file is queued already
    EXPECT_EQ(queue.Count(), 1000);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(QueueFixture, DuplicatesInOtherCaseAreNotAdded) {
    queue.Append("c:\\arc\\new2.lzh"); // typed on the command line
    files.selected[2] = true;
    files.selected[5] = true;
    Queue_AddFiles("C:\\ARC", files, queue, messages, true);
    EXPECT_EQ(queue.Texts(), (std::vector<std::string>{"c:\\arc\\new2.lzh", "C:\\ARC\\NEW5.LZH"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QueueFixture, AddSelectedSkipsGoneFilesAndAddsNothingUnselected) {
    Queue_AddFiles("C:\\ARC", files, queue, messages, true);
    EXPECT_EQ(queue.Count(), 0);
    files.names.push_back("gone.lzh");
    files.selected.assign(files.names.size(), true);
    Queue_AddFiles("C:\\ARC", files, queue, messages, true);
    EXPECT_EQ(queue.Count(), 10);
}

TEST_F(QueueFixture, EntriesAtADriveRootHaveOneBackslash) {
    env.WriteFile('C', "Root.lzh");
    MemoryFiles rootFiles;
    rootFiles.names = {"root.LZH"};
    rootFiles.selected = {true};
    Queue_AddFiles("C:\\", rootFiles, queue, messages, true);
    EXPECT_EQ(queue.Texts(), (std::vector<std::string>{"C:\\ROOT.LZH"}));
}

TEST(RemoveSelectedTest, AdjacentAndLastEntries) {
    struct Case {
        std::vector<int> selected;
        std::vector<std::string> left;
    } cases[] = {
        {{2, 3, 4}, {"0", "1", "5"}},
        {{5}, {"0", "1", "2", "3", "4"}},
        {{0, 1, 2, 3, 4, 5}, {}},
        {{}, {"0", "1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        MemoryQueue q;
        for (int i = 0; i < 6; ++i)
            q.Append(std::to_string(i));
        for (int i : c.selected)
            q.SetSelected(i, true);
        Queue_RemoveSelected(q);
        EXPECT_EQ(q.Texts(), c.left);
    }
}

TEST(CmdLineLoadTest, Tokens) {
    vbtest::TestEnvironment env;
    env.WriteFile('C', "a.lzh");
    env.WriteFile('C', "dir/b.lzh");
    env.MakeDir('C', "folder.lzh");
    struct Case {
        std::string line;
        std::vector<std::string> queued;
    } cases[] = {
        {"a.lzh  c:\\DIR\\b.lzh", {"a.lzh", "c:\\DIR\\b.lzh"}},
        {"/u a.lzh", {"a.lzh"}},
        {"missing.lzh folder.lzh a.lzh ", {"a.lzh"}},
        {"a.lzh \"c:\\dir\\b.lzh\"", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        MemoryQueue q;
        q.Append("BEFORE");
        CmdLine_Load(c.line, q);
        std::vector<std::string> want = c.queued;
        if (c.line.find('"') == std::string::npos)
            want.insert(want.begin(), "BEFORE");
        EXPECT_EQ(q.Texts(), want) << c.line;
    }
    EXPECT_TRUE(File_Check("C:\\A.LZH"));
    EXPECT_FALSE(File_Check("C:\\FOLDER.LZH"));
}

// The arguments one by one: an absolute native path of an existing file is one word, blanks
// and all, and goes in as its DOS path; DOS-form words are split at blanks as before.
TEST(CmdLineLoadTest, NativePathsAmongTheArguments) {
    vbtest::TestEnvironment env{{{'C', "c"}, {'D', "d"}}};
    const std::string c = env.WriteFile('C', "arc/DATA1.LZH").parent_path().string();
    const std::string spaced = env.WriteFile('D', "my arc/Two Words.lzh").string();
    const std::string sjis = env.WriteFile('C', "arc/\x93\xfa\x96\x7b.LZH").string();
    const std::string outside = env.WriteFile('C', "x").string() + "-nowhere";
    std::filesystem::copy_file(env.Drive('C') / "x", env.Root() / "OUTSIDE.LZH");
    env.WriteFile('C', "a.lzh");
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> queued;
    } cases[] = {
        {{c + "/DATA1.LZH"}, {"C:\\arc\\DATA1.LZH"}},
        {{spaced, "a.lzh"}, {"D:\\my arc\\Two Words.lzh", "a.lzh"}},
        {{"a.lzh C:\\ARC\\DATA1.LZH", c + "/../arc/DATA1.LZH"},
         {"a.lzh", "C:\\ARC\\DATA1.LZH", "C:\\arc\\DATA1.LZH"}},
        {{sjis}, {"C:\\arc\\日本.LZH"}},
        {{c, outside, (env.Root() / "OUTSIDE.LZH").string()}, {}}, // a folder, gone, no drive
        {{spaced, "\"a.lzh\""}, {}},
    };
    for (const Case& k : cases) {
        MemoryQueue q;
        CmdLine_Load(k.arguments, q);
        EXPECT_EQ(q.Texts(), k.queued) << k.arguments.front();
    }
}

// A named pipe (or anything else that is not an ordinary file) is refused at once, never waited
// on, and the next word is still queued; as a word and as a native path alike.
TEST(CmdLineLoadTest, NamedPipeIsSkippedWithoutWaiting) {
    vbtest::TestEnvironment env;
    env.WriteFile('C', "a.lzh");
    const std::string fifo = (env.Drive('C') / "F.LZH").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> queued;
    } cases[] = {
        {{"C:\\F.LZH a.lzh"}, {"a.lzh"}},
        {{fifo, "C:\\A.LZH"}, {"C:\\A.LZH"}},
        {{"C:\\F.LZH"}, {}},
    };
    for (const Case& k : cases) {
        auto loaded = std::async(std::launch::async, [&k] {
            MemoryQueue q;
            CmdLine_Load(k.arguments, q);
            return q.Texts();
        });
        if (loaded.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            // Let the waiting open() go, so that the test ends.
            int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            ADD_FAILURE() << "waited on the pipe: " << k.arguments.front();
            loaded.wait();
            if (fd >= 0)
                close(fd);
            continue;
        }
        EXPECT_EQ(loaded.get(), k.queued) << k.arguments.front();
    }
}
