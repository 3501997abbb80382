#include "platform/qt/HelpViewerDocument.h"

#include <QFile>
#include <QRegularExpression>

namespace vellum::platform {
namespace {

QString Between(const QString& text, const QString& open, const QString& close) {
    int start = text.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    start = text.indexOf(u'>', start);
    int end = text.indexOf(close, start, Qt::CaseInsensitive);
    if (start < 0 || end < 0)
        return {};
    return text.mid(start + 1, end - start - 1);
}

} // namespace

bool HelpViewerDocument::Load(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(f.readAll());
    head_ = Between(text, QStringLiteral("<head"), QStringLiteral("</head>"));
    title_ = Between(head_, QStringLiteral("<title"), QStringLiteral("</title>")).trimmed();
    QString body = Between(text, QStringLiteral("<body"), QStringLiteral("</body>"));
    if (body.isEmpty())
        body = text;

    ids_.clear();
    bodies_.clear();
    static const QRegularExpression marker(
        QStringLiteral("<!--\\s*topic\\s+([A-Za-z0-9_]+)\\s*-->"));
    auto it = marker.globalMatch(body);
    QString pendingId;
    qsizetype pendingStart = -1;
    while (it.hasNext()) {
        auto m = it.next();
        if (pendingStart >= 0) {
            ids_ << pendingId;
            bodies_ << body.mid(pendingStart, m.capturedStart() - pendingStart);
        }
        pendingId = m.captured(1);
        pendingStart = m.capturedEnd();
    }
    if (pendingStart >= 0) {
        ids_ << pendingId;
        bodies_ << body.mid(pendingStart);
    } else {
        ids_ << QStringLiteral("contents");
        bodies_ << body;
    }
    return true;
}

QString HelpViewerDocument::TopicHtml(const QString& id) const {
    const auto i = ids_.indexOf(id);
    if (i < 0)
        return {};
    return QStringLiteral("<html><head>") + head_ + QStringLiteral("</head><body>") + bodies_[i] +
           QStringLiteral("</body></html>");
}

QString HelpViewerDocument::ContentsId() const {
    if (Has(QStringLiteral("contents")) || ids_.isEmpty())
        return QStringLiteral("contents");
    return ids_.front();
}

} // namespace vellum::platform
