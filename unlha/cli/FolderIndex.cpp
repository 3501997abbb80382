#include "unlha/cli/FolderIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace unlha::cli {
namespace {

// Any change of an entry's name; and the folder itself gone (its path may name another now).
constexpr std::uint32_t kWatched = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t kFolderLost = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;
constexpr std::size_t kMostUnsure = 1 << 16;

// The kernel hears only of changes made through it: on a file system that other machines (or
// a FUSE server) change, those changes would go unheard.
bool SharedFileSystem(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
    case 0x6B414653UL: // kAFS
    case 0x47504653UL: // GPFS
    case 0x0BD00BD0UL: // Lustre
        return true;
    default:
        return false;
    }
}

} // namespace

std::string FolderIndex::Folded(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

FolderIndex::FolderIndex(const std::string& folder) : folder_(folder) {
    dir_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    notices_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (dir_ < 0 || notices_ < 0 || SharedFileSystem(dir_))
        return;
    struct stat st {};
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", dir_);
    // Watched before it is read, so that no change escapes both.
    current_ =
        ::fstat(dir_, &st) == 0 && ::inotify_add_watch(notices_, self, kWatched) >= 0 && Read();
    dev_ = st.st_dev;
    ino_ = st.st_ino;
}

FolderIndex::~FolderIndex() {
    if (notices_ >= 0)
        ::close(notices_);
    if (dir_ >= 0)
        ::close(dir_);
}

bool FolderIndex::Read() {
    int fd = ::openat(dir_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!d) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    names_.clear();
    unsure_.clear();
    unsureCount_ = 0;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        auto& same = names_[Folded(n)];
        if (std::find(same.begin(), same.end(), n) == same.end())
            same.push_back(std::move(n));
    }
    ::closedir(d);
    return true;
}

// Whether `name` is in the folder now, kept as that. A notice only says that a name changed:
// what it is now is asked after it, so any change after that sends a notice of its own.
bool FolderIndex::Recheck(const std::string& name) {
    struct stat st {};
    bool there = ::fstatat(dir_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there && errno != ENOENT)
        return false;
    const std::string key = Folded(name);
    auto& same = names_[key];
    auto at = std::find(same.begin(), same.end(), name);
    if (there && at == same.end())
        same.push_back(name);
    if (!there && at != same.end())
        same.erase(at);
    if (same.empty())
        names_.erase(key);
    return true;
}

void FolderIndex::ShareNotices() {
    auto shared = std::make_unique<SharedNotices>(notices_);
    if (shared->Ok())
        shared_ = std::move(shared);
}

// The names of the notices are only marked: each is asked about when a name of its letter
// case is looked up, so that changes nobody looks for cost no call.
bool FolderIndex::CatchUp() {
    if (!current_)
        return false;
    std::vector<FolderNotice> notices;
    bool lost = shared_ ? !shared_->Since(seen_, notices) : !DrainNotices(notices_, notices);
    if (lost && !shared_)
        return current_ = false;
    for (const auto& n : notices) {
        if (n.mask & IN_Q_OVERFLOW)
            lost = true;
        if (n.mask & kFolderLost)
            return current_ = false;
        if (!n.name.empty()) {
            unsure_[Folded(n.name)].push_back(n.name);
            ++unsureCount_;
        }
    }
    // Notices were lost: a read after them holds all they would have said. So does one after
    // many of them, which would otherwise take room for every name.
    if (lost || unsureCount_ > kMostUnsure)
        current_ = Read();
    return current_;
}

bool FolderIndex::RecheckUnsure(const std::string& key) {
    auto it = unsure_.find(key);
    if (it == unsure_.end())
        return true;
    for (const std::string& name : it->second)
        if (!Recheck(name))
            return false;
    unsureCount_ -= it->second.size();
    unsure_.erase(it);
    return true;
}

bool FolderIndex::Find(const std::string& folder, const std::string& name,
                       std::optional<std::string>& found) {
    struct stat st {};
    if (folder != folder_ || ::stat(folder.c_str(), &st) != 0 || st.st_dev != dev_ ||
        st.st_ino != ino_ || !CatchUp())
        return false;
    const std::string key = Folded(name);
    if (!RecheckUnsure(key))
        return current_ = false;
    auto it = names_.find(key);
    if (it == names_.end()) {
        found.reset();
        return true;
    }
    const auto& same = it->second;
    if (std::find(same.begin(), same.end(), name) != same.end())
        found = name;
    else if (same.size() == 1)
        found = same.front();
    else
        return false; // which of them a read meets first is for the read to say
    return true;
}

} // namespace unlha::cli
