#include "platform/qt/QtClipboardService.h"
#include "platform/qt/QtSaveFileService.h"
#include "runlog/LogExport.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace vellum;

namespace {

// Runs `act` on the save dialog once it is shown modally.
void WhenDialogShows(std::function<void(QFileDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dlg);
        }
    });
    timer->start();
}

struct SeenDialog {
    QStringList filters;
    QString selectedFilter;
    QString directory;
    QString typedName;
    QString suffix;
    bool native = true;
    bool confirms = true;
};

SeenDialog TypeAndAccept(QFileDialog* dlg, const QString& name) {
    SeenDialog seen;
    seen.filters = dlg->nameFilters();
    seen.selectedFilter = dlg->selectedNameFilter();
    seen.directory = dlg->directory().absolutePath();
    auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
    seen.typedName = edit ? edit->text() : QStringLiteral("<none>");
    seen.suffix = dlg->defaultSuffix();
    seen.native = !dlg->testOption(QFileDialog::DontUseNativeDialog);
    seen.confirms = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) {
        dlg->reject();
    } else {
        edit->setText(name);
        static_cast<QDialog*>(dlg)->accept();
    }
    return seen;
}

class LogCommandsTest : public testing::Test {
protected:
    vbtest::TestEnvironment env;
    vbtest::ScriptedMessages messages;
    platform::QtSaveFileService saveDialog;
    runlog::LogLineList lines = {"[ C:\\A.LZH ]", "全て終了しました"};
};

TEST_F(LogCommandsTest, SaveDialogSettingsAndTheDefaultSuffix) {
    SeenDialog seen;
    WhenDialogShows([&](QFileDialog* d) { seen = TypeAndAccept(d, "run"); });
    runlog::LogSaveCommand(lines, saveDialog, messages);

    EXPECT_EQ(seen.filters, (QStringList{"LogFile(*.LOG)", "全てのファイル(*.*)"}));
    EXPECT_EQ(seen.selectedFilter, "LogFile(*.LOG)");
    EXPECT_EQ(seen.directory, QString::fromStdString(fs::canonical(env.Drive('C')).string()));
    EXPECT_EQ(seen.typedName, "");
    EXPECT_EQ(seen.suffix, "LOG");
    EXPECT_FALSE(seen.native);
    EXPECT_FALSE(seen.confirms);
    EXPECT_TRUE(fs::exists(env.Drive('C') / "run.LOG"));
    EXPECT_TRUE(messages.asked.empty());
}

TEST_F(LogCommandsTest, TheFileNameIsEmptyAgainAndTheQuestionComesAfterTheDialog) {
    std::ofstream(env.Drive('C') / "OLD.LOG") << "old";
    SeenDialog second;
    bool dialogGoneWhenAsked = false;
    struct AskSpy : vbtest::ScriptedMessages {
        bool* gone;
        bool AskYesNo(const std::string& t) override {
            *gone = QApplication::activeModalWidget() == nullptr;
            return ScriptedMessages::AskYesNo(t);
        }
    } spy;
    spy.gone = &dialogGoneWhenAsked;
    spy.answers = {true};
    WhenDialogShows([&](QFileDialog* d) { TypeAndAccept(d, "first.LOG"); });
    runlog::LogSaveCommand(lines, saveDialog, spy);
    WhenDialogShows([&](QFileDialog* d) { second = TypeAndAccept(d, "OLD.LOG"); });
    runlog::LogSaveCommand(lines, saveDialog, spy);

    EXPECT_EQ(second.typedName, "");
    EXPECT_EQ(spy.asked.size(), 1u);
    EXPECT_TRUE(dialogGoneWhenAsked);
    EXPECT_EQ(fs::file_size(env.Drive('C') / "OLD.LOG"),
              std::string("[ C:\\A.LZH ]\r\n").size() + 16 + 2);
}

TEST_F(LogCommandsTest, CancelAndAnEmptyLogWriteNothing) {
    WhenDialogShows([&](QFileDialog* d) { TypeAndAccept(d, ""); });
    runlog::LogSaveCommand(lines, saveDialog, messages);
    WhenDialogShows([&](QFileDialog* d) { TypeAndAccept(d, "EMPTY.LOG"); });
    runlog::LogSaveCommand({}, saveDialog, messages);
    EXPECT_TRUE(fs::is_empty(env.Drive('C')));
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_TRUE(messages.shown.empty());
}

// The CP932 flavour is the log text byte for byte; the UTF-8 one, for Linux programs, ends
// its lines with LF.
TEST_F(LogCommandsTest, CopyPutsUtf8AndCp932TextOnTheClipboard) {
    platform::QtClipboardService clipboard;
    runlog::LogCopy(lines, clipboard);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text().toStdString(), "[ C:\\A.LZH ]\n全て終了しました\n");
    EXPECT_EQ(data->data("text/plain;charset=utf-8").toStdString(),
              "[ C:\\A.LZH ]\n全て終了しました\n");
    EXPECT_EQ(data->data("text/plain;charset=Shift_JIS").toStdString(),
              "[ C:\\A.LZH ]\r\n"
              "\x91\x53\x82\xC4\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\r\n");
}

TEST_F(LogCommandsTest, CopyOfAnEmptyLogEmptiesTheClipboard) {
    QGuiApplication::clipboard()->setText("earlier");
    platform::QtClipboardService clipboard;
    runlog::LogCopy({}, clipboard);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

} // namespace
