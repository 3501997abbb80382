#include "unlha/archive/Extractor.h"

#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/DosClock.h"
#include "unlha/archive/FolderModes.h"
#include "unlha/archive/MemberName.h"
#include "unlha/archive/NewFile.h"
#include "unlha/archive/ResultCode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace unlha {
namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens (making it when missing: `made`) the folder `name` in `dir`, never through a symlink.
Fd OpenChild(int dir, const char* name, bool& made) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir, name, kFlags);
    made = false;
    if (fd < 0 && errno == ENOENT) {
        made = ::mkdirat(dir, name, 0777) == 0;
        if (made || errno == EEXIST)
            fd = ::openat(dir, name, kFlags);
    }
    struct stat st {};
    if (fd < 0 && errno == ENOTDIR && ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
        errno = ELOOP; // O_DIRECTORY speaks first, but the link is what is in the way
    return Fd(fd);
}

struct FileSink {
    int fd;
    int error = 0;
    static bool Write(void* self, const core::u8* data, core::u32 n) {
        auto* s = static_cast<FileSink*>(self);
        while (n) {
            ssize_t w = ::write(s->fd, data, n);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                s->error = w < 0 ? errno : ENOSPC;
                return false;
            }
            data += w;
            n -= static_cast<core::u32>(w);
        }
        return true;
    }
};

struct Times {
    explicit Times(core::u32 unixTime) { both[0] = both[1] = {static_cast<time_t>(unixTime), 0}; }
    timespec both[2];
};

struct DirTime {
    std::vector<std::string> parts;
    core::u32 time;
    int mode; // -1: none stored
};

class Extraction {
public:
    Extraction(ArchiveFile& archive, int root, const ExtractOptions& options,
               const std::function<void(const std::string&, const std::string&)>& problem)
        : archive_(archive), root_(root), options_(options), problem_(problem) {
        if (::fstat(archive.Descriptor(), &self_) != 0)
            self_ = {};
    }

    core::Status Member(const core::Header& h) {
        auto& parts = parts_;
        MemberPartsUtf8(h, parts);
        if (stopped_) {
            const bool nothing = h.IsDirectory() && (options_.flat || parts.empty());
            left_ += !nothing && (!options_.wanted || options_.wanted(MemberPatternPath(h)));
            return core::Status::Ok;
        }
        if (options_.select && !options_.select(h, MemberPatternPath(h)))
            return core::Status::Ok;
        if (h.pathTooLong)
            return Fail(h, kPathTooLongWhy);
        if (options_.flat && (h.IsDirectory() || h.IsSymlink()))
            return h.IsDirectory() ? core::Status::Ok
                                   : Fail(h, "symbolic link not made without its folders");
        if (options_.flat && !parts.empty())
            parts.erase(parts.begin(), parts.end() - 1);
        if (h.IsSymlink())
            return Link(h);
        if (h.IsDirectory()) {
            if (parts.empty())
                return core::Status::Ok; // the destination itself
            if (Folder(parts, parts.size()) < 0)
                return Fail(h, WriteErrorText(errno));
            dirTimes_.push_back({parts, MemberUnixTime(h), h.hasUnixMode ? int(h.unixMode) : -1});
            return core::Status::Ok;
        }
        if (parts.empty())
            return Fail(h, "no usable name");
        const int dir = Folder(parts, parts.size() - 1);
        if (dir < 0)
            return Fail(h, WriteErrorText(errno));
        const std::string& leaf = parts.back();
        // Without -f the commit itself refuses a taken name; why it is taken is asked then.
        if (auto why = options_.replaceExisting ? Taken(dir, leaf) : nullptr)
            return Fail(h, why);
        NewFile file(dir, leaf);
        if (!file.Create(h.hasUnixMode ? (h.unixMode & 0777) : 0666))
            return Fail(h, WriteErrorText(errno));
        FileSink sink{file.Descriptor()};
        // A second reading of the member starts the file again.
        auto restart = [&] {
            const int fd = file.Descriptor();
            return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
        };
        core::Status s = archive_.Extract(h, core::Sink{&sink, &FileSink::Write}, nullptr, restart);
        if (s != core::Status::Ok) {
            Fail(h, sink.error ? WriteErrorText(sink.error)
                               : ResultText(CodeForStatus(int(s))) + archive_.ReadingNote(h, s));
            // After a failed write (a full disk) the rest are only counted.
            stopped_ = s == core::Status::WriteError;
            return s == core::Status::ReadError ? s : core::Status::Ok;
        }
        ::futimens(file.Descriptor(), Times(MemberUnixTime(h)).both);
        if (file.Commit(options_.replaceExisting))
            return core::Status::Ok;
        if (errno != EEXIST)
            return Fail(h, WriteErrorText(errno));
        const char* why = Taken(dir, leaf);
        return Fail(h, why ? why : "exists, not replaced");
    }

