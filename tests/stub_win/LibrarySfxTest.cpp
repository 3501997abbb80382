// Self-extractors made by UNLHA.DLL's "s" command with the program's default switches.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

using UnlhaCall = short (*)(const char*, char*, short);

TEST(WindowsStubs, SelfExtractorsFromTheLibraryExtract) {
    const char* build = std::getenv("VB_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    fs::path dll = fs::path(build) / "lib" / "vellumbox" / "UNLHA.DLL";
    void* library = dlopen(dll.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto unlha = reinterpret_cast<UnlhaCall>(dlsym(library, "Unlha"));
    ASSERT_NE(unlha, nullptr);

    const std::pair<const char*, const char*> switches[] = {
        {"Win16", "s -+ -jw2 -jyo -x1  -y1 -gm1 -gu1"},
        {"Win32", "s -+ -gw2 -jyo -x1  -y1 -gm1 -gu1"},
    };
    for (const StubKind& kind : WindowsStubKinds()) {
        SCOPED_TRACE(kind.name);
        const char* line = nullptr;
        for (const auto& [name, text] : switches)
            if (std::string(name) == kind.name)
                line = text;
        ASSERT_NE(line, nullptr);
        Tree tree = SampleTree(kind.win32);
        fs::path dir = NewFolder(std::string("library-") + kind.name);
        WriteTree(dir / "src", tree);
        WriteBytes(dir / "DATA.LZH", JlhaArchive(dir / "src", 2, 6));
        fs::path out = dir / "out";
        fs::create_directories(out);
        std::string command =
            std::string(line) + " " + (dir / "DATA.LZH").string() + " " + out.string() + "/";
        char report[256] = {};
        ASSERT_EQ(unlha(command.c_str(), report, sizeof report), 0) << report;
        std::string sfx = ReadBytes(out / "DATA.EXE");
        std::string stub = ImageBytes(kind.image());
        ASSERT_EQ(sfx.substr(0, stub.size()), stub);

        fs::path run = dir / "run";
        WriteBytes(run / "SFX.EXE", sfx);
        EXPECT_EQ(WineSession::Get().Run(run / "SFX.EXE", {"/S"}, run), 0);
        EXPECT_EQ(ReadTree(run, {"SFX.EXE"}), tree);
    }
    dlclose(library);
}

} // namespace
} // namespace vbtest
