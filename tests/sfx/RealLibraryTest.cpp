// One conversion through the real UNLHA.DLL, with an archive made by jlha, and the created
// DOS self-extractor run in DOSBox.
#include "SfxFixture.h"

#include "LzhBuilder.h"

#include "runlog/LogLines.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vellum;
using sfxtest::SfxFixture;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file of that name in `dir`, whatever the case DOS gave it.
fs::path FindFile(const fs::path& dir, const std::string& upperName) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        for (char& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (name == upperName)
            return entry.path();
    }
    return dir / upperName;
}

bool HasTool(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs `command` in DOSBox with `root` as C:; true when it ended with ERRORLEVEL 0. (DOSBox
// opens a redirection even when the IF before it is false, so one file per outcome.)
bool RunDosBox(const fs::path& root, const std::string& command) {
    std::ofstream(root / "RUN.BAT", std::ios::binary)
        << "@ECHO OFF\r\n"
        << command << " > C:\\RUN.TXT\r\n"
        << "IF ERRORLEVEL 1 GOTO BAD\r\nECHO OK > C:\\OK.TXT\r\n:BAD\r\nEXIT\r\n";
    const fs::path conf = root.parent_path() / "dosbox.conf";
    std::ofstream(conf) << "[cpu]\ncycles=max\n[mixer]\nnosound=true\n[speaker]\n"
                           "pcspeaker=false\n[sblaster]\nsbtype=none\n[midi]\nmpu401=none\n";
    const std::string line = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 120 "
                             "dosbox -conf '" +
                             conf.string() + "' -c 'mount c \"" + root.string() +
                             "\"' -c c: -c 'CALL RUN.BAT' -c exit > /dev/null 2>&1";
    std::system(line.c_str());
    return ReadText(root / "OK.TXT").rfind("OK", 0) == 0;
}

using RealLibraryTest = SfxFixture;

} // namespace

TEST_F(RealLibraryTest, ConvertsAJlhaArchiveIntoAWorkingDosExe) {
    // VB_BUILD_DIR when ctest passes it, else the tree this test was built in.
    const char* buildDir = std::getenv("VB_BUILD_DIR");
    if (!buildDir || !*buildDir)
        buildDir = VB_BUILD_TREE;
    const fs::path real = fs::path(buildDir) / "lib/vellumbox/UNLHA.DLL";
    if (!fs::is_regular_file(real))
        GTEST_SKIP() << "the real library is not built yet: " << real;
    if (!fs::is_regular_file(fs::path(buildDir) / "stubs/DOSSFX.EXE"))
        GTEST_SKIP() << "the DOS self-extractor stub is not built yet";
    for (const char* tool : {"jlha", "dosbox"})
        if (!HasTool(tool))
            GTEST_SKIP() << tool << " is not installed";

    const std::string hello = "Hello from Vellumbox\r\n";
    const std::string data(20000, 'v');
    env.WriteFile('C', "SRC/HELLO.TXT", hello);
    env.WriteFile('C', "SRC/DATA.BIN", data);
    const fs::path arc = env.Drive('C') / "ARC";
    const std::string jlha = "cd '" + (env.Drive('C') / "SRC").string() + "' && jlha a '" +
                             (arc / "TEST.LZH").string() + "' HELLO.TXT DATA.BIN > /dev/null 2>&1";
    ASSERT_EQ(std::system(jlha.c_str()), 0);
    ASSERT_TRUE(fs::is_regular_file(arc / "TEST.LZH"));

    fs::copy_file(real, env.SystemDir() / "UNLHA.DLL");
    sfx::Dll_Check(settings, library);
    ASSERT_TRUE(settings.LzhProfile.Available);
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_NE(settings.LzhProfile.Ver, 0);

    EXPECT_EQ(converter.Exe_Make("C:\\ARC\\TEST.LZH", "C:\\OUT\\", sfx::kKindDos), sfx::kConverted);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[ C:\\ARC\\TEST.LZH ]",
                                                 std::string(runlog::lines::LzhCreating),
                                                 std::string(runlog::lines::Finished)}));
    const fs::path exe = env.Drive('C') / "OUT/TEST.EXE";
    ASSERT_TRUE(fs::is_regular_file(exe));
    EXPECT_EQ(ReadText(exe).substr(0, 2), "MZ");

    // The .EXE is a self-extractor the library itself recognises ...
    EXPECT_EQ(library.UnLhaCheckArchive("C:\\OUT\\TEST.EXE", 1).value_or(0), 1);

    // ... and DOS runs it.
    const fs::path dos = env.MakeDir('C', "DOSBOX");
    fs::copy_file(exe, dos / "TEST.EXE");
    EXPECT_TRUE(RunDosBox(dos, "TEST.EXE UNPACKED /Y")) << ReadText(dos / "RUN.TXT");
    EXPECT_EQ(ReadText(FindFile(dos / "UNPACKED", "HELLO.TXT")), hello);
    EXPECT_EQ(ReadText(FindFile(dos / "UNPACKED", "DATA.BIN")), data);

    // Folders with blanks reach the library as one argument each.
    env.MakeDir('C', "MY ARCS");
    env.MakeDir('C', "OUT DIR");
    fs::copy_file(arc / "TEST.LZH", env.Drive('C') / "MY ARCS/TEST.LZH");
    log.Clear();
    EXPECT_EQ(converter.Exe_Make("C:\\MY ARCS\\TEST.LZH", "C:\\OUT DIR\\", sfx::kKindDos),
              sfx::kConverted);
    EXPECT_EQ(Lines().back(), runlog::lines::Finished);
    EXPECT_TRUE(fs::is_regular_file(env.Drive('C') / "OUT DIR/TEST.EXE"));
}

