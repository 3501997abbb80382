// Names left on disk in Shift-JIS or Latin-1 bytes, through the window and the real UNLHA.DLL.
#include "MainFixture.h"

#include "platform/qt/FileList.h"
#include "platform/qt/FolderList.h"
#include "runlog/LogLines.h"

#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>

using namespace vellum;
namespace fs = std::filesystem;
using apptest::BuildDir;
namespace lines = vellum::runlog::lines;

namespace {

class NativeNamesBatchTest : public apptest::MainFixture {};

const std::string kNihon = "\x93\xfa\x96\x7b";                  // 日本 in Shift-JIS
const std::string kCafe = "caf\xe9";                            // café in Latin-1
const std::string kSample = "\x83\x54\x83\x93\x83\x76\x83\x8b"; // サンプル in Shift-JIS

} // namespace

TEST_F(NativeNamesBatchTest, ListQueueConvertAndWriteUnderTheSameBytes) {
    const fs::path dll = BuildDir() / "lib/vellumbox/UNLHA.DLL";
    if (!fs::is_regular_file(dll))
        GTEST_SKIP() << "the real library is not built: " << dll;
    if (std::system("command -v jlha > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "jlha is not installed";
    env.WriteFile('C', "src/README.TXT", "Vellumbox\r\n");
    const fs::path arc = env.MakeDir('C', "arc");
    fs::create_directories(arc / kSample);
    env.MakeDir('C', "out");
    for (const fs::path& name :
         {arc / (kNihon + ".LZH"), arc / (kCafe + ".LZH"), arc / kSample / "IN.LZH"}) {
        // jlha (Java) would not keep such bytes in a name: the archive is renamed afterwards.
        const std::string cmd = "cd '" + (env.Drive('C') / "src").string() +
                                "' && jlha a A.LZH README.TXT > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << name;
        fs::rename(env.Drive('C') / "src/A.LZH", name);
    }
    fs::copy_file(dll, env.SystemDir() / "UNLHA.DLL");
    WriteSettings("Dir_In=C:\\ARC\nDir_Out=C:\\OUT\n");

    frmMain& w = Started("", false);
    auto* files = Control<platform::FileList>("flbFileIn");
    EXPECT_EQ(files->Items(), (std::vector<std::string>{"café.LZH", "日本.LZH"}));
    QTest::mouseClick(Control<QWidget>("btnAllAdd"), Qt::LeftButton);
    ASSERT_TRUE(Control<platform::FolderList>("dlbDirIn")->SetPath("C:\\ARC\\サンプル"));
    QTest::mouseClick(Control<QWidget>("btnAllAdd"), Qt::LeftButton);
    ASSERT_EQ(QueueTexts(), (std::vector<std::string>{"C:\\ARC\\CAFé.LZH", "C:\\ARC\\日本.LZH",
                                                      "C:\\ARC\\サンプル\\IN.LZH"}));

    QTest::mouseClick(Control<QPushButton>("btnVellum0"), Qt::LeftButton);
    const std::string creating(lines::LzhCreating), finished(lines::Finished);
    EXPECT_EQ(std::vector<std::string>(w.Log().Lines().begin(), w.Log().Lines().end()),
              (std::vector<std::string>{"[ C:\\ARC\\CAFé.LZH ]", creating, finished,
                                        "[ C:\\ARC\\日本.LZH ]", creating, finished,
                                        "[ C:\\ARC\\サンプル\\IN.LZH ]", creating, finished,
                                        std::string(lines::AllFinished)}));
    EXPECT_TRUE(QueueTexts().empty());
    // The outputs carry the archives' own bytes in their names.
    std::vector<std::string> made;
    for (const auto& e : fs::directory_iterator(env.Drive('C') / "out"))
        made.push_back(e.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"IN.EXE", kCafe + ".EXE", kNihon + ".EXE"}));
    w.close();
}