    // Folder times and modes last, deepest first, as extracting into them changed them.
    void SetFolderTimes() {
        std::stable_sort(dirTimes_.begin(), dirTimes_.end(), [](const auto& a, const auto& b) {
            return a.parts.size() > b.parts.size();
        });
        for (const DirTime& t : dirTimes_) {
            int d = Folder(t.parts, t.parts.size());
            if (d >= 0)
                ::futimens(d, Times(t.time).both);
            if (d >= 0 && t.mode >= 0)
                modes_.Apply(d, static_cast<unsigned>(t.mode));
        }
    }

    bool AllWell() const { return all_; }
    // Members that a stop left, or 0.
    std::size_t Left() const { return left_; }

private:
    core::Status Fail(const core::Header& h, const std::string& why) {
        problem_(MemberDisplayName(h), why);
        all_ = false;
        return core::Status::Ok;
    }

    // The folder `parts[0..count)` below the destination, opened level by level (making what
    // is missing) and kept open for the next member, as archives list a folder's files
    // together; -1 with errno set.
    int Folder(const std::vector<std::string>& parts, std::size_t count) {
        if (count == 0)
            return root_;
        std::size_t same = 0;
        while (same < count && same < folderParts_.size() && parts[same] == folderParts_[same])
            ++same;
        const bool below = !folderParts_.empty() && same == folderParts_.size();
        if (below && same == count)
            return folder_.get();
        Fd cur = below ? std::move(folder_) : Fd();
        folderParts_.clear();
        for (std::size_t i = below ? same : 0; i < count; ++i) {
            bool made = false;
            Fd next = OpenChild(i == 0 ? root_ : cur.get(), parts[i].c_str(), made);
            if (made && next.get() >= 0)
                modes_.Made(next.get());
            if (next.get() < 0) {
                const int e = errno;
                folder_ = Fd();
                errno = e;
                return -1;
            }
            cur = std::move(next);
        }
        folder_ = std::move(cur);
        folderParts_.assign(parts.begin(), parts.begin() + count);
        return folder_.get();
    }

    // Why `name` in `dir` may not be (re)placed, or nothing.
    const char* Taken(int dir, const std::string& name) const {
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return nullptr;
        if (st.st_dev == self_.st_dev && st.st_ino == self_.st_ino)
            return "the archive being read, not replaced";
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return "not a regular file";
        return options_.replaceExisting ? nullptr : "exists, not replaced";
    }

    core::Status Link(const core::Header& h) {
        auto link = ReadMemberLink(h);
        if (!link || link->target.empty())
            return Fail(h, "symbolic link without a target, not made");
        if (link->link.empty())
            return Fail(h, "no usable name");
        if (!link->inside)
            return Fail(h,
                        "symbolic link not made: " + link->target + " is outside the destination");
        const int dir = Folder(link->link, link->link.size() - 1);
        if (dir < 0)
            return Fail(h, WriteErrorText(errno));
        const std::string& leaf = link->link.back();
        if (auto why = Taken(dir, leaf))
            return Fail(h, why);
        if (!PlaceSymlink(dir, leaf, *link->inside, options_.replaceExisting))
            return Fail(h, errno == EEXIST ? "exists, not replaced" : WriteErrorText(errno));
        ::utimensat(dir, leaf.c_str(), Times(MemberUnixTime(h)).both, AT_SYMLINK_NOFOLLOW);
        return core::Status::Ok;
    }

    ArchiveFile& archive_;
    int root_;
    const ExtractOptions& options_;
    const std::function<void(const std::string&, const std::string&)>& problem_;
    struct stat self_ {};
    std::vector<DirTime> dirTimes_;
    FolderModes modes_;
    std::vector<std::string> parts_; // the member's, kept for their room
    Fd folder_;
    std::vector<std::string> folderParts_;
    bool all_ = true;
    bool stopped_ = false;
    std::size_t left_ = 0;
};

} // namespace

std::string WriteErrorText(int error) {
    if (error == EROFS)
        return "cannot write here: read-only";
    if (error == ELOOP)
        return "a symbolic link is in the way, not followed";
    return std::strerror(error);
}

bool ExtractAll(ArchiveFile& archive, const std::string& destination, const ExtractOptions& options,
                const std::function<void(const std::string&, const std::string&)>& problem) {
    if (::mkdir(destination.c_str(), 0777) != 0 && errno != EEXIST) {
        problem(destination, WriteErrorText(errno));
        return false;
    }
    Fd root(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
        problem(destination, WriteErrorText(errno));
        return false;
    }
    Extraction run(archive, root.get(), options, problem);
    core::Status st = archive.ForEach([&](const core::Header& h) { return run.Member(h); });
    bool all = run.AllWell();
    if (const std::size_t left = run.Left())
        problem("(archive)", "extraction stopped, " + std::to_string(left) + " more member" +
                                 (left == 1 ? "" : "s") + " not extracted");
    if (st != core::Status::Ok) {
        if (st != core::Status::WriteError && st != core::Status::ReadError)
            problem("(archive)", ResultText(CodeForStatus(int(st))));
        all = false;
    }
    run.SetFolderTimes();
    return all;
}

} // namespace unlha