// Through the real library without DOSBox: CP932 names whose second byte is 0x5C are
// converted, and an output without a member is a failed conversion.
TEST_F(RealLibraryTest, ShiftJisNamesAndEmptyOutputs) {
    const char* buildDir = std::getenv("VB_BUILD_DIR");
    if (!buildDir || !*buildDir)
        buildDir = VB_BUILD_TREE;
    const fs::path real = fs::path(buildDir) / "lib/vellumbox/UNLHA.DLL";
    if (!fs::is_regular_file(real) || !fs::is_regular_file(fs::path(buildDir) / "stubs/DOSSFX.EXE"))
        GTEST_SKIP() << "the real library or the DOS stub is not built yet";
    fs::copy_file(real, env.SystemDir() / "UNLHA.DLL");
    sfx::Dll_Check(settings, library);
    ASSERT_TRUE(settings.LzhProfile.Available);
    settings.Nozoku = true;

    // ソフト.LZH and 表.LZH on disk in CP932; the output folder 表 too.
    const fs::path arc = env.Drive('C') / "ARC";
    const std::string plain = lzhtest::Archive({lzhtest::Stored("A.TXT", "alpha", 1)});
    auto link = lzhtest::Stored("LN|A.TXT", "", 1);
    link.unixMode = 0120777;
    lzhtest::WriteFile((arc / "\x83\x5C\x83\x74\x83\x67.LZH").string(), plain);
    lzhtest::WriteFile((arc / "\x95\x5C.LZH").string(), plain);
    lzhtest::WriteFile((arc / "LINK.LZH").string(), lzhtest::Archive({link}));
    fs::create_directories(env.Drive('C') / "\x95\x5C");
    const struct {
        const char* archive;
        const char* outdir;
        int verdict;
        std::string_view last;
    } cases[] = {
        {"C:\\ARC\\ソフト.LZH", "C:\\OUT\\", sfx::kConverted, runlog::lines::Finished},
        {"C:\\ARC\\表.LZH", "C:\\表\\", sfx::kConverted, runlog::lines::Finished},
        {"C:\\ARC\\LINK.LZH", "C:\\OUT\\", sfx::kNotConverted, runlog::lines::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        log.Clear();
        EXPECT_EQ(converter.Exe_Make(c.archive, c.outdir, sfx::kKindDos), c.verdict);
        EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("[ ") + c.archive + " ]",
                                                     std::string(runlog::lines::LzhCreating),
                                                     std::string(c.last)}));
    }
    EXPECT_FALSE(fs::exists(env.Drive('C') / "OUT/LINK.EXE"));
}
