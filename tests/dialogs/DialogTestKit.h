#pragma once

#include "dialogs/DialogContext.h"
#include "dialogs/LifecycleDialog.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// The main window as the dialogs see it; records every call.
class FakeMain : public vellum::MainWindowLink {
public:
    void Pattern_Make() override { calls.push_back("Pattern_Make"); }
    void Clear_Cbx() override { calls.push_back("Clear_Cbx"); }
    void Path_Check() override { calls.push_back("Path_Check"); }
    std::string DestinationFolder() const override { return destination; }
    bool SetDestinationFolder(const std::string& dosPath) override {
        calls.push_back("SetDestinationFolder " + dosPath);
        destination = dosPath;
        return true;
    }

    std::string destination = "C:\\";
    std::vector<std::string> calls;
};

class FakeHelp : public vellum::platform::HelpService {
public:
    void ShowContents(const std::string& file) override { shown.push_back(file + " contents"); }
    void ShowContext(const std::string& file, int id) override {
        shown.push_back(file + " " + std::to_string(id));
    }
    std::vector<std::string> shown;
};

class DialogTest : public testing::Test {
protected:
    DialogTest() {
        settings.Font_Name = "ＭＳ 明朝";
        settings.LzhProfile.Available = true;
    }

    vbtest::TestEnvironment env{{{'C', "c"}, {'D', "d"}, {'E', ""}}};
    vellum::AppSettings settings;
    vellum::SettingsStore store;
    FakeMain main;
    vbtest::ScriptedMessages messages;
    FakeHelp help;
    vellum::DialogContext ctx{settings, store, main, messages, help};
};

template <typename T> T* Child(QWidget& dlg, const char* name) {
    T* w = dlg.findChild<T*>(QString::fromUtf8(name));
    if (!w)
        ADD_FAILURE() << "no control " << name;
    return w;
}

// Shows the dialog modally and runs `act` while it is up. Returns true when `act` left it
// open (it is then hidden so that the test goes on).
inline bool WhileShown(vellum::LifecycleDialog& dlg, const std::function<void()>& act) {
    bool leftOpen = false;
    QTimer::singleShot(0, &dlg, [&] {
        act();
        QApplication::processEvents();
        leftOpen = dlg.isVisible();
        if (leftOpen)
            dlg.hide();
    });
    dlg.ShowModal();
    return leftOpen;
}

} // namespace dlgtest
