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
    // The UTF-8 flavour is for Linux programs: LF line ends. The CP932 one keeps the text as is.
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(lf));
    data->setData(QStringLiteral("text/plain;charset=utf-8"),
                  QByteArray(lf.data(), static_cast<qsizetype>(lf.size())));
    std::string cp932 = Utf8ToCp932(text);
    data->setData(QString::fromLatin1(kCp932MimeType),
                  QByteArray(cp932.data(), static_cast<qsizetype>(cp932.size())));
    clipboard->setMimeData(data);
}

} // namespace vellum::platform
