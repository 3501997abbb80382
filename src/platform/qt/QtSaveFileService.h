#pragma once

#include "platform/SaveFileService.h"

class QWidget;

namespace vellum::platform {

// The save-file dialog: Qt's own QFileDialog (never the platform's), opened fresh for every
// request with an empty file name and the first filter selected; it never asks about
// overwriting.
class QtSaveFileService : public SaveFileService {
public:
    explicit QtSaveFileService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> AskFileName(const SaveFileRequest& request) override;

private:
    QWidget* parent_;
};

} // namespace vellum::platform
