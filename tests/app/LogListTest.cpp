#include "app/LogView.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using vellum::app::LogView;
using vellum::runlog::RunLog;

namespace {

// lstExec in a window of its own; what the window shows is compared with a full repaint.
class LogListTest : public ::testing::Test {
protected:
    void SetUp() override {
        top.resize(260, 140);
        view.setGeometry(10, 10, 240, 120);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        QCoreApplication::processEvents();
    }
    // The viewport's pixels in the window's buffer (null when there is none).
    QImage Shown() const {
        auto* buffer = dynamic_cast<QImage*>(top.backingStore()->paintDevice());
        if (!buffer)
            return {};
        QWidget* vp = view.viewport();
        return buffer->copy(QRect(vp->mapTo(&top, QPoint()), vp->size()))
            .convertToFormat(QImage::Format_RGB32);
    }
    // What the window shows against the viewport painted afresh.
    void ExpectShownAsPainted(const std::string& when) {
        const QImage fresh =
            view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(Shown() == fresh) << when;
    }
    // The scroll bars follow the lines at most ten times a second.
    static void SettleScrollBars() { QTest::qWait(250); }
    void ExpectNewestInView() const {
        const int rows = view.viewport()->height() / (view.fontMetrics().height() + 2);
        EXPECT_EQ(view.ListIndex(), view.ListCount() - 1);
        EXPECT_LE(view.TopIndex(), view.ListIndex());
        EXPECT_GT(view.TopIndex() + rows, view.ListIndex());
    }

    QWidget top;
    RunLog log;
    LogView view{log, &top};
};

} // namespace

TEST_F(LogListTest, EveryLineShowsAtOnceWithoutTheEventLoop) {
    const char* texts[] = {"[ C:\\ARC\\A.LZH ]", "　ＬＺＨ自己解凍作成中です",
                           "　自己解凍ファイルを作成終了しました"};
    for (int i = 0; i < 40; ++i) {
        log.AddExec(texts[i % 3] + std::string(i % 7 == 0 ? " a long line that runs past the "
                                                            "right edge of the list"
                                                          : ""));
        ExpectNewestInView();
        ExpectShownAsPainted("line " + std::to_string(i));
        if (i % 10 == 9) {
            QCoreApplication::processEvents(); // the scroll bar follows
            ExpectNewestInView();
            ExpectShownAsPainted("after events, line " + std::to_string(i));
        }
    }
}

TEST_F(LogListTest, SelectionMovesAndClearRepaintAtOnce) {
    for (int i = 0; i < 30; ++i)
        log.AddExec("line " + std::to_string(i));
    QCoreApplication::processEvents();
    const int rows = view.viewport()->height() / (view.fontMetrics().height() + 2);
    struct Step {
        int key;
        int selected;
    } steps[] = {{Qt::Key_Up, 28},
                 {Qt::Key_PageUp, 28 - rows},
                 {Qt::Key_Home, 0},
                 {Qt::Key_Down, 1},
                 {Qt::Key_End, 29}};
    view.setFocus();
    for (const Step& s : steps) {
        QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        EXPECT_EQ(view.ListIndex(), s.selected);
        EXPECT_LE(view.TopIndex(), view.ListIndex());
        ExpectShownAsPainted("key " + std::to_string(s.key));
    }
    log.Clear();
    EXPECT_EQ(view.ListIndex(), -1);
    EXPECT_EQ(view.TopIndex(), 0);
    ExpectShownAsPainted("clear");
    log.AddExec("first");
    ExpectNewestInView();
    ExpectShownAsPainted("first after clear");
}

// Rows painted before are copied from pictures: after each change of look (the panel disabled
// for a run, a new palette, font or width) the log shows what a log painting them for the
// first time shows.
TEST_F(LogListTest, RepeatedRowsFollowEachChangeOfLook) {
    const char* texts[] = {"　ＬＺＨ自己解凍作成中です", "　自己解凍ファイルを作成終了しました"};
    QPalette red = view.palette();
    red.setColor(QPalette::Highlight, Qt::red);
    QFont big = view.font();
    big.setPointSize(big.pointSize() + 3);
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {{"disabled", [&] { top.setEnabled(false); }},
                   {"enabled", [&] { top.setEnabled(true); }},
                   {"palette", [&] { view.setPalette(red); }},
                   {"font", [&] { view.setFont(big); }},
                   {"narrower", [&] { view.resize(180, 120); }}};
    auto addLines = [&] {
        for (int i = 0; i < 4; ++i)
            log.AddExec(texts[i % 2]);
    };
    addLines();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        QCoreApplication::processEvents();
        addLines();
        RunLog copy;
        LogView twin(copy);
        twin.setEnabled(view.isEnabled());
        twin.setPalette(view.palette());
        twin.setFont(view.font());
        twin.resize(view.size());
        twin.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&twin));
        for (const std::string& line : log.Lines())
            copy.AddExec(line);
        SettleScrollBars();
        ASSERT_EQ(twin.viewport()->size(), view.viewport()->size());
        ASSERT_EQ(twin.TopIndex(), view.TopIndex());
        const QImage fresh =
            twin.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(Shown() == fresh) << c.what;
    }
}

// More lines than the list can show bring up its scroll bar, which follows the newest line
// (within a tenth of a second); after a clear it goes again.
TEST_F(LogListTest, ScrollBarShowsWhenTheLinesOverflow) {
    const int rows = view.viewport()->height() / (view.fontMetrics().height() + 2);
    QScrollBar* bar = view.verticalScrollBar();
    for (int i = 0; i < rows; ++i)
        log.AddExec("line " + std::to_string(i));
    SettleScrollBars();
    EXPECT_FALSE(bar->isVisible());
    for (int more : {1, 5, 20}) {
        for (int i = 0; i < more; ++i)
            log.AddExec("more " + std::to_string(i));
        SettleScrollBars();
        SCOPED_TRACE(more);
        ExpectNewestInView();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->value(), view.TopIndex());
        EXPECT_EQ(bar->maximum(), view.TopIndex());
        ExpectShownAsPainted("more " + std::to_string(more));
    }
    log.Clear();
    SettleScrollBars();
    EXPECT_FALSE(bar->isVisible());
}
