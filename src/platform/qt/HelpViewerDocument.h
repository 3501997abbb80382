#pragma once

#include <QString>
#include <QStringList>

namespace vellum::platform {

// A help file in memory: an HTML page cut into topics. A topic starts at a marker
// <!--topic ID--> and runs to the next marker or to </body>. The contents topic is "contents";
// the others carry their help context number as ID. A page without markers is one contents topic.
class HelpViewerDocument {
public:
    bool Load(const QString& file);

    const QString& Title() const { return title_; }
    QStringList Ids() const { return ids_; }
    bool Has(const QString& id) const { return ids_.contains(id); }
    // The topic as a page of its own (the file's <head> kept); empty when there is no such topic.
    QString TopicHtml(const QString& id) const;
    // "contents" when present, else the first topic.
    QString ContentsId() const;

private:
    QString head_;
    QString title_;
    QStringList ids_;
    QStringList bodies_;
};

} // namespace vellum::platform
