#include "platform/qt/QtClipboardService.h"

#include "dosworld/Cp932.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vellum::platform {

void QtClipboardService::Clear() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

void QtClipboardService::SetText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    std::string cp932 = Utf8ToCp932(text);
    data->setData(QString::fromLatin1(kCp932MimeType),
                  QByteArray(cp932.data(), static_cast<qsizetype>(cp932.size())));
    clipboard->setMimeData(data);
}

} // namespace vellum::platform
