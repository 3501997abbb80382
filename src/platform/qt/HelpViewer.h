#pragma once

#include "platform/qt/HelpViewerDocument.h"

#include <QMainWindow>
#include <QStringList>

class QTextBrowser;
class QAction;
class QUrl;

namespace vellum::platform {

// The help window: one topic of a help file at a time, with links between topics, a contents
// button and a back button.
class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Reads the file (again); false when it cannot be read, and nothing changes.
    bool Open(const QString& file);
    // Shows a topic of the open file; false when it has no such topic, and nothing changes.
    bool ShowTopic(const QString& id);
    void ShowContents();
    void Back();

    const QString& File() const { return file_; }
    const QString& Topic() const { return topic_; }
    const HelpViewerDocument& Document() const { return doc_; }
    QTextBrowser* Browser() const { return browser_; }

private:
    void Display(const QString& id);
    void FollowLink(const QUrl& url);

    HelpViewerDocument doc_;
    QString file_;
    QString topic_;
    QStringList history_;
    QTextBrowser* browser_;
    QAction* back_;
};

} // namespace vellum::platform
