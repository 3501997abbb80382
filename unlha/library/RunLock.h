#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace unlha {

// The cross-process lock of the library: an flock on vellumbox-unlha.lock in the user's own
// folder, $XDG_RUNTIME_DIR, else a vellumbox-UID folder in the temp folder (made with mode
// 0700, used only when it is a real folder of this user's). Empty when there is no such
// folder or the lock file there is not the user's.
std::optional<std::string> RunLockPath();

class RunLock {
public:
    // How long a run waits for another one to finish before it gives up as busy.
    static constexpr std::chrono::milliseconds kWait{10000};

    // Waits for the lock, at most `wait`.
    explicit RunLock(std::chrono::milliseconds wait = kWait);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // False when the lock was not had in time, or cannot be made.
    bool Held() const { return fd_ >= 0; }

    // True while another holder (any process) has the lock. Only tests it: a shared try,
    // released at once, so that two askers never see each other.
    static bool Busy();

private:
    int fd_ = -1;
};

} // namespace unlha
