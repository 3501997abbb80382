// The 32-bit Windows self-extractor: its own image followed by an LZH archive.
// Exit codes: 0 extracted, 1 stopped by the user, 2 failed, 3 unknown switch.
#include <windows.h>

#include "CommandLine.h"
#include "Dialogs.h"
#include "Extractor.h"
#include "SelfFile.h"
#include "unlha/core/Lzh.h"

namespace vbsfx {
namespace {

using unlha::core::Status;

unlha::core::u8 g_scan[16384];
unlha::core::Header g_first;

Answer AskReplace(void* dialogs, const wchar_t* path) {
    return static_cast<const Dialogs*>(dialogs)->ConfirmReplace(path);
}

// The folder the program stands in, without its trailing '\'.
void ProgramFolder(const wchar_t* program, wchar_t* folder) {
    lstrcpyW(folder, program);
    // The last '\' is the cut: "C:\tools\a.exe" gives "C:\tools", and "C:\a.exe" gives "C:". With
    // no '\' the folder becomes empty.
    int cut = -1;
    for (int i = 0; folder[i]; ++i)
        if (folder[i] == L'\\')
            cut = i;
    folder[cut > 0 ? cut : 0] = 0;
}

void DropTrailingSeparator(wchar_t* folder) {
    int n = lstrlenW(folder);
    // "C:\out\\" becomes "C:\out". The loop stops at a separator that follows a colon, so "C:\"
    // reaches the test below whole, and a lone "\" is kept.
    while (n > 1 && (folder[n - 1] == L'\\' || folder[n - 1] == L'/') && folder[n - 2] != L':')
        folder[--n] = 0;
    if (n == 3 && folder[1] == L':' && folder[2] == L'\\')
        folder[2] = 0; // "C:" + "\name" makes the member path
}

int Run() {
    Options options = ParseCommandLine(GetCommandLineW());
    SelfFile self;
    bool opened = self.Open();
    Dialogs dialogs(self.Path());
    auto fail = [&](const wchar_t* text) {
        if (!options.silent)
            dialogs.ShowError(text);
        return 2;
    };
    // Tested before the result of Open, so a bad switch gives 3 even when the program's file
    // cannot be read.
    if (options.badSwitch) {
        if (!options.silent)
            dialogs.ShowUsage();
        return 3;
    }
    if (!opened)
        return fail(L"自分自身のファイルを読めません。");
    unlha::core::Source source = self.AsSource();
    unlha::core::fsize start = 0;
    if (FindArchive(source, self.OverlayOffset(), self.Size(), self.Size(), g_scan, sizeof g_scan,
                    start, g_first) != Status::Ok)
        return fail(L"展開する書庫が見つかりません。");
    Extractor extractor(source, start, self.Path());
    int files = 0;
    Status status;
    // Counting comes before the first question and before any folder is made, so damaged headers
    // end the run with the disk untouched.
    if (!extractor.Count(files, status))
        return fail(L"書庫のヘッダーが壊れています。");

    static wchar_t folder[MAX_PATH];
    if (options.folder[0]) {
        DWORD n = GetFullPathNameW(options.folder, MAX_PATH, folder, nullptr);
        // A result of MAX_PATH or more is the size needed, and the buffer then holds no usable
        // path.
        if (n == 0 || n >= MAX_PATH)
            return fail(L"展開先のフォルダー名が不正です。");
    } else {
        ProgramFolder(self.Path(), folder);
    }
    DropTrailingSeparator(folder);
    if (!options.silent) {
        // Only Yes leaves the loop. After the folder picker, even a dismissed one, the question is
        // asked again with the current folder.
        for (;;) {
            Answer a = dialogs.ConfirmStart(files, folder);
            if (a == Answer::Cancel)
                return 1;
            if (a == Answer::Yes)
                break;
            if (dialogs.ChooseFolder(folder))
                DropTrailingSeparator(folder);
        }
    }
    if (!MakeFolders(folder))
        return fail(L"展開先のフォルダーを作成できません。");

    static Outcome outcome;
    extractor.Run(folder, options.silent ? nullptr : &AskReplace, &dialogs, outcome);
    if (!options.silent)
        dialogs.ShowOutcome(outcome);
    // Without a problem, a nonzero own count still gives 2, so a caller does not take the run for
    // a full success.
    if (outcome.problem == Problem::None)
        return outcome.own ? 2 : 0;
    return outcome.problem == Problem::Cancelled ? 1 : 2;
}

} // namespace
} // namespace vbsfx

// Takes the place of the C runtime's entry point, so no runtime startup constructs globals. Run
// has returned before ExitProcess is called, so its locals are already destroyed and the program's
// file is closed.
extern "C" void WinMainCRTStartup() {
    ExitProcess(vbsfx::Run());
}
