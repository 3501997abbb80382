#include "StubKinds.h"

#include "StubFixtures.h"
#include "WineSession.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace vbtest {

namespace fs = std::filesystem;

std::vector<StubKind> WindowsStubKinds() {
    std::vector<StubKind> kinds{{"Win32", &unlha::stubs::Win32Stub, true}};
#ifdef VB_HAVE_WIN16_STUB
    kinds.push_back({"Win16", &unlha::stubs::Win16Stub, false});
#endif
    return kinds;
}

fs::path NewFolder(const std::string& name) {
    fs::path p = ProcessRoot() / "cases" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::string JapaneseLocale() {
    static const std::string environment = [] {
        fs::path dir = NewFolder("locale");
        std::string log;
        const int rc =
            Shell("localedef -i ja_JP -f UTF-8 " + Quote((dir / "ja_JP.UTF-8").string()), &log);
        EXPECT_EQ(rc, 0) << log;
        return "LOCPATH=" + Quote(dir.string()) + " LC_ALL=ja_JP.UTF-8";
    }();
    return environment;
}

int ExtractInPlace(const StubKind& kind, const fs::path& folder, const std::string& archive,
                   const std::string& environment) {
    fs::path exe = folder / "SFX.EXE";
    WriteBytes(exe, ImageBytes(kind.image()) + archive);
    return WineSession::Get().Run(exe, {"/S"}, folder, {}, environment);
}

} // namespace vbtest
