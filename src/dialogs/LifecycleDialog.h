#pragma once

#include "dialogs/DialogContext.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMargins>
#include <QTimer>

#include <initializer_list>

class QPushButton;

namespace vellum {

// The settings keys that hold a dialog's place; width and height are optional.
struct PositionKeys {
    const char* left;
    const char* top;
    const char* width = nullptr;
    const char* height = nullptr;
    int defaultLeft = 100;
    int defaultTop = 100;
    int defaultWidth = 0;
    int defaultHeight = 0;
};

// What the four dialogs share: created on first use (the subclass constructor runs the load
// steps), shown modally, hidden by its buttons, and discarded by the main window, which writes
// the position keys. F1 opens the help file at the dialog's context number.
class LifecycleDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kHelpFile = "VELLUM.HLP";

    LifecycleDialog(DialogContext& ctx, PositionKeys keys, int helpContextId, QWidget* parent);
    ~LifecycleDialog() override;

    // The show steps, then a modal exec(); returns when the dialog is hidden.
    void ShowModal();
    // Also held in the QObject property "helpContextId".
    virtual int HelpContextId() const { return helpContextId_; }
    // True after the close box hid the dialog: the main window should discard it.
    bool DiscardRequested() const { return discardRequested_; }

protected:
    // Run each time the dialog is shown, before it becomes visible.
    virtual void Activate() = 0;

    // Load-step helpers.
    void ApplyFontTo(std::initializer_list<QWidget*> widgets);
    void ReadPositionKeys();
    // Keyboard buttons: Enter presses the default one, Esc the cancel one; none when null.
    void SetKeyButtons(QPushButton* defaultButton, QPushButton* cancelButton);

    DialogContext& ctx_;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void WritePositionKeys();
    // The stored width and height are the frame's: the client gets them less the frame, which
    // is known only some time after the window manager has framed the shown dialog.
    void ApplyOuterSize();
    void SettleOuterSize();
    QMargins FrameMargins() const;

    // A key's value as read and the pixels it gave: an unchanged place is written back as read.
    struct Remembered {
        int twips = 0;
        int pixels = -1;
    };
    static void Keep(Remembered& r, int twips, int pixels);
    int Written(const Remembered& r, int pixels) const;

    PositionKeys keys_;
    Remembered left_, top_, width_, height_;
    int helpContextId_;
    bool loaded_ = false;
    bool outerSizePending_ = false; // until the framed dialog has the stored outer size
    QMargins appliedFrame_;
    QTimer settleTimer_;
    QElapsedTimer settleClock_;
    static constexpr int kSettleMs = 5000;
    bool discardRequested_ = false;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace vellum
