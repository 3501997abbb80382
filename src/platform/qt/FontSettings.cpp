#include "platform/qt/FontSettings.h"

#include <QFont>
#include <QWidget>

namespace vellum::platform {

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(QString::fromUtf8("ＭＳ 明朝"),
                               {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")});
}

void ApplyFont(QWidget* w, const std::string& name, int points, bool bold, bool italic) {
    if (!w)
        return;
    QFont f = w->font();
    f.setFamily(QString::fromStdString(name));
    if (points > 0)
        f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    w->setFont(f);
}

} // namespace vellum::platform
