// The typical run through the window with the real UNLHA.DLL: archives made by jlha, one
// corrupt archive and a .ZIP.
#include "MainFixture.h"

#include "platform/qt/DriveList.h"
#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "runlog/LogLines.h"

#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace vellum;
using apptest::MainFixture;
namespace fs = std::filesystem;
using apptest::BuildDir;
namespace lines = vellum::runlog::lines;

namespace {

class RealLibraryBatchTest : public MainFixture {};

} // namespace

TEST_F(RealLibraryBatchTest, TypicalRun) {
    const fs::path dll = BuildDir() / "lib/vellumbox/UNLHA.DLL";
    if (!fs::is_regular_file(dll))
        GTEST_SKIP() << "the real library is not built: " << dll;
    if (!fs::is_regular_file(BuildDir() / "stubs/DOSSFX.EXE"))
        GTEST_SKIP() << "the DOS self-extractor stub is not built";
    if (std::system("command -v jlha > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "jlha is not installed";

    env.WriteFile('C', "src/README.TXT", "Vellumbox\r\n");
    env.WriteFile('C', "src/DATA.BIN", std::string(5000, 'v'));
    env.MakeDir('C', "arc");
    env.MakeDir('C', "out");
    for (const char* name : {"GOOD1.LZH", "GOOD2.LZH", "GOOD3.LZH"}) {
        const std::string cmd = "cd '" + (env.Drive('C') / "src").string() + "' && jlha a '" +
                                (env.Drive('C') / "arc" / name).string() +
                                "' README.TXT DATA.BIN > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << name;
    }
    env.WriteFile('C', "arc/BAD.LZH", std::string(300, '\x5a'));
    env.WriteFile('C', "arc/PACK.ZIP", "PK\x03\x04 not really");
    fs::copy_file(dll, env.SystemDir() / "UNLHA.DLL");
    WriteSettings("Dir_In=C:\\ARC\nDir_Out=C:\\OUT\n");

    frmMain& w = Started("C:\\ARC\\PACK.ZIP", false);
    ASSERT_TRUE(w.Settings().LzhProfile.Available);
    auto* files = Control<platform::FileList>("flbFileIn");
    ASSERT_EQ(files->Items(),
              (std::vector<std::string>{"BAD.LZH", "GOOD1.LZH", "GOOD2.LZH", "GOOD3.LZH"}));
    QTest::mouseClick(Control<QWidget>("btnAllAdd"), Qt::LeftButton);
    ASSERT_EQ(QueueTexts(), (std::vector<std::string>{"C:\\ARC\\PACK.ZIP", "C:\\ARC\\BAD.LZH",
                                                      "C:\\ARC\\GOOD1.LZH", "C:\\ARC\\GOOD2.LZH",
                                                      "C:\\ARC\\GOOD3.LZH"}));

    QTest::mouseClick(Control<QPushButton>("btnVellum0"), Qt::LeftButton);

    const std::string creating(lines::LzhCreating), finished(lines::Finished),
        failed(lines::Failed);
    std::vector<std::string> expected = {"[ C:\\ARC\\PACK.ZIP ]",
                                         std::string(lines::NotTarget),
                                         failed,
                                         "[ C:\\ARC\\BAD.LZH ]",
                                         creating,
                                         failed};
    for (const char* good : {"GOOD1", "GOOD2", "GOOD3"})
        for (const std::string& l :
             {"[ C:\\ARC\\" + std::string(good) + ".LZH ]", creating, finished})
            expected.push_back(l);
    expected.push_back(std::string(lines::AllFinished));
    EXPECT_EQ(std::vector<std::string>(w.Log().Lines().begin(), w.Log().Lines().end()), expected);
    EXPECT_EQ(QueueTexts(), (std::vector<std::string>{"C:\\ARC\\PACK.ZIP", "C:\\ARC\\BAD.LZH"}));
    for (const char* exe : {"GOOD1.EXE", "GOOD2.EXE", "GOOD3.EXE"})
        EXPECT_TRUE(fs::is_regular_file(env.Drive('C') / "out" / exe)) << exe;
    EXPECT_FALSE(fs::exists(env.Drive('C') / "out/BAD.EXE"));
    fs::create_directories(BuildDir() / "shots");
    w.grab().save(QString::fromStdString((BuildDir() / "shots/main-after-run.png").string()));
    // The log can be saved.
    save.answer = (env.Root() / "RUN.LOG").string();
    w.mnuLogSave_Click();
    EXPECT_TRUE(fs::is_regular_file(env.Root() / "RUN.LOG"));
    w.close();
}
