#include "SfxFixture.h"

#include "runlog/LogLines.h"

#include <filesystem>

using namespace vellum;
using sfxtest::SfxFixture;
namespace lines = vellum::runlog::lines;

namespace {

// Copied into std::string so that they can stand in the expected vectors beside composed lines.
const std::string kCreating(lines::LzhCreating);
const std::string kChecking(lines::LzhChecking);
const std::string kNotTarget(lines::NotTarget);
const std::string kFinished(lines::Finished);
const std::string kFailed(lines::Failed);
// The default DOS switches, then -gu1 because Nozoku is off, then the archive and the output
// folder. The double blank comes from the default switch string and has to stay.
const std::string kDosLine = "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.LZH C:\\OUT\\";

class ConverterTest : public SfxFixture {
protected:
    // InstallFake probes the library, which leaves a version call and a background mode call in
    // the record. They are dropped here so that a test sees the calls of its own conversion. The
    // base constructor has already made ARC and OUT and loaded the settings.
    ConverterTest() {
        env.WriteFile('C', "ARC/FOO.LZH");
        InstallFake();
        ForgetCalls();
    }

    // Runs one entry; returns the verdict and leaves the lines after the header in `after`.
    std::int16_t Run(const std::string& archive, const std::string& outdir = "C:\\OUT\\",
                     std::int16_t kind = sfx::kKindDos) {
        log.Clear();
        std::int16_t verdict = converter.Exe_Make(archive, outdir, kind);
        after = Lines();
        // EXPECT doesn't leave the function, so the test for an empty log is repeated below before
        // front() and erase() touch the vector.
        EXPECT_FALSE(after.empty());
        if (!after.empty()) {
            EXPECT_EQ(after.front(), lines::Header(archive));
            after.erase(after.begin());
        }
        return verdict;
    }

    std::string Native(const std::string& relative) const {
        return (env.Drive('C') / relative).string();
    }

    std::vector<std::string> after;
};

} // namespace

TEST_F(ConverterTest, ResultCodes) {
    struct Case {
        const char* name;
        const char* script;
        bool creates;
        std::int16_t verdict;
        std::vector<std::string> lines;
    };
    // Success takes two things: a code of 0 or above, and the expected .EXE in the output folder.
    // So result=3 with the file is converted with a note on the skipped files, while result=0
    // without it fails. With a failing code the file doesn't help, as the -1 case shows. 0x8005
    // and 0x8006 stop the whole run; the other failing codes here cost just this entry.
    const Case cases[] = {
        {"success", "result=0", true, sfx::kConverted, {kCreating, kFinished}},
        {"success without .EXE", "result=0", false, sfx::kNotConverted, {kCreating, kFailed}},
        {"skipped files",
         "result=3",
         true,
         sfx::kConverted,
         {kCreating, "　スキップされたファイルが 3あります", kFinished}},
        {"skipped, no .EXE",
         "result=12",
         false,
         sfx::kNotConverted,
         {kCreating, "　スキップされたファイルが 12あります", kFailed}},
        {"not a target", "result=-1", true, sfx::kNotConverted, {kCreating, kNotTarget, kFailed}},
        {"disk full",
         "result=0x8005",
         true,
         sfx::kStopRun,
         {kCreating, std::string(lines::DiskFull), kFailed}},
        {"not writable",
         "result=0x8006",
         false,
         sfx::kStopRun,
         {kCreating, std::string(lines::NotWritable), kFailed}},
        {"other error", "result=0x8010", true, sfx::kNotConverted, {kCreating, kFailed}},
        {"busy code from the library",
         "result=0x801F",
         true,
         sfx::kNotConverted,
         {kCreating, kFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file made by one case would satisfy the next: "success without .EXE" follows
        // "success" and would otherwise find FOO.EXE.
        std::filesystem::remove(Native("OUT/FOO.EXE"));
        ForgetCalls();
        std::string script = std::string(c.script) + "\n";
        if (c.creates)
            script += "create=" + Native("OUT/FOO.EXE") + "\n";
        Script(script);
        EXPECT_EQ(Run("C:\\ARC\\FOO.LZH"), c.verdict);
        EXPECT_EQ(after, c.lines);
        // The converter asks whether the library is running before it hands over the command line.
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"UnLhaGetRunning", "Unlha|" + kDosLine + "|256"}));
        EXPECT_EQ(std::string(converter.Dll_Buffer().data()), "fake: " + kDosLine);
        // A failing code, even 0x801F, goes to the log alone; the message box belongs to a library
        // that reports itself busy beforehand.
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(ConverterTest, BusyLibraryIsNotCalled) {
    // With running=1 the converter gives up before Unlha, so the scripted create= never takes
    // effect. The user gets the message, while the log has just the creating and failed lines.
    Script("running=1\ncreate=" + Native("OUT/FOO.EXE") + "\n");
    EXPECT_EQ(Run("C:\\ARC\\FOO.LZH"), sfx::kNotConverted);
    EXPECT_EQ(after, (std::vector<std::string>{kCreating, kFailed}));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"現在UNLHA.DLLは使用中です"}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"UnLhaGetRunning"}));
    EXPECT_FALSE(std::filesystem::exists(Native("OUT/FOO.EXE")));
}

