#include "platform/qt/DriveList.h"

#include "dosworld/DriveWorld.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <cctype>

namespace vellum::platform {
namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    Refresh();
    connect(this, &QComboBox::activated, this, &DriveList::OnActivated);
}

void DriveList::Refresh() {
    QSignalBlocker block(this);
    char keep = shown_;
    clear();
    for (const DriveInfo& d : DriveWorld::Current().Drives()) {
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(d.letter)));
        addItem(QString::fromStdString(std::string{lower, ':'} + " [" + d.root + "]"),
                QChar(Upper(d.letter)));
    }
    if (!keep || IndexOf(keep) < 0)
        keep = DriveWorld::Current().WorkingDrive();
    ShowDrive(keep);
}

char DriveList::Drive() const {
    return shown_;
}

std::string DriveList::DriveText() const {
    if (!shown_)
        return {};
    return std::string{static_cast<char>(std::tolower(static_cast<unsigned char>(shown_))), ':'};
}

int DriveList::IndexOf(char letter) const {
    return findData(QChar(Upper(letter)));
}

bool DriveList::ShowDrive(char letter) {
    int i = IndexOf(letter);
    if (i < 0)
        return false;
    QSignalBlocker block(this);
    setCurrentIndex(i);
    shown_ = Upper(letter);
    return true;
}

bool DriveList::SetDrive(const std::string& driveOrPath) {
    if (driveOrPath.empty())
        return false;
    char letter = Upper(driveOrPath[0]);
    if (driveOrPath.size() >= 2 && driveOrPath[1] != ':')
        return false;
    if (IndexOf(letter) < 0)
        return false;
    bool changed = letter != shown_;
    ShowDrive(letter);
    if (changed)
        emit driveChanged(letter);
    return true;
}

void DriveList::OnActivated(int index) {
    char letter = itemData(index).toChar().toLatin1();
    if (letter == shown_)
        return;
    shown_ = letter;
    emit driveChanged(letter);
}

void DriveList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace vellum::platform
