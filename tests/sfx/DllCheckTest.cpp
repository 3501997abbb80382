#include "SfxFixture.h"

#include <filesystem>

using namespace vellum;
using sfxtest::SfxFixture;

namespace {

using DllCheckTest = SfxFixture;

} // namespace

TEST_F(DllCheckTest, SystemFolderIsTheTestsOwn) {
    EXPECT_EQ(std::filesystem::path(sfx::SysDir_Get()), env.SystemDir());
}

TEST_F(DllCheckTest, NoLibraryFile) {
    // Both flags start out set to show that the check clears old values and doesn't merely leave
    // them unset.
    settings.LzhProfile.Available = true;
    settings.CabProfile.Available = true;
    sfx::Dll_Check(settings, library);
    EXPECT_FALSE(settings.LzhProfile.Available);
    EXPECT_FALSE(settings.CabProfile.Available);
    EXPECT_EQ(settings.LzhProfile.Ver, 0);
    EXPECT_FALSE(library.IsLoaded());
}

TEST_F(DllCheckTest, FolderNamedLikeTheLibraryIsNoFile) {
    // The name alone isn't enough; it has to be a regular file.
    std::filesystem::create_directory(env.SystemDir() / "UNLHA.DLL");
    sfx::Dll_Check(settings, library);
    EXPECT_FALSE(settings.LzhProfile.Available);
}

TEST_F(DllCheckTest, LibraryIsProbed) {
    settings.CabProfile.Available = true;
    // The script has to be in place before InstallFake, since the probe asks for the version at
    // once.
    Script("version=211\n");
    InstallFake();
    EXPECT_TRUE(settings.LzhProfile.Available);
    EXPECT_FALSE(settings.CabProfile.Available);
    EXPECT_EQ(settings.CabProfile.Ver, 0);
    EXPECT_EQ(settings.LzhProfile.Ver, 211);
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UnlhaGetVersion", "UnLhaSetBackGroundMode|-1"}));
}

TEST_F(DllCheckTest, FileThatIsNotASharedObject) {
    std::ofstream(env.SystemDir() / "UNLHA.DLL") << "this is not a library\n";
    sfx::Dll_Check(settings, library);
    // Available reports that the file is there, not that it loads. So the entry passes as a
    // target, and the failure shows up later as a result of -1, logged as not a target.
    EXPECT_TRUE(settings.LzhProfile.Available);
    EXPECT_EQ(settings.LzhProfile.Ver, 0);
    EXPECT_FALSE(library.IsLoaded());

    env.WriteFile('C', "ARC/FOO.LZH");
    EXPECT_EQ(converter.Exe_Make("C:\\ARC\\FOO.LZH", "C:\\OUT\\", sfx::kKindDos),
              sfx::kNotConverted);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[ C:\\ARC\\FOO.LZH ]", "　ＬＺＨ自己解凍作成中です",
                           "　対象外のファイルです", "　自己解凍ファイルを作成失敗しました"}));
    // A library that can't be asked whether it is running isn't reported as busy.
    EXPECT_TRUE(messages.shown.empty());
}

// A library that lacks calls: each call it cannot make leaves the result at -1 and the
// version at 0; Unlha is never called without a report that the library is idle.
TEST_F(DllCheckTest, LibraryLackingCalls) {
    struct Case {
        const char* variant;
        const char* archive;
        std::vector<std::string> lines;
        std::vector<std::string> calls;
    };
    // idle-only answers the running query but can neither convert nor check. no-running can check
    // a .EXE, yet stops before Unlha because it can't report that it is idle.
    const Case cases[] = {
        {"idle-only",
         "C:\\ARC\\FOO.LZH",
         {"　ＬＺＨ自己解凍作成中です", "　対象外のファイルです",
          "　自己解凍ファイルを作成失敗しました"},
         {"UnLhaGetRunning"}},
        {"idle-only",
         "C:\\ARC\\FOO.EXE",
         {"　ＬＺＨ確認中です", "　対象外のファイルです", "　自己解凍ファイルを作成失敗しました"},
         {}},
        {"no-running",
         "C:\\ARC\\FOO.LZH",
         {"　ＬＺＨ自己解凍作成中です", "　対象外のファイルです",
          "　自己解凍ファイルを作成失敗しました"},
         {}},
        {"no-running",
         "C:\\ARC\\FOO.EXE",
         {"　ＬＺＨ確認中です", "　ＬＺＨ自己解凍作成中です", "　対象外のファイルです",
          "　自己解凍ファイルを作成失敗しました"},
         {"UnLhaCheckArchive|C:\\ARC\\FOO.EXE|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " " + c.archive);
        // The script promises success and an output file, so a failure below comes from the
        // lacking calls.
        Script("result=0\ncreate=" + (env.Drive('C') / "OUT/FOO.EXE").string() + "\n");
        InstallFake(c.variant);
        EXPECT_TRUE(settings.LzhProfile.Available);
        const bool hasVersion = std::string(c.variant) == "no-running";
        EXPECT_EQ(settings.LzhProfile.Ver, hasVersion ? 123 : 0);
        ForgetCalls();
        log.Clear();
        settings.LzhProfile.Exe = true;
        // Adding 7 skips "C:\ARC\" and leaves the file name.
        env.WriteFile('C', std::string("ARC/") + (c.archive + 7));
        EXPECT_EQ(converter.Exe_Make(c.archive, "C:\\OUT\\", sfx::kKindDos), sfx::kNotConverted);
        auto lines = Lines();
        ASSERT_FALSE(lines.empty());
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_FALSE(std::filesystem::exists(env.Drive('C') / "OUT/FOO.EXE"));
    }
}
