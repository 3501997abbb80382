#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"
#include "support/TestHome.h"

namespace vbtest {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// Other archivers look for the archive near the front of the file and take the .EXE as it is.
TEST(WindowsStubs, ReferenceToolsReadTheExeAsAnArchive) {
    Tree tree = SampleTree(false);
    fs::path dir = ProcessRoot() / "reference";
    WriteTree(dir / "src", tree);
    for (int level : {0, 1, 2}) {
        std::string archive = JlhaArchive(dir / "src", level, 5);
        for (const StubKind& kind : WindowsStubKinds()) {
            SCOPED_TRACE(std::string(kind.name) + " level " + std::to_string(level));
            fs::path exe = dir / (std::string(kind.name) + ".EXE");
            WriteBytes(exe, ImageBytes(kind.image()) + archive);

            // lhasa shows upper-case DOS names in lower case.
            std::string out;
            EXPECT_EQ(Shell("lhasa t " + Quote(exe.string()), &out), 0) << out;
            std::string lower = Lower(out);
            for (const auto& [name, bytes] : tree)
                EXPECT_NE(lower.find(Lower(name) + "\t- tested"), std::string::npos) << name << "\n"
                                                                                     << out;

            EXPECT_EQ(Shell("bsdtar -tf " + Quote(exe.string()), &out), 0) << out;
            for (const auto& [name, bytes] : tree)
                EXPECT_NE(out.find(name + "\n"), std::string::npos) << name << "\n" << out;
        }
    }
}

} // namespace
} // namespace vbtest
