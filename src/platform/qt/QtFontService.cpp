#include "platform/qt/QtFontService.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>

#include <algorithm>
#include <cmath>

namespace vellum::platform {

FontChoice QtFontService::ChooseFont(const FontChoice& preset) {
    QFont initial(QString::fromStdString(preset.name));
    initial.setPointSize(std::clamp(preset.size, kMinSize, kMaxSize));
    initial.setBold(preset.bold);
    initial.setItalic(preset.italic);

    QFontDialog dialog(initial, parent_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::ScalableFonts);
    dialog.setWindowTitle(QStringLiteral("Vellumbox"));
    // Underline, strike-out and colour are not offered.
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        box->hide();
    if (dialog.exec() != QDialog::Accepted)
        return preset;
    QFont f = dialog.selectedFont();
    FontChoice out;
    out.name = f.family().toStdString();
    out.size = std::clamp(static_cast<int>(std::lround(f.pointSizeF())), kMinSize, kMaxSize);
    out.bold = f.bold();
    out.italic = f.italic();
    // The face the user kept still reads as the preset's name (a substituted face).
    if (QFont(QString::fromStdString(preset.name)).family() == f.family() ||
        QFontInfo(QFont(QString::fromStdString(preset.name))).family() == f.family())
        out.name = preset.name;
    return out;
}

} // namespace vellum::platform
