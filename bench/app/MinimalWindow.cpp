// The peer of the start-up figure: a plain Qt window with a menu bar, a list and a button.
#include "ShownReport.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"File", "Options", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    auto* centre = new QWidget(&window);
    auto* layout = new QVBoxLayout(centre);
    auto* list = new QListWidget(centre);
    list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("Run"), centre));
    window.setCentralWidget(centre);
    window.resize(416, 364);
    window.show();
    return vellum::bench::ReportShown(window);
}
