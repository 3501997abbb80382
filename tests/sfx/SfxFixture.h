#pragma once

#include "runlog/RunLog.h"
#include "settings/AppSettings.h"
#include "settings/SettingsIo.h"
#include "sfx/ArchiverLibrary.h"
#include "sfx/Converter.h"
#include "sfx/DllCheck.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace sfxtest {

// A test world with default settings, a run log, scripted messages and, once InstallFake has
// run, one of the stand-in libraries in the system folder.
class SfxFixture : public ::testing::Test {
protected:
    SfxFixture() {
        vellum::SettingsStore store;
        vellum::LoadSettings(settings, store, "C:\\");
        env.MakeDir('C', "ARC");
        env.MakeDir('C', "OUT");
    }

    // Copies a stand-in library ("full", "idle-only", "no-running") to the system folder and
    // probes it.
    void InstallFake(const std::string& variant = "full") {
        library.Close(); // never overwrite a mapped library in place
        std::filesystem::remove(env.SystemDir() / "UNLHA.DLL");
        std::filesystem::copy_file(std::filesystem::path(VB_FAKES_DIR) / variant / "UNLHA.DLL",
                                   env.SystemDir() / "UNLHA.DLL");
        vellum::sfx::Dll_Check(settings, library);
    }

    // The fake's answers, one key=value per line.
    void Script(const std::string& text) {
        std::ofstream(env.SystemDir() / "fake-unlha.txt") << text;
    }

    // The calls the fake received, in order.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        std::ifstream in(env.SystemDir() / "fake-unlha.log");
        for (std::string line; std::getline(in, line);)
            calls.push_back(line);
        return calls;
    }
    void ForgetCalls() { std::filesystem::remove(env.SystemDir() / "fake-unlha.log"); }

    std::vector<std::string> Lines() const { return {log.Lines().begin(), log.Lines().end()}; }

    vbtest::TestEnvironment env;
    vellum::AppSettings settings;
    vellum::sfx::ArchiverLibrary library;
    vellum::runlog::RunLog log;
    vbtest::ScriptedMessages messages;
    vellum::sfx::Converter converter{settings, library, log, messages};
};

} // namespace sfxtest
