#include "app/OutsideShutdown.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vellum {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
int signalFd = -1;

// Only what is safe in a signal handler: one byte into the socket the event loop watches.
void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalFd, &byte, 1);
    errno = saved;
}

} // namespace

OutsideShutdown::OutsideShutdown(QWidget& window) : window_(window) {
    retry_.setInterval(50);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &OutsideShutdown::CloseWhenUnwound);
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { Request(); });
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
        return;
    signalFd = fds_[0];
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        while (::read(fds_[1], buf, sizeof buf) > 0) {
        }
        Request();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        sigaction(sig, &sa, nullptr);
}

OutsideShutdown::~OutsideShutdown() {
    if (notifier_) {
        for (int sig : kSignals)
            std::signal(sig, SIG_DFL);
        signalFd = -1;
    }
    for (int fd : fds_)
        if (fd >= 0)
            ::close(fd);
}

void OutsideShutdown::Request() {
    bool hidden = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &window_ && w->isVisible() && w->isModal()) {
            w->hide(); // ends its event loop
            hidden = true;
        }
    }
    // A modal window's loop ends once this event is handled; the close waits for that.
    if (hidden)
        retry_.start();
    else
        CloseWhenUnwound();
}

void OutsideShutdown::CloseWhenUnwound() {
    if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget()) {
        retry_.start();
        return;
    }
    window_.close();
}

} // namespace vellum
