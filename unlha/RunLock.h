#pragma once

#include <string>

namespace unlha {

// The cross-process lock of the library: an flock on a file in $XDG_RUNTIME_DIR (else the
// temp folder), held while a Unlha call runs.
std::string RunLockPath();

class RunLock {
public:
    // Waits for the lock.
    RunLock();
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // True while another holder (any process) has the lock.
    static bool Busy();

private:
    int fd_ = -1;
};

} // namespace unlha
