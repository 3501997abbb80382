#pragma once

#include <windows.h>

#include "Extractor.h"

namespace vbsfx {

// The message boxes of the self-extractor, captioned with the program's file name.
class Dialogs {
public:
    explicit Dialogs(const wchar_t* programPath);

    // "Extract N files into folder?": Yes extracts, No asks for another folder.
    Answer ConfirmStart(int files, const wchar_t* folder) const;
    // The folder choice (typed or browsed); false when the user cancels it.
    bool ChooseFolder(wchar_t* folder) const;
    Answer ConfirmReplace(const wchar_t* path) const;
    void ShowOutcome(const Outcome& outcome) const;
    void ShowError(const wchar_t* text) const;
    void ShowUsage() const;

private:
    int Box(const wchar_t* text, UINT type) const;

    const wchar_t* caption_;
};

} // namespace vbsfx
