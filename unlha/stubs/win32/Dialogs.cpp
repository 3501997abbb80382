#include "Dialogs.h"

#include "FolderDialog.h"

namespace vbsfx {
namespace {

wchar_t g_text[MAX_PATH * 3 + 256];

const wchar_t* StatusText(unlha::core::Status s) {
    using unlha::core::Status;
    switch (s) {
    case Status::Truncated:
        return L"書庫が途中で切れています。";
    case Status::Unsupported:
        return L"この圧縮方式には対応していません。";
    case Status::CorruptData:
    case Status::CrcMismatch:
        return L"データが壊れています。";
    case Status::ReadError:
        return L"書庫を読めません。";
    default:
        return L"書庫のヘッダーが壊れています。";
    }
}

// Why a member or the run failed.
const wchar_t* ProblemText(const Outcome& o) {
    switch (o.problem) {
    case Problem::BadName:
        return L"ファイル名が不正か長すぎます。";
    case Problem::NoFolder:
        return L"フォルダーを作成できません。";
    case Problem::CannotWrite:
        return L"ファイルを書き込めません。";
    default:
        return StatusText(o.status);
    }
}

} // namespace

Dialogs::Dialogs(const wchar_t* programPath) : caption_(programPath) {
    for (const wchar_t* p = programPath; *p; ++p)
        if (*p == L'\\' || *p == L'/')
            caption_ = p + 1;
}

int Dialogs::Box(const wchar_t* text, UINT type) const {
    return MessageBoxW(nullptr, text, caption_, type | MB_SETFOREGROUND);
}

Answer Dialogs::ConfirmStart(int files, const wchar_t* folder) const {
    wsprintfW(g_text,
              L"%d 個のファイルを次のフォルダーに展開します。\n\n%s\n\n"
              L"よろしいですか？（「いいえ」で展開先を選べます）",
              files, folder);
    int r = Box(g_text, MB_YESNOCANCEL | MB_ICONQUESTION);
    return r == IDYES ? Answer::Yes : r == IDNO ? Answer::No : Answer::Cancel;
}

bool Dialogs::ChooseFolder(wchar_t* folder) const {
    return AskFolder(caption_, folder);
}

Answer Dialogs::ConfirmReplace(const wchar_t* path) const {
    wsprintfW(g_text, L"%s\n\nこのファイルは既にあります。置き換えますか？", path);
    int r = Box(g_text, MB_YESNOCANCEL | MB_ICONQUESTION);
    return r == IDYES ? Answer::Yes : r == IDNO ? Answer::No : Answer::Cancel;
}

void Dialogs::ShowOutcome(const Outcome& o) const {
    wchar_t* at = g_text;
    if (o.problem == Problem::Cancelled)
        at += wsprintfW(at, L"展開を中止しました。\n");
    if (o.problem == Problem::BadArchive)
        at += wsprintfW(at, L"展開できませんでした。\n%s\n", StatusText(o.status));
    at += wsprintfW(at, L"%d 個のファイルを展開しました。", o.written);
    if (o.skipped)
        at += wsprintfW(at, L"\n%d 個は置き換えませんでした。", o.skipped);
    if (o.failed)
        at += wsprintfW(at, L"\n\n%d 個のファイルを展開できませんでした。\n%s%s%s", o.failed,
                        o.member, o.member[0] ? L"\n" : L"", ProblemText(o));
    if (o.own)
        wsprintfW(at,
                  L"\n\nこのプログラム自身 (%s) を置き換える %d 個のファイルは展開しませんでした。",
                  caption_, o.own);
    const bool ok = (o.problem == Problem::None || o.problem == Problem::Cancelled) && !o.own;
    Box(g_text, MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
}

void Dialogs::ShowError(const wchar_t* text) const {
    Box(text, MB_OK | MB_ICONERROR);
}

void Dialogs::ShowUsage() const {
    wsprintfW(g_text,
              L"使い方: %s [/S] [/D=展開先フォルダー]\n\n"
              L"/S  確認なしで展開します。",
              caption_);
    Box(g_text, MB_OK | MB_ICONINFORMATION);
}

} // namespace vbsfx
