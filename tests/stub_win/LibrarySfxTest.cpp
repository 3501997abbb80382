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

unsigned Word(const std::string& image, size_t at) {
    return unsigned(static_cast<unsigned char>(image[at])) |
           unsigned(static_cast<unsigned char>(image[at + 1])) << 8;
}

// Where the resident-name table of an NE program starts, and its first entry: the module name.
size_t ResidentNames(const std::string& image) {
    size_t ne = Word(image, 0x3C);
    return ne + Word(image, ne + 0x26);
}

std::string ModuleName(const std::string& image) {
    size_t at = ResidentNames(image);
    return image.substr(at + 1, static_cast<unsigned char>(image[at]));
}

// The library's UNLHA.DLL, loaded from the build tree.
struct Library {
    Library() {
        const char* build = std::getenv("VB_BUILD_DIR");
        EXPECT_NE(build, nullptr);
        fs::path dll = fs::path(build ? build : ".") / "lib" / "vellumbox" / "UNLHA.DLL";
        handle = dlopen(dll.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        if (handle)
            unlha = reinterpret_cast<UnlhaCall>(dlsym(handle, "Unlha"));
    }
    ~Library() {
        if (handle)
            dlclose(handle);
    }
    void* handle = nullptr;
    UnlhaCall unlha = nullptr;
};

TEST(WindowsStubs, SelfExtractorsFromTheLibraryExtract) {
    Library library;
    auto unlha = library.unlha;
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
        if (!kind.win32) {
            // The 16-bit stub carries the program's own module name.
            ASSERT_EQ(ModuleName(sfx), "DATA");
            stub.replace(ResidentNames(stub), 12, sfx.substr(ResidentNames(sfx), 12));
        }
        ASSERT_EQ(sfx.substr(0, stub.size()), stub);

        fs::path run = dir / "run";
        WriteBytes(run / "SFX.EXE", sfx);
        EXPECT_EQ(WineSession::Get().Run(run / "SFX.EXE", {"/S"}, run), 0);
        EXPECT_EQ(ReadTree(run, {"SFX.EXE"}), tree);
    }
}

#ifdef VB_HAVE_WIN16_STUB
// Windows 3.x takes a program whose module name is already running for another instance of
// it: each 16-bit self-extractor is named after its file.
TEST(Win16Stub, EachSelfExtractorHasItsOwnModuleName) {
    Library library;
    ASSERT_NE(library.unlha, nullptr);
    EXPECT_EQ(ModuleName(ImageBytes(unlha::stubs::Win16Stub())), "VBSFX16");
    fs::path dir = NewFolder("module names");
    WriteTree(dir / "src", {{"A.TXT", "a\r\n"}});
    const std::string archive = JlhaArchive(dir / "src", 1, 5);
    const std::pair<const char*, const char*> cases[] = {
        {"alpha.lzh", "ALPHA"},
        {"Setup-Disk 2.lzh", "SETUP_DI"},
        {"表示 v1.lzh", "___V1"},
        {"X.LZH", "X"},
    };
    fs::path out = dir / "out";
    fs::create_directories(out);
    for (const auto& [file, module] : cases) {
        SCOPED_TRACE(file);
        WriteBytes(dir / file, archive);
        std::string command = "s -+ -jw2 -jyo -x1  -y1 -gm1 -gu1 \"" + (dir / file).string() +
                              "\" \"" + out.string() + "/\"";
        char report[256] = {};
        ASSERT_EQ(library.unlha(command.c_str(), report, sizeof report), 0) << report;
        std::string name = file;
        name = name.substr(0, name.rfind('.')) + ".EXE";
        EXPECT_EQ(ModuleName(ReadBytes(out / name)), module);
    }
    // A renamed one still runs.
    fs::path run = dir / "run";
    WriteBytes(run / "SFX.EXE", ReadBytes(out / "Setup-Disk 2.EXE"));
    WineSession::Get().Run(run / "SFX.EXE", {"/S"}, run);
    EXPECT_EQ(ReadTree(run, {"SFX.EXE"}), (Tree{{"A.TXT", "a\r\n"}}));
}
#endif

} // namespace
} // namespace vbtest
