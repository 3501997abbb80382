#include "dialogs/LifecycleDialog.h"

#include "platform/qt/FontSettings.h"
#include "platform/qt/TwipsGeometry.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace vellum {

LifecycleDialog::LifecycleDialog(DialogContext& ctx, PositionKeys keys, int helpContextId,
                                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), keys_(keys), helpContextId_(helpContextId) {
    setProperty("helpContextId", helpContextId);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    settleTimer_.setInterval(20);
    connect(&settleTimer_, &QTimer::timeout, this, &LifecycleDialog::SettleOuterSize);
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
    using platform::ToPixels;
    const SettingsStore& store = ctx_.store;
    int left = store.GetTwips(keys_.left, keys_.defaultLeft);
    int top = store.GetTwips(keys_.top, keys_.defaultTop);
    move(ToPixels(this, left), ToPixels(this, top)); // a window's position is its frame's
    Keep(left_, left, x());
    Keep(top_, top, y());
    if (keys_.width) {
        int width = store.GetTwips(keys_.width, keys_.defaultWidth);
        Keep(width_, width, std::max(1, ToPixels(this, width)));
    }
    if (keys_.height) {
        int height = store.GetTwips(keys_.height, keys_.defaultHeight);
        Keep(height_, height, std::max(1, ToPixels(this, height)));
    }
    loaded_ = true;
    outerSizePending_ = keys_.width || keys_.height;
    ApplyOuterSize();
}

void LifecycleDialog::ApplyOuterSize() {
    const QMargins frame = FrameMargins();
    appliedFrame_ = frame;
    int w = width(), h = height();
    if (keys_.width)
        w = std::max(1, width_.pixels - frame.left() - frame.right());
    if (keys_.height)
        h = std::max(1, height_.pixels - frame.top() - frame.bottom());
    resize(w, h);
}

void LifecycleDialog::SettleOuterSize() {
    if (FrameMargins() != appliedFrame_)
        ApplyOuterSize();
    const QRect outer = frameGeometry();
    const bool framed = !appliedFrame_.isNull() &&
                        (!keys_.width || outer.width() == width_.pixels) &&
                        (!keys_.height || outer.height() == height_.pixels);
    if (framed)
        outerSizePending_ = false;
    if (framed || settleClock_.elapsed() > kSettleMs)
        settleTimer_.stop();
}

QMargins LifecycleDialog::FrameMargins() const {
    const QRect outer = frameGeometry(), inner = geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void LifecycleDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (outerSizePending_ && !event->spontaneous()) {
        settleClock_.start();
        settleTimer_.start();
        SettleOuterSize(); // a frame known at once is applied before the first paint
    }
}

void LifecycleDialog::hideEvent(QHideEvent* event) {
    settleTimer_.stop();
    QDialog::hideEvent(event);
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
