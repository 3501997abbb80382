#include "FolderDialog.h"

#include <shlobj.h>

namespace vbsfx {
namespace {

enum : WORD { kEdit = 100, kBrowse = 101 };

// Builds an in-memory dialog template, item by item.
class Template {
public:
    explicit Template(WORD* buffer) : p_(buffer) {}

    void Dialog(const wchar_t* title, WORD items, short cx, short cy) {
        Dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        Dword(0);
        *p_++ = items;
        Shorts(0, 0, cx, cy);
        *p_++ = 0; // no menu
        *p_++ = 0; // standard class
        String(title);
        *p_++ = 9;
        String(L"MS Shell Dlg");
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom,
              const wchar_t* text) {
        if (reinterpret_cast<ULONG_PTR>(p_) & 2)
            ++p_;
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Shorts(x, y, cx, cy);
        *p_++ = id;
        *p_++ = 0xFFFF;
        *p_++ = atom;
        String(text);
        *p_++ = 0;
    }

private:
    void Dword(DWORD v) {
        *p_++ = LOWORD(v);
        *p_++ = HIWORD(v);
    }
    void Shorts(short x, short y, short cx, short cy) {
        *p_++ = x;
        *p_++ = y;
        *p_++ = cx;
        *p_++ = cy;
    }
    void String(const wchar_t* s) {
        do
            *p_++ = *s;
        while (*s++);
    }

    WORD* p_;
};

int CALLBACK StartIn(HWND window, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED)
        SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

void Browse(HWND dialog) {
    wchar_t current[MAX_PATH];
    GetDlgItemTextW(dialog, kEdit, current, MAX_PATH);
    wchar_t chosen[MAX_PATH];
    BROWSEINFOW info = {};
    info.hwndOwner = dialog;
    info.pszDisplayName = chosen;
    info.lpszTitle = L"展開先のフォルダーを選んでください。";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = StartIn;
    info.lParam = reinterpret_cast<LPARAM>(current);
    CoInitialize(nullptr);
    LPITEMIDLIST item = SHBrowseForFolderW(&info);
    if (item && SHGetPathFromIDListW(item, chosen))
        SetDlgItemTextW(dialog, kEdit, chosen);
    if (item)
        CoTaskMemFree(item);
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    static wchar_t* folder;
    switch (message) {
    case WM_INITDIALOG:
        folder = reinterpret_cast<wchar_t*>(l);
        SetDlgItemTextW(dialog, kEdit, folder);
        SendDlgItemMessageW(dialog, kEdit, EM_LIMITTEXT, MAX_PATH - 1, 0);
        SendDlgItemMessageW(dialog, kEdit, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dialog, kEdit));
        SetForegroundWindow(dialog);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(w)) {
        case IDOK: {
            wchar_t typed[MAX_PATH];
            if (GetDlgItemTextW(dialog, kEdit, typed, MAX_PATH) == 0)
                return TRUE;
            DWORD n = GetFullPathNameW(typed, MAX_PATH, folder, nullptr);
            EndDialog(dialog, n > 0 && n < MAX_PATH);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case kBrowse:
            Browse(dialog);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

bool AskFolder(const wchar_t* caption, wchar_t* folder) {
    alignas(4) static WORD buffer[1024];
    Template t(buffer);
    t.Dialog(caption, 5, 260, 62);
    t.Item(SS_LEFT, 7, 7, 246, 9, 0xFFFF, 0x0082, L"展開先のフォルダー:");
    t.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 19, 246, 13, kEdit, 0x0081, L"");
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 7, 40, 60, 15, kBrowse, 0x0080, L"参照...");
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 127, 40, 60, 15, IDOK, 0x0080, L"OK");
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 193, 40, 60, 15, IDCANCEL, 0x0080, L"キャンセル");
    INT_PTR r = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                        reinterpret_cast<LPCDLGTEMPLATEW>(buffer), nullptr,
                                        Procedure, reinterpret_cast<LPARAM>(folder));
    return r == 1;
}

} // namespace vbsfx
