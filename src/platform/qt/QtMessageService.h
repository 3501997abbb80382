#pragma once

#include "platform/MessageService.h"

class QWidget;

namespace vellum::platform {

// Modal message boxes titled "Vellumbox", without an icon.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Show(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;

private:
    QWidget* parent_;
};

} // namespace vellum::platform
