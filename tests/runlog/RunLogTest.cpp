#include "runlog/RunLog.h"
#include "runlog/LogLines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using vellum::runlog::LogChange;
using vellum::runlog::RunLog;
namespace lines = vellum::runlog::lines;

TEST(RunLogTest, FirstLineAfterClearIsSelectedThenEachNewLast) {
    RunLog log;
    EXPECT_EQ(log.Selected(), -1);
    log.AddExec("a");
    EXPECT_EQ(log.Selected(), 0);
    log.AddExec("b");
    log.AddExec("c");
    EXPECT_EQ(log.Selected(), 2);
    EXPECT_EQ(std::vector<std::string>(log.Lines().begin(), log.Lines().end()),
              (std::vector<std::string>{"a", "b", "c"}));
    log.Clear();
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(log.Selected(), -1);
    log.AddExec("d");
    EXPECT_EQ(log.Selected(), 0);
    EXPECT_EQ(log.Lines().front(), "d");
}

TEST(RunLogTest, NewLineGoesBelowAMovedSelection) {
    RunLog log;
    for (const char* s : {"a", "b", "c"})
        log.AddExec(s);
    log.SetSelected(0);
    log.AddExec("d");
    EXPECT_EQ(log.Selected(), 1);
    EXPECT_EQ(log.Lines().back(), "d");
    log.SetSelected(7);
    EXPECT_EQ(log.Selected(), -1);
}

TEST(RunLogTest, BoundHoldsAt30002Lines) {
    RunLog log;
    for (int i = 0; i < 30002; ++i)
        log.AddExec(std::to_string(i));
    ASSERT_EQ(log.Count(), 30002u);
    ASSERT_EQ(log.Selected(), 30001);

    std::vector<LogChange> changes;
    log.SetOnChange([&](LogChange c) { changes.push_back(c); });
    log.AddExec("new");
    EXPECT_EQ(log.Count(), 30002u);
    EXPECT_EQ(log.Selected(), 30001);
    EXPECT_EQ(log.Lines().front(), "1");
    EXPECT_EQ(log.Lines().back(), "new");
    log.AddExec("newer");
    EXPECT_EQ(log.Count(), 30002u);
    EXPECT_EQ(log.Lines().front(), "2");
    EXPECT_EQ(log.Lines()[static_cast<std::size_t>(log.Selected())], "newer");
    EXPECT_EQ(changes, (std::vector<LogChange>{LogChange::Rotated, LogChange::Rotated}));
}

TEST(RunLogTest, ViewIsToldAfterEveryChangeWithTheLineInPlace) {
    RunLog log;
    std::vector<std::string> seen;
    log.SetOnChange([&](LogChange c) {
        std::string last = log.Count() ? log.Lines().back() : "";
        seen.push_back(std::to_string(static_cast<int>(c)) + ":" + last + ":" +
                       std::to_string(log.Selected()));
    });
    log.AddExec("a");
    log.AddExec("b");
    log.SetSelected(0);
    log.SetSelected(0);
    log.Clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"0:a:0", "0:b:1", "3:b:0", "2::-1"}));
}

TEST(LogLinesTest, CatalogueTexts) {
    struct Case {
        std::string got;
        std::string want;
    };
    const Case cases[] = {
        {lines::Header("C:\\ARC\\SUB\\DEEP\\FOO.LZH"), "[ C:\\ARC\\...\\DEEP\\FOO.LZH ]"},
        {lines::Header("FOO.LZH"), "[ FOO.LZH ]"},
        {lines::Skipped(12), "　スキップされたファイルが 12あります"},
        {lines::Skipped(3), "　スキップされたファイルが 3あります"},
        {lines::Skipped(32767), "　スキップされたファイルが 32767あります"},
        {std::string(lines::LzhCreating), "\xE3\x80\x80ＬＺＨ自己解凍作成中です"},
        {std::string(lines::Stopped), "中断しました"},
        {std::string(lines::AllFinished), "全て終了しました"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}
