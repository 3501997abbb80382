#pragma once

#include <QComboBox>

#include <string>

namespace vellum::platform {

// The drive list: every drive of the current DriveWorld, shown as "c: [root]".
// Choosing a drive (by the user or with SetDrive) emits driveChanged; the receiver opens the
// drive and, when that fails, puts the list back with ShowDrive, which emits nothing.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Re-reads the drive table.
    void Refresh();
    // The drive shown, upper case ('C'); 0 when the table is empty.
    char Drive() const;
    // The drive as "c:".
    std::string DriveText() const;
    // Shows the drive of a DOS path or letter ("d", "D:", "D:\X") and emits driveChanged when
    // the drive shown changes. False for a drive the table does not hold.
    bool SetDrive(const std::string& driveOrPath);
    // Shows the drive without emitting anything. False for an unknown drive.
    bool ShowDrive(char letter);

signals:
    void driveChanged(char letter);
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnActivated(int index);
    int IndexOf(char letter) const;
    char shown_ = 0;
};

} // namespace vellum::platform
