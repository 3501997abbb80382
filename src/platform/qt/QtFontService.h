#pragma once

#include "platform/FontService.h"

class QWidget;

namespace vellum::platform {

// The font dialog (FontDialog): scalable fonts only, four styles for every face, no effects,
// the size held to 8 to 10 points.
class QtFontService : public FontService {
public:
    explicit QtFontService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    FontChoice ChooseFont(const FontChoice& preset) override;

    static constexpr int kMinSize = 8; // as FontDialog's
    static constexpr int kMaxSize = 10;

private:
    QWidget* parent_;
};

} // namespace vellum::platform
