#include "platform/qt/HelpViewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace vellum::platform {

HelpViewer::HelpViewer(QWidget* parent) : QMainWindow(parent) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Vellumbox ヘルプ"));
    resize(620, 520);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setOpenLinks(false);
    setCentralWidget(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);

    auto* bar = addToolBar(QStringLiteral("Help"));
    bar->setMovable(false);
    auto* contents = bar->addAction(QStringLiteral("目次 (Contents)"));
    contents->setObjectName(QStringLiteral("HelpContents"));
    connect(contents, &QAction::triggered, this, &HelpViewer::ShowContents);
    back_ = bar->addAction(QStringLiteral("戻る (Back)"));
    back_->setObjectName(QStringLiteral("HelpBack"));
    back_->setShortcut(QKeySequence::Back);
    back_->setEnabled(false);
    connect(back_, &QAction::triggered, this, &HelpViewer::Back);
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

bool HelpViewer::Open(const QString& file) {
    HelpViewerDocument doc;
    if (!doc.Load(file))
        return false;
    if (file != file_) {
        history_.clear();
        back_->setEnabled(false);
        topic_.clear();
    }
    doc_ = std::move(doc);
    file_ = file;
    if (!doc_.Title().isEmpty())
        setWindowTitle(doc_.Title());
    return true;
}

bool HelpViewer::ShowTopic(const QString& id) {
    if (!doc_.Has(id))
        return false;
    if (!topic_.isEmpty() && topic_ != id) {
        history_ << topic_;
        back_->setEnabled(true);
    }
    Display(id);
    return true;
}

void HelpViewer::ShowContents() {
    ShowTopic(doc_.ContentsId());
}

void HelpViewer::Back() {
    if (history_.isEmpty())
        return;
    Display(history_.takeLast());
    back_->setEnabled(!history_.isEmpty());
}

void HelpViewer::Display(const QString& id) {
    topic_ = id;
    browser_->setHtml(doc_.TopicHtml(id));
}

void HelpViewer::FollowLink(const QUrl& url) {
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
        return;
    }
    const QString id = url.fragment();
    if (!ShowTopic(id))
        browser_->scrollToAnchor(id);
}

} // namespace vellum::platform
