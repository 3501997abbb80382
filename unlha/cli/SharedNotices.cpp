#include "unlha/cli/SharedNotices.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <unistd.h>

namespace unlha::cli {
namespace {

// Enough for the notices of a few thousand outputs: a reader further behind reads the folder.
constexpr std::uint64_t kEntries = 4096;

struct Entry {
    std::uint32_t mask;
    std::uint16_t length;
    char name[NAME_MAX];
};

} // namespace

struct SharedNotices::Log {
    pthread_mutex_t lock;
    std::uint64_t written = 0; // notices ever logged; entry i is at i % kEntries
    Entry entries[kEntries];

    void Append(std::uint32_t mask, const std::string& name) {
        Entry& e = entries[written % kEntries];
        e.mask = mask;
        e.length = static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), NAME_MAX));
        std::memcpy(e.name, name.data(), e.length);
        ++written; // only now is the entry there
    }
};

bool DrainNotices(int fd, std::vector<FolderNotice>& out) {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return true;
        if (n <= 0)
            return false;
        for (char* p = buffer; p < buffer + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            p += sizeof(inotify_event) + e->len;
            out.push_back({e->mask, std::string(e->name, ::strnlen(e->name, e->len))});
        }
    }
}

SharedNotices::SharedNotices(int fd) : fd_(fd) {
    void* map =
        ::mmap(nullptr, sizeof(Log), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        return;
    auto* log = new (map) Log;
    pthread_mutexattr_t attr;
    bool made = pthread_mutexattr_init(&attr) == 0 &&
                pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0 &&
                pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST) == 0 &&
                pthread_mutex_init(&log->lock, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    if (made)
        log_ = log;
    else
        ::munmap(map, sizeof(Log));
}

SharedNotices::~SharedNotices() {
    if (log_)
        ::munmap(log_, sizeof(Log));
}

bool SharedNotices::Lock() {
    int e = pthread_mutex_lock(&log_->lock);
    if (e == EOWNERDEAD) {
        // A reader died holding it: what it took from the queue is lost to the others.
        pthread_mutex_consistent(&log_->lock);
        log_->Append(IN_Q_OVERFLOW, "");
        return true;
    }
    return e == 0;
}

void SharedNotices::Unlock() {
    pthread_mutex_unlock(&log_->lock);
}

bool SharedNotices::Since(std::uint64_t& seen, std::vector<FolderNotice>& out) {
    if (!log_ || !Lock())
        return false;
    std::vector<FolderNotice> fresh;
    const bool readable = DrainNotices(fd_, fresh);
    for (const auto& n : fresh)
        log_->Append(n.mask, n.name);
    const std::uint64_t end = log_->written;
    const bool whole = readable && end - seen <= kEntries;
    for (std::uint64_t i = seen; whole && i < end; ++i) {
        const Entry& e = log_->entries[i % kEntries];
        out.push_back({e.mask, std::string(e.name, e.length)});
    }
    seen = end;
    Unlock();
    return whole;
}

} // namespace unlha::cli
