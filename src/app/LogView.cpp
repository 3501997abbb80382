#include "app/LogView.h"

namespace vellum::app {

LogView::LogView(runlog::RunLog& log, QWidget* parent) : QListWidget(parent), log_(log) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    for (const std::string& line : log_.Lines())
        addItem(QString::fromStdString(line));
    ShowSelected();
    log_.SetOnChange([this](runlog::LogChange c) { OnChange(c); });
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_)
            log_.SetSelected(row);
    });
}

LogView::~LogView() {
    log_.SetOnChange({});
}

void LogView::OnChange(runlog::LogChange change) {
    syncing_ = true;
    switch (change) {
    case runlog::LogChange::Cleared:
        clear();
        break;
    case runlog::LogChange::Rotated:
        delete takeItem(0);
        [[fallthrough]];
    case runlog::LogChange::Appended:
        addItem(QString::fromStdString(log_.Lines().back()));
        break;
    case runlog::LogChange::Selected:
        break;
    }
    ShowSelected();
    syncing_ = false;
    viewport()->repaint();
}

void LogView::ShowSelected() {
    int sel = log_.Selected();
    setCurrentRow(sel);
    if (QListWidgetItem* it = item(sel))
        scrollToItem(it);
}

} // namespace vellum::app
