#include "platform/qt/QtFontService.h"

#include "platform/qt/FontDialog.h"

#include <QFontInfo>

namespace vellum::platform {

FontChoice QtFontService::ChooseFont(const FontChoice& preset) {
    // The face that stands in for the stored name (IPAMincho for "ＭＳ 明朝") is preselected.
    const QString face = QFontInfo(QFont(QString::fromStdString(preset.name))).family();
    FontDialog dialog(parent_);
    dialog.Preset(face, preset.size, preset.bold, preset.italic);
    if (dialog.exec() != QDialog::Accepted)
        return preset;
    FontChoice out;
    // The face left as it was still reads as the stored name.
    out.name = dialog.Face() == face ? preset.name : dialog.Face().toStdString();
    out.size = dialog.Size();
    out.bold = dialog.Bold();
    out.italic = dialog.Italic();
    return out;
}

} // namespace vellum::platform
