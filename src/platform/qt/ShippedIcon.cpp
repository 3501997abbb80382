#include "platform/qt/ShippedIcon.h"

#include <QFile>
#include <QHash>

namespace vellum::platform {

QIcon ShippedIcon(const QString& name) {
    static QHash<QString, QIcon> loaded;
    auto it = loaded.find(name);
    if (it != loaded.end())
        return *it;
    QIcon icon;
    for (int size : {16, 32}) {
        const QString file = QStringLiteral(":/icons/widgets/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return loaded.insert(name, icon).value();
}

} // namespace vellum::platform
