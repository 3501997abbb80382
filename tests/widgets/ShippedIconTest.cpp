#include "platform/qt/ShippedIcon.h"
#include "platform/qt/FolderList.h"
#include "platform/qt/PictureButton.h"
#include "support/TestEnvironment.h"

#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vellum::platform;

namespace {

QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A desktop icon theme whose icons are all plain red squares.
struct RedTheme {
    explicit RedTheme(const std::filesystem::path& root) {
        const std::filesystem::path dir = root / "icons" / "red";
        std::filesystem::create_directories(dir / "16x16");
        std::ofstream(dir / "index.theme")
            << "[Icon Theme]\nName=red\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n";
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        for (const char* name : {"go-down", "folder", "folder-open"})
            red.save(QString::fromStdString((dir / "16x16" / name).string() + ".png"));
        paths = QIcon::themeSearchPaths();
        themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({QString::fromStdString((root / "icons").string())});
        QIcon::setThemeName(QStringLiteral("red"));
    }
    ~RedTheme() {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(themeName);
    }
    QStringList paths;
    QString themeName;
};

} // namespace

TEST(ShippedIconTest, EveryIconOfTheWindowIsShippedInTwoSizes) {
    for (const char* name : {"go-down", "go-bottom", "list-remove", "edit-clear", "go-up",
                             "go-next", "go-previous", "folder", "folder-open"}) {
        SCOPED_TRACE(name);
        const QIcon icon = ShippedIcon(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    }
    EXPECT_TRUE(ShippedIcon(QStringLiteral("no-such-icon")).isNull());
}

TEST(ShippedIconTest, ButtonsAndFoldersTakeTheShippedIconsOverTheDesktopTheme) {
    vbtest::TestEnvironment env({{'C', "c"}});
    env.MakeDir('C', "Arc/Sub");
    RedTheme theme(env.Root());
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("go-down")));

    PictureButton down(QStringLiteral("go-down"), QStyle::SP_ArrowDown);
    EXPECT_EQ(Picture(down.icon()), Picture(ShippedIcon(QStringLiteral("go-down"))));
    PictureButton other(QStringLiteral("no-such-icon"), QStyle::SP_ArrowDown);
    EXPECT_FALSE(other.icon().isNull());

    FolderList list;
    ASSERT_TRUE(list.SetPath("C:\\ARC"));
    ASSERT_EQ(list.count(), 3); // c:\, Arc, Sub
    EXPECT_EQ(Picture(list.item(1)->icon()), Picture(ShippedIcon(QStringLiteral("folder-open"))));
    EXPECT_EQ(Picture(list.item(2)->icon()), Picture(ShippedIcon(QStringLiteral("folder"))));
}
