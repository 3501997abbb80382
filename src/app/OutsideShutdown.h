#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;
class QWidget;

namespace vellum {

// Ending the program from outside: SIGTERM, SIGHUP and a logout through the session manager
// ask the main window to close, as the system shutting down would, so that the normal
// shutdown runs and the settings are saved. Open modal windows are put away first; during a
// batch run the window's close lets the current entry finish. One at a time per process.
class OutsideShutdown : public QObject {
    Q_OBJECT
public:
    explicit OutsideShutdown(QWidget& window);
    ~OutsideShutdown() override;
    OutsideShutdown(const OutsideShutdown&) = delete;
    OutsideShutdown& operator=(const OutsideShutdown&) = delete;

    // Puts the modal windows away and closes the main window now, or as soon as only the main
    // event loop runs (a modal window's own loop has ended).
    void Request();

private:
    void CloseWhenUnwound();

    QWidget& window_;
    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    QTimer retry_;
};

} // namespace vellum
