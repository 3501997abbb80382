#include "LibFixture.h"
#include "LzhBuilder.h"
#include "SfxTestSupport.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace unlhatest;

namespace {

// A tmpfs of its own for one test, unmounted at the end. Needs root.
class Mount {
public:
    Mount(const std::string& options) : dir_(FreshDir("mnt")) {
        ok_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~Mount() {
        if (ok_)
            ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool Ok() const { return ok_; }
    const fs::path& Dir() const { return dir_; }
    bool Remount(unsigned long flags) {
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | flags, nullptr) == 0;
    }

private:
    fs::path dir_;
    bool ok_ = false;
};

const char* const kLine = "s -+ -jyo -x1  -y1 -gm1 -gu1 ";

} // namespace

TEST(OutputMedia, FullDiskGivesDiskFullAndLeavesNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    Mount m("size=256k");
    ASSERT_TRUE(m.Ok());
    std::string report;
    int16_t code = Library::Get().Run(
        kLine + Fixtures::Get().Find(1, '5').path.string() + " " + m.Dir().string() + "/", &report);
    EXPECT_EQ(code, static_cast<int16_t>(0x8005)) << report;
    EXPECT_TRUE(FilesIn(m.Dir()).empty());
}

TEST(OutputMedia, ReadOnlyFolderGivesNotWritable) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a read-only mount needs root (root ignores file modes)";
    if (!HaveStub(0))
        GTEST_SKIP() << "no DOS stub in this build";
    Mount m("size=16m");
    ASSERT_TRUE(m.Ok());
    ASSERT_TRUE(m.Remount(MS_RDONLY));
    int16_t code = Library::Get().Run(kLine + Fixtures::Get().Find(1, '5').path.string() + " " +
                                      m.Dir().string() + "/");
    EXPECT_EQ(code, static_cast<int16_t>(0x8006));
    EXPECT_TRUE(FilesIn(m.Dir()).empty());
}
