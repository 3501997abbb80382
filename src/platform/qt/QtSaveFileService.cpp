#include "platform/qt/QtSaveFileService.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace vellum::platform {
namespace {

// Qt takes a filter's patterns from its last "(...)"; a caption that already shows them is
// used as it is.
QString FilterText(const std::pair<std::string, std::string>& filter) {
    QString caption = QString::fromStdString(filter.first);
    QString pattern = QString::fromStdString(filter.second);
    if (caption.endsWith(QLatin1Char(')')) && caption.contains(pattern))
        return caption;
    return caption + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

} // namespace

std::optional<std::string> QtSaveFileService::AskFileName(const SaveFileRequest& request) {
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const auto& filter : request.filters)
        filters << FilterText(filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    if (!request.initialFolder.empty())
        dialog.setDirectory(QFile::decodeName(request.initialFolder.c_str()));
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return QFile::encodeName(files.first()).toStdString();
}

} // namespace vellum::platform
