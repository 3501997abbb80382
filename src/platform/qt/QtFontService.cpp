#include "platform/qt/QtFontService.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <algorithm>
#include <cmath>

namespace vellum::platform {
namespace {

// The dialog's size list (the list of whole numbers) and size box, held to the sizes kept.
// The dialog fills the list again for every face, so this runs after each change.
void OfferKeptSizesOnly(QFontDialog& dialog, int points) {
    QStringList kept;
    for (int s = QtFontService::kMinSize; s <= QtFontService::kMaxSize; ++s)
        kept << QString::number(s);
    for (QListView* list : dialog.findChildren<QListView*>()) {
        auto* model = qobject_cast<QStringListModel*>(list->model());
        if (!model || model->stringList() == kept)
            continue;
        const QStringList rows = model->stringList();
        bool numbers = !rows.isEmpty();
        for (const QString& row : rows)
            numbers = numbers && (row.toInt(&numbers), numbers);
        if (!numbers)
            continue;
        model->setStringList(kept);
        list->setCurrentIndex(model->index(points - QtFontService::kMinSize));
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (qobject_cast<const QIntValidator*>(edit->validator()))
            edit->setValidator(
                new QIntValidator(QtFontService::kMinSize, QtFontService::kMaxSize, edit));
}

} // namespace

FontChoice QtFontService::ChooseFont(const FontChoice& preset) {
    // The face that stands in for the stored name (IPAMincho for "ＭＳ 明朝") is preselected.
    const QString face = QFontInfo(QFont(QString::fromStdString(preset.name))).family();
    QFont initial(face);
    initial.setPointSize(std::clamp(preset.size, kMinSize, kMaxSize));
    initial.setBold(preset.bold);
    initial.setItalic(preset.italic);

    QFontDialog dialog(initial, parent_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::ScalableFonts);
    dialog.setWindowTitle(QStringLiteral("Vellumbox"));
    dialog.setCurrentFont(initial);
    // Underline, strike-out and colour are not offered.
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        box->hide();
    auto limit = [&dialog](const QFont& f) {
        OfferKeptSizesOnly(dialog, std::clamp(f.pointSize(), kMinSize, kMaxSize));
    };
    limit(initial);
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, limit);
    if (dialog.exec() != QDialog::Accepted)
        return preset;
    QFont f = dialog.selectedFont();
    FontChoice out;
    // The face left as it was still reads as the stored name.
    out.name = f.family() == face ? preset.name : f.family().toStdString();
    out.size = std::clamp(static_cast<int>(std::lround(f.pointSizeF())), kMinSize, kMaxSize);
    out.bold = f.bold();
    out.italic = f.italic();
    return out;
}

} // namespace vellum::platform