TEST_F(ConverterTest, ResultCheckAlone) {
    struct Case {
        std::int16_t code;
        std::int16_t verdict;
        std::vector<std::string> lines;
    };
    // The codes are signed 16-bit values, so 0x8005 arrives as -32763 and the positive range ends
    // at 32767. Zero or above gives 0, the two disk errors give -1, and other negative codes give
    // 1. Of these last, just -1 writes a line: -2 and 0x8007 fail without one.
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {"　スキップされたファイルが 1あります"}},
        {32767, 0, {"　スキップされたファイルが 32767あります"}},
        {-1, 1, {kNotTarget}},
        {static_cast<std::int16_t>(0x8005), -1, {std::string(lines::DiskFull)}},
        {static_cast<std::int16_t>(0x8006), -1, {std::string(lines::NotWritable)}},
        {static_cast<std::int16_t>(0x8007), 1, {}},
        {sfx::kResultBusy, 1, {}},
        {static_cast<std::int16_t>(0x802B), 1, {}},
        {-2, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        log.Clear();
        EXPECT_EQ(converter.Result_Check(c.code), c.verdict);
        EXPECT_EQ(Lines(), c.lines);
    }
}

// Which entries are targets, and what reaches the library.
TEST_F(ConverterTest, Extensions) {
    struct Case {
        const char* archive; // the queue entry
        const char* file;    // the file to make below C:, or ""
        const char* outdir;
        bool lha, exe, x;
        int check;           // what UnLhaCheckArchive answers
        const char* created; // what the library writes below C:, or ""
        std::int16_t verdict;
        std::vector<std::string> lines;
        std::string command; // the expected Unlha command line, or "" when not called
    };
    // The last extension decides, in either case of letters. .LZH is taken as it is, and .LHA too
    // once Lha is on. .EXE and .X need their own switch and then an UnLhaCheckArchive answer of 1;
    // both 0 and -1 make them no target. A dot in a folder name doesn't count, so C:\A.B\FOO has
    // no extension. The output name swaps the last extension alone: FOO.TAR.LZH becomes
    // FOO.TAR.EXE.
    const Case cases[] = {
        {"C:\\ARC\\FOO.LZH",
         "ARC/FOO.LZH",
         "C:\\OUT\\",
         false,
         false,
         false,
         1,
         "OUT/FOO.EXE",
         0,
         {kCreating, kFinished},
         kDosLine},
        {"C:\\ARC\\foo.lzh",
         "ARC/foo.lzh",
         "C:\\OUT\\",
         false,
         false,
         false,
         1,
         "OUT/foo.exe",
         0,
         {kCreating, kFinished},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\foo.lzh C:\\OUT\\"},
        {"C:\\ARC\\FOO.LHA",
         "ARC/FOO.LHA",
         "C:\\OUT\\",
         false,
         false,
         false,
         1,
         "OUT/FOO.EXE",
         1,
         {kNotTarget, kFailed},
         ""},
        {"C:\\ARC\\FOO.LHA",
         "ARC/FOO.LHA",
         "C:\\OUT\\",
         true,
         false,
         false,
         1,
         "OUT/FOO.EXE",
         0,
         {kCreating, kFinished},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.LHA C:\\OUT\\"},
        {"C:\\ARC\\FOO.EXE",
         "ARC/FOO.EXE",
         "C:\\OUT\\",
         false,
         false,
         false,
         1,
         "OUT/FOO.EXE",
         1,
         {kNotTarget, kFailed},
         ""},
        {"C:\\ARC\\FOO.EXE",
         "ARC/FOO.EXE",
         "C:\\OUT\\",
         false,
         true,
         false,
         1,
         "OUT/FOO.EXE",
         0,
         {kChecking, kCreating, kFinished},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.EXE C:\\OUT\\"},
        {"C:\\ARC\\FOO.EXE",
         "ARC/FOO.EXE",
         "C:\\OUT\\",
         false,
         true,
         false,
         0,
         "OUT/FOO.EXE",
         1,
         {kChecking, kNotTarget, kFailed},
         ""},
        {"C:\\ARC\\FOO.X",
         "ARC/FOO.X",
         "C:\\OUT\\",
         false,
         false,
         false,
         1,
         "OUT/FOO.EXE",
         1,
         {kNotTarget, kFailed},
         ""},
        {"C:\\ARC\\FOO.X",
         "ARC/FOO.X",
         "C:\\OUT\\",
         false,
         false,
         true,
         1,
         "OUT/FOO.EXE",
         0,
         {kChecking, kCreating, kFinished},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.X C:\\OUT\\"},
        {"C:\\ARC\\FOO.X",
         "ARC/FOO.X",
         "C:\\OUT\\",
         false,
         false,
         true,
         -1,
         "OUT/FOO.EXE",
         1,
         {kChecking, kNotTarget, kFailed},
         ""},
        {"C:\\A.B\\FOO",
         "A.B/FOO",
         "C:\\OUT\\",
         true,
         true,
         true,
         1,
         "OUT/FOO.EXE",
         1,
         {kNotTarget, kFailed},
         ""},
        {"C:\\ARC\\FOO.CAB",
         "ARC/FOO.CAB",
         "C:\\OUT\\",
         true,
         true,
         true,
         1,
         "OUT/FOO.EXE",
         1,
         {kNotTarget, kFailed},
         ""},
        {"C:\\ARC\\FOO.ZIP",
         "ARC/FOO.ZIP",
         "C:\\OUT\\",
         true,
         true,
         true,
         1,
         "OUT/FOO.EXE",
         1,
         {kNotTarget, kFailed},
         ""},
        {"C:\\ARC\\FOO.TAR.LZH",
         "ARC/FOO.TAR.LZH",
         "C:\\OUT\\",
         false,
         false,
         false,
         1,
         "OUT/FOO.TAR.EXE",
         0,
         {kCreating, kFinished},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.TAR.LZH C:\\OUT\\"},
        // A bare name from the command line goes to the library as it is.
        {"FOO.LZH",
         "FOO.LZH",
         "C:\\OUT\\",
         false,
         false,
         false,
         1,
         "OUT/FOO.EXE",
         0,
         {kCreating, kFinished},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 FOO.LZH C:\\OUT\\"},
        // A self-extractor converted into its own folder: the expected output is the input.
        {"C:\\ARC\\SFX.EXE",
         "ARC/SFX.EXE",
         "C:\\ARC\\",
         false,
         true,
         false,
         1,
         "",
         0,
         {kChecking, kCreating, kFinished},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\SFX.EXE C:\\ARC\\"},
        // The output folder has gone: the search fails, so does the entry.
        {"C:\\ARC\\FOO.LZH",
         "ARC/FOO.LZH",
         "C:\\GONE\\",
         false,
         false,
         false,
         1,
         "",
         1,
         {kCreating, kFailed},
         "s -+ -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.LZH C:\\GONE\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + " lha=" + std::to_string(c.lha) +
                     " exe=" + std::to_string(c.exe) + " x=" + std::to_string(c.x) +
                     " check=" + std::to_string(c.check));
        // An output left by an earlier case would let a later one pass without the library having
        // written it.
        for (const char* stale : {"OUT/FOO.EXE", "OUT/foo.exe", "OUT/FOO.TAR.EXE"})
            std::filesystem::remove(Native(stale));
        env.WriteFile('C', c.file);
        settings.LzhProfile.Lha = c.lha;
        settings.LzhProfile.Exe = c.exe;
        settings.LzhProfile.X = c.x;
        // Cab is on for all cases, so the .CAB entry isn't refused for want of its switch.
        settings.CabProfile.Use = true;
        std::string script = "check=" + std::to_string(c.check) + "\n";
        if (*c.created)
            script += std::string("create=") + Native(c.created) + "\n";
        Script(script);
        ForgetCalls();

        EXPECT_EQ(Run(c.archive, c.outdir), c.verdict);
        EXPECT_EQ(after, c.lines);
        std::vector<std::string> calls;
        // A checking line at the front of the log means the library was asked about the file, with
        // the path exactly as queued.
        if (c.lines.front() == kChecking)
            calls.push_back(std::string("UnLhaCheckArchive|") + c.archive + "|1");
        // An entry refused as no target gets no running query either.
        if (!c.command.empty()) {
            calls.push_back("UnLhaGetRunning");
            calls.push_back("Unlha|" + c.command + "|256");
        }
        EXPECT_EQ(Calls(), calls);
    }
}

TEST_F(ConverterTest, LzhNeedsUseAndTheLibrary) {
    for (bool use : {false, true}) {
        // One flag is on and the other off in each round, so neither Use nor Available is enough
        // alone.
        settings.LzhProfile.Use = use;
        settings.LzhProfile.Available = !use;
        EXPECT_EQ(Run("C:\\ARC\\FOO.LZH"), sfx::kNotConverted);
        EXPECT_EQ(after, (std::vector<std::string>{kNotTarget, kFailed}));
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ConverterTest, KindsDifferOnlyInTheSwitches) {
    struct Case {
        std::int16_t kind;
        bool nozoku;
        std::string command;
    };
    // The kind picks the switch string: Win16 brings -jw2, Win32 brings -gw2 and DOS neither.
    // Nozoku is independent of the kind and turns -gu1 into -gu0.
    const Case cases[] = {
        {sfx::kKindDos, false, kDosLine},
        {sfx::kKindWin16, false, "s -+ -jw2 -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.LZH C:\\OUT\\"},
        {sfx::kKindWin32, false, "s -+ -gw2 -jyo -x1  -y1 -gm1 -gu1 C:\\ARC\\FOO.LZH C:\\OUT\\"},
        {sfx::kKindWin16, true, "s -+ -jw2 -jyo -x1  -y1 -gm1 -gu0 C:\\ARC\\FOO.LZH C:\\OUT\\"},
    };
    Script("create=" + Native("OUT/FOO.EXE") + "\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        settings.Nozoku = c.nozoku;
        ForgetCalls();
        EXPECT_EQ(Run("C:\\ARC\\FOO.LZH", "C:\\OUT\\", c.kind), sfx::kConverted);
        EXPECT_EQ(after, (std::vector<std::string>{kCreating, kFinished}));
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"UnLhaGetRunning", "Unlha|" + c.command + "|256"}));
    }
}

// A path holding a blank stays one argument.
TEST_F(ConverterTest, PathsWithBlanksAreQuoted) {
    env.WriteFile('C', "MY ARCS/FOO.LZH");
    env.MakeDir('C', "OUT DIR");
    Script("create=" + Native("OUT DIR/FOO.EXE") + "\n");
    EXPECT_EQ(Run("C:\\MY ARCS\\FOO.LZH", "C:\\OUT DIR\\"), sfx::kConverted);
    EXPECT_EQ(after, (std::vector<std::string>{kCreating, kFinished}));
    // Each path is quoted on its own, and the closing backslash of the folder stays inside the
    // quotes.
    EXPECT_EQ(
        Calls(),
        (std::vector<std::string>{
            "UnLhaGetRunning",
            "Unlha|s -+ -jyo -x1  -y1 -gm1 -gu1 \"C:\\MY ARCS\\FOO.LZH\" \"C:\\OUT DIR\\\"|256"}));
    EXPECT_EQ(converter.CommandLine("C:\\MY ARCS\\FOO.LZH", "C:\\OUT\\", sfx::kKindDos),
              "s -+ -jyo -x1  -y1 -gm1 -gu1 \"C:\\MY ARCS\\FOO.LZH\" C:\\OUT\\");
}

// Hidden and system files, and folders, are not the expected output.
TEST_F(ConverterTest, ExpectedOutputMustBeAnOrdinaryFile) {
    // The name exists but belongs to a folder, and the fake isn't told to create anything, so the
    // search must not settle for the name.
    env.MakeDir('C', "OUT/FOO.EXE");
    EXPECT_EQ(Run("C:\\ARC\\FOO.LZH"), sfx::kNotConverted);
    EXPECT_EQ(after, (std::vector<std::string>{kCreating, kFailed}));
}
