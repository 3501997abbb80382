#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unlha::cli {

// One notice of a change in a watched folder (inotify): its mask and the entry's name.
struct FolderNotice {
    std::uint32_t mask;
    std::string name;
};

// Appends what the inotify descriptor `fd` (non-blocking) holds to `out`; false when it
// cannot be read any more.
bool DrainNotices(int fd, std::vector<FolderNotice>& out);

// The notices of one inotify descriptor, read for several processes at once: whichever asks
// first reads the kernel's queue into a log in memory they all map, and each takes from the
// log what it has not seen yet. So the kernel tells each change to one reader, not to one per
// process, while it holds the folder's lock. Made before the processes are forked; they
// inherit the descriptor and the log.
class SharedNotices {
public:
    explicit SharedNotices(int fd);
    ~SharedNotices();
    SharedNotices(const SharedNotices&) = delete;
    SharedNotices& operator=(const SharedNotices&) = delete;

    bool Ok() const { return log_ != nullptr; }
    // Appends the notices after `seen` (0 for all of them) to `out` and moves `seen` past
    // them. False when the
    // queue cannot be read, or when some of them are gone (the log ran past them, or a reader
    // died while reading it): the folder has to be read then.
    bool Since(std::uint64_t& seen, std::vector<FolderNotice>& out);

private:
    struct Log;
    bool Lock();
    void Unlock();

    int fd_;
    Log* log_ = nullptr;
};

} // namespace unlha::cli
