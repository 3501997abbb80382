#include "platform/qt/HelpViewerDocument.h"
#include "platform/qt/QtHelpService.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <gtest/gtest.h>

using vellum::platform::HelpViewerDocument;

namespace {

// The build tree's help file, found the way the program finds it.
QString BuiltHelpFile() {
    unsetenv("VELLUM_HELP_DIR");
    return QString::fromStdString(vellum::platform::QtHelpService::FindHelpFile("VELLUM.HLP"));
}

} // namespace

// The help file of the build tree has the contents and a topic for every context number the
// program uses, each with some text of its own.
TEST(BuiltHelpFile, HasATopicForEveryContextNumber) {
    HelpViewerDocument doc;
    ASSERT_TRUE(doc.Load(BuiltHelpFile())) << BuiltHelpFile().toStdString();
    EXPECT_FALSE(doc.Title().isEmpty());
    for (const char* id :
         {"contents", "5000", "6000", "7000", "8000", "9000", "10000", "11000", "12000", "13000"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(doc.Has(QString::fromLatin1(id)));
        EXPECT_GT(doc.TopicHtml(QString::fromLatin1(id)).size(), 300);
    }
}

// Every link inside the file leads to one of its topics or to an anchor it holds.
TEST(BuiltHelpFile, LinksLeadToTopics) {
    QFile f(BuiltHelpFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    HelpViewerDocument doc;
    ASSERT_TRUE(doc.Load(BuiltHelpFile()));
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QString id = it.next().captured(1);
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(doc.Has(id) || text.contains(QStringLiteral("name=\"%1\"").arg(id)));
    }
}
