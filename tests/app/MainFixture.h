#pragma once

#include "app/frmMain.h"
#include "platform/qt/ExtendedListBox.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The build tree: the program, the real library and the stubs.
inline std::filesystem::path BuildDir() {
    const char* dir = std::getenv("VB_BUILD_DIR");
    return (dir && *dir) ? std::filesystem::path(dir) : std::filesystem::path(VB_BUILD_TREE);
}

struct RecordingHelp : vellum::platform::HelpService {
    std::vector<std::pair<std::string, int>> calls; // context -1 for the contents
    void ShowContents(const std::string& f) override { calls.push_back({f, -1}); }
    void ShowContext(const std::string& f, int id) override { calls.push_back({f, id}); }
};

struct ScriptedFonts : vellum::platform::FontService {
    std::optional<vellum::platform::FontChoice> answer; // nothing: cancel
    vellum::platform::FontChoice ChooseFont(const vellum::platform::FontChoice& p) override {
        return answer ? *answer : p;
    }
};

struct RecordingClipboard : vellum::platform::ClipboardService {
    std::string text;
    void Clear() override { text.clear(); }
    void SetText(const std::string& t) override { text = t; }
};

struct ScriptedSave : vellum::platform::SaveFileService {
    std::optional<std::string> answer;
    std::optional<std::string> AskFileName(const vellum::platform::SaveFileRequest&) override {
        return answer;
    }
};

// One pass of the event loop, then the test's own step for that pass (if any).
struct ScriptedUi : vellum::platform::UiService {
    int waits = 0;
    int passes = 0;
    std::function<void(int pass)> onPass;
    void BeginWait() override { ++waits; }
    void EndWait() override { --waits; }
    void ProcessPendingEvents() override {
        QCoreApplication::processEvents();
        if (onPass)
            onPass(passes);
        ++passes;
    }
};

// A conversion step with scripted verdicts (converted when the script runs out); `during`
// runs inside the call, as a click during the library call would.
struct ScriptedConverter : vellum::sfx::EntryConverter {
    std::deque<std::int16_t> verdicts;
    std::vector<std::string> seen;
    std::function<void(int call)> during;
    std::int16_t Exe_Make(const std::string& archive, const std::string& outdir,
                          std::int16_t kind) override {
        seen.push_back(archive + "|" + outdir + "|" + std::to_string(kind));
        if (during)
            during(static_cast<int>(seen.size()) - 1);
        if (verdicts.empty())
            return 0;
        std::int16_t v = verdicts.front();
        verdicts.pop_front();
        return v;
    }
};

// A test world, the scripted services and a main window on them.
class MainFixture : public ::testing::Test {
protected:
    explicit MainFixture(std::map<char, std::string> drives = {{'C', "c"}, {'D', ""}, {'E', "e"}})
        : env(std::move(drives)) {}

    vellum::MainServices Services(bool scriptedConverter) {
        return {
            messages, help, fonts, clipboard, save, ui, scriptedConverter ? &converter : nullptr};
    }
    // Makes the window; Start() is left to the test.
    vellum::frmMain& Make(const std::string& commandLine = "", bool scriptedConverter = true) {
        window = std::make_unique<vellum::frmMain>(Services(scriptedConverter), commandLine);
        return *window;
    }
    vellum::frmMain& Started(const std::string& commandLine = "", bool scriptedConverter = true) {
        Make(commandLine, scriptedConverter);
        EXPECT_TRUE(window->Start());
        return *window;
    }
    template <typename T> T* Control(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    vellum::platform::ExtendedListBox* Queue() const {
        return Control<vellum::platform::ExtendedListBox>("ltbKaitouIn");
    }
    std::vector<std::string> QueueTexts() const { return Queue()->Items(); }
    // The settings file as key=value pairs.
    std::map<std::string, std::string> StoredKeys() const;
    void WriteSettings(const std::string& body) const;

    vbtest::TestEnvironment env;
    vbtest::ScriptedMessages messages;
    RecordingHelp help;
    ScriptedFonts fonts;
    RecordingClipboard clipboard;
    ScriptedSave save;
    ScriptedUi ui;
    ScriptedConverter converter;
    std::unique_ptr<vellum::frmMain> window;
};

} // namespace apptest
