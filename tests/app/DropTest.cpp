#include "MainFixture.h"

#include "platform/qt/FolderList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

using namespace vellum;
namespace fs = std::filesystem;

namespace {

class DropTest : public apptest::MainFixture {
protected:
    // Drags the files over the window and drops them; true when the window took the drag.
    bool Drop(const std::vector<fs::path>& files) {
        // As a file manager offers them: a URI list with every path byte percent-encoded.
        QByteArray list;
        for (const fs::path& f : files)
            list += "file://" + QByteArray(f.string().c_str()).toPercentEncoding("/") + "\r\n";
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), list);
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        return drop.isAccepted();
    }
    // The file list offers *.LZH, as with the library in place.
    frmMain& StartedWithLzh(const std::string& commandLine = "") {
        frmMain& w = Started(commandLine);
        w.Settings().LzhProfile.Available = true;
        w.Pattern_Make();
        return w;
    }
};

} // namespace

// Files dropped from a file manager: the checks of the add buttons, nothing during a run.
TEST_F(DropTest, DroppedFilesJoinTheQueue) {
    const fs::path a = env.WriteFile('C', "arc/data1.lzh");
    const fs::path b = env.WriteFile('E', "My Files/Two.LZH");
    const fs::path sjis = env.WriteFile('C', "arc/\x93\xfa\x96\x7b.lzh");
    const fs::path text = env.WriteFile('C', "arc/README.TXT");
    const fs::path nowhere = env.Root() / "OUTSIDE.LZH";
    std::filesystem::copy_file(a, nowhere);
    const fs::path pipe = env.Drive('C') / "arc" / "PIPE.LZH";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    frmMain& w = StartedWithLzh("C:\\ARC\\DATA1.LZH");
    EXPECT_TRUE(
        Drop({a, b, sjis, text, nowhere, env.Drive('C') / "arc", env.Root() / "gone.lzh", pipe}));
    EXPECT_EQ(QueueTexts(), (std::vector<std::string>{"C:\\ARC\\DATA1.LZH", "E:\\MY FILES\\TWO.LZH",
                                                      "C:\\ARC\\日本.LZH"}));
    EXPECT_TRUE(Control<QWidget>("btnVellum0")->isEnabled());
    EXPECT_TRUE(messages.shown.empty());

    // No drop during a run.
    converter.during = [&](int) { EXPECT_FALSE(Drop({b})); };
    w.btnVellum_Click(0);
    EXPECT_EQ(converter.seen.size(), 3u);
}

TEST_F(DropTest, TheLimitHoldsForDropsToo) {
    const fs::path a = env.WriteFile('C', "a.lzh");
    const fs::path b = env.WriteFile('C', "b.lzh");
    StartedWithLzh();
    for (int i = 0; i < 999; ++i)
        Queue()->AddItem("C:\\OLD\\F" + std::to_string(i) + ".LZH");
    EXPECT_TRUE(Drop({a, b}));
    EXPECT_EQ(Queue()->ListCount(), 1000);
    EXPECT_EQ(QueueTexts().back(), "C:\\A.LZH");
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"連続で実行できるファイル数は最大１０００までです。"}));
}

// `vellumbox "$HOME/arc/DATA1.LZH"`: the native path is queued as its DOS path.
TEST_F(DropTest, NativePathOnTheCommandLine) {
    const fs::path a = env.WriteFile('C', "arc/DATA1.LZH");
    const fs::path b = env.WriteFile('E', "with blank/b.lzh");
    window = std::make_unique<frmMain>(
        Services(true), std::vector<std::string>{a.string(), b.string(), "C:\\ARC\\data1.lzh"});
    ASSERT_TRUE(window->Start());
    EXPECT_EQ(QueueTexts(), (std::vector<std::string>{"C:\\arc\\DATA1.LZH", "E:\\with blank\\b.lzh",
                                                      "C:\\ARC\\data1.lzh"}));
    EXPECT_TRUE(Control<QWidget>("btnVellum1")->isEnabled());
}
