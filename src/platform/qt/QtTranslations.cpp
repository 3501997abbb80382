#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vellum::platform {

QTranslator* InstallQtTranslations(QObject* owner) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(owner);
    // qt_ja gathers the module catalogues; qtbase_ja alone holds the widgets' texts.
    for (const char* name : {"qt_ja", "qtbase_ja"}) {
        if (translator->load(QString::fromLatin1(name), folder) &&
            QCoreApplication::installTranslator(translator))
            return translator;
    }
    delete translator;
    return nullptr;
}

} // namespace vellum::platform
