#include "dialogs/LifecycleDialog.h"

#include "platform/qt/FontSettings.h"
#include "platform/qt/TwipsGeometry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace vellum {

LifecycleDialog::LifecycleDialog(DialogContext& ctx, PositionKeys keys, int helpContextId,
                                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), keys_(keys), helpContextId_(helpContextId) {
    setProperty("helpContextId", helpContextId);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

LifecycleDialog::~LifecycleDialog() {
    if (loaded_)
        WritePositionKeys();
}

void LifecycleDialog::ShowModal() {
    discardRequested_ = false;
    Activate();
    exec();
}

void LifecycleDialog::ApplyFontTo(std::initializer_list<QWidget*> widgets) {
    const AppSettings& s = ctx_.settings;
    for (QWidget* w : widgets)
        platform::ApplyFont(w, s.Font_Name, s.Font_Size, s.Font_Bold, s.Font_Italic);
}

void LifecycleDialog::ReadPositionKeys() {
    const SettingsStore& store = ctx_.store;
    int left = store.GetTwips(keys_.left, keys_.defaultLeft);
    int top = store.GetTwips(keys_.top, keys_.defaultTop);
    move(platform::ToPixels(this, left), platform::ToPixels(this, top));
    Keep(left_, left, x());
    Keep(top_, top, y());
    if (keys_.width) {
        int width = store.GetTwips(keys_.width, keys_.defaultWidth);
        SetOuterWidthTwips(width);
        Keep(width_, width, frameGeometry().width());
    }
    if (keys_.height) {
        int height = store.GetTwips(keys_.height, keys_.defaultHeight);
        SetOuterHeightTwips(height);
        Keep(height_, height, frameGeometry().height());
    }
    loaded_ = true;
    outerSizePending_ = keys_.width || keys_.height;
}

void LifecycleDialog::showEvent(QShowEvent* event) {
    if (outerSizePending_) {
        outerSizePending_ = false;
        if (keys_.width) {
            SetOuterWidthTwips(width_.twips);
            Keep(width_, width_.twips, frameGeometry().width());
        }
        if (keys_.height) {
            SetOuterHeightTwips(height_.twips);
            Keep(height_, height_.twips, frameGeometry().height());
        }
    }
    QDialog::showEvent(event);
}

void LifecycleDialog::Keep(Remembered& r, int twips, int pixels) {
    r = {twips, pixels};
}

int LifecycleDialog::Written(const Remembered& r, int pixels) const {
    return pixels == r.pixels ? r.twips : platform::ToTwips(this, pixels);
}

void LifecycleDialog::WritePositionKeys() {
    SettingsStore& store = ctx_.store;
    store.SetInt(keys_.left, Written(left_, x()));
    store.SetInt(keys_.top, Written(top_, y()));
    if (keys_.width)
        store.SetInt(keys_.width, Written(width_, frameGeometry().width()));
    if (keys_.height)
        store.SetInt(keys_.height, Written(height_, frameGeometry().height()));
}

void LifecycleDialog::SetKeyButtons(QPushButton* defaultButton, QPushButton* cancelButton) {
    defaultButton_ = defaultButton;
    cancelButton_ = cancelButton;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(b == defaultButton);
    }
}

int LifecycleDialog::OuterWidthTwips() const {
    return platform::ToTwips(this, frameGeometry().width());
}

int LifecycleDialog::OuterHeightTwips() const {
    return platform::ToTwips(this, frameGeometry().height());
}

void LifecycleDialog::SetOuterWidthTwips(int twips) {
    int frame = frameGeometry().width() - width();
    resize(std::max(1, platform::ToPixels(this, twips) - frame), height());
}

void LifecycleDialog::SetOuterHeightTwips(int twips) {
    int frame = frameGeometry().height() - height();
    resize(width(), std::max(1, platform::ToPixels(this, twips) - frame));
}

void LifecycleDialog::keyPressEvent(QKeyEvent* event) {
    auto press = [event](QPushButton* b) {
        if (b && b->isVisible() && b->isEnabled())
            b->click();
        event->accept();
    };
    switch (event->key()) {
    case Qt::Key_F1:
        ctx_.help.ShowContext(kHelpFile, HelpContextId());
        event->accept();
        return;
    case Qt::Key_Escape:
        press(cancelButton_);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            press(focused);
        else
            press(defaultButton_);
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void LifecycleDialog::closeEvent(QCloseEvent* event) {
    // Closed other than by its buttons: hidden here; the main window discards it, and the
    // position keys are written then.
    if (isVisible())
        discardRequested_ = true;
    QDialog::closeEvent(event);
}

} // namespace vellum
