#pragma once

class QObject;
class QTranslator;

namespace vellum::platform {

// Loads Qt's own Japanese texts (the buttons of message boxes, the file dialog) from Qt's
// translations folder and installs them, whatever the locale: the program speaks Japanese
// everywhere. The translator belongs to `owner`; null when the translations are missing.
QTranslator* InstallQtTranslations(QObject* owner);

} // namespace vellum::platform
