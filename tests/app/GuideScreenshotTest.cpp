// The user guide's picture of the main window against a fresh one made the same way
// (scripts/screenshots.sh), so that the two cannot drift apart unseen.
#include "support/Shell.h"
#include "support/TestHome.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The share of pixels whose colour differs by more than `tolerance` in any channel.
double DifferentShare(const QImage& a, const QImage& b, int tolerance) {
    long different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance ||
                std::abs(p.green() - q.green()) > tolerance ||
                std::abs(p.blue() - q.blue()) > tolerance)
                ++different;
        }
    return static_cast<double>(different) / (static_cast<double>(a.width()) * a.height());
}

} // namespace

TEST(GuideScreenshotTest, MainWindowPictureIsCurrent) {
    const fs::path source = std::getenv("VB_SOURCE_DIR");
    const fs::path out = vbtest::NewDir("guide", "shots");
    const auto r = vbtest::RunShell(
        vbtest::ShellQuote((source / "scripts" / "screenshots.sh").string()) + " " +
        vbtest::ShellQuote(VB_BUILD_TREE) + " " + vbtest::ShellQuote(out.string()) + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    const QImage guide(QString::fromStdString((source / "docs/screenshots/frmMain.png").string()));
    const QImage fresh(QString::fromStdString((out / "frmMain.png").string()));
    ASSERT_FALSE(guide.isNull());
    ASSERT_FALSE(fresh.isNull());
    ASSERT_EQ(guide.size(), fresh.size()) << "make the pictures again: scripts/screenshots.sh";
    const double share = DifferentShare(guide.convertToFormat(QImage::Format_RGB32),
                                        fresh.convertToFormat(QImage::Format_RGB32), 32);
    EXPECT_LT(share, 0.005) << "make the pictures again: scripts/screenshots.sh";
    RecordProperty("different_per_mille", static_cast<int>(share * 1000));
}
