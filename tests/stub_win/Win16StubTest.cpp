#include <gtest/gtest.h>

#include "StubFixtures.h"
#include "StubKinds.h"
#include "WineSession.h"

namespace vbtest {
namespace {

#ifdef VB_HAVE_WIN16_STUB

unsigned Word(const std::string& image, size_t at) {
    return unsigned(static_cast<unsigned char>(image[at])) |
           unsigned(static_cast<unsigned char>(image[at + 1])) << 8;
}

// A real NE program: a DOS stub, the NE header for Windows, two segments (code and the
// automatic data), and imports from KERNEL and USER only.
TEST(Win16Stub, IsAGenuineNeProgram) {
    std::string image = ImageBytes(unlha::stubs::Win16Stub());
    ASSERT_LT(image.size(), 65536u);
    ASSERT_EQ(image.substr(0, 2), "MZ");
    EXPECT_NE(image.find("requires Microsoft Windows"), std::string::npos);
    size_t ne = Word(image, 0x3C);
    ASSERT_EQ(image.substr(ne, 2), "NE");
    EXPECT_EQ(static_cast<unsigned char>(image[ne + 0x36]), 2u); // Windows
    EXPECT_EQ(Word(image, ne + 0x1C), 2u);                       // segments
    EXPECT_EQ(Word(image, ne + 0x0E), 2u);                       // automatic data segment
    EXPECT_EQ(Word(image, ne + 0x16), 1u);                       // CS: the code segment
    size_t segments = ne + Word(image, ne + 0x22);
    EXPECT_EQ(Word(image, segments + 4) & 1u, 0u);  // code
    EXPECT_EQ(Word(image, segments + 12) & 1u, 1u); // data
    size_t names = ne + Word(image, ne + 0x2A);
    size_t refs = ne + Word(image, ne + 0x28);
    std::vector<std::string> modules;
    for (unsigned i = 0; i < Word(image, ne + 0x1E); ++i) {
        size_t at = names + Word(image, refs + 2 * i);
        modules.push_back(image.substr(at + 1, static_cast<unsigned char>(image[at])));
    }
    EXPECT_EQ(modules, (std::vector<std::string>{"KERNEL", "USER"}));
    EXPECT_EQ(image.find(std::string("PE\0\0", 4)), std::string::npos);
}

// Started under DOS, the program says that it needs Windows and fails.
TEST(Win16Stub, TellsDosThatItNeedsWindows) {
    std::filesystem::path dir = NewFolder("dos");
    WriteBytes(dir / "SFX.EXE", ImageBytes(unlha::stubs::Win16Stub()));
    WriteBytes(dir / "X.CONF", "[mixer]\nnosound=true\n[cpu]\ncycles=max\n");
    std::string log;
    ASSERT_EQ(Shell("cd " + Quote(dir.string()) +
                        " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf "
                        "X.CONF -c " +
                        Quote("mount c " + dir.string()) +
                        " -c c: -c 'SFX.EXE > LOG.TXT' -c 'IF ERRORLEVEL 1 ECHO failed > RC.TXT'"
                        " -c exit",
                    &log),
              0)
        << log;
    EXPECT_EQ(ReadBytes(dir / "LOG.TXT"), "This program requires Microsoft Windows.\r\n");
    EXPECT_EQ(ReadBytes(dir / "RC.TXT").substr(0, 6), "failed");
}

#endif

} // namespace
} // namespace vbtest
