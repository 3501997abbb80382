#include "platform/qt/QtMessageService.h"

#include <QMessageBox>

namespace vellum::platform {
namespace {

QMessageBox::StandardButton Run(QWidget* parent, const std::string& text,
                                QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vellumbox"), QString::fromStdString(text),
                    buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtMessageService::Show(const std::string& text) {
    Run(parent_, text, QMessageBox::Ok);
}

bool QtMessageService::AskYesNo(const std::string& text) {
    return Run(parent_, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace vellum::platform
