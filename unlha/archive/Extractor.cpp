/*
 * Extracts an archive's members below a destination folder, which ExtractAll opens once and from
 * which the paths are then opened level by level. Each header goes through Extraction::Member,
 * which handles it at once with Now() or queues it behind the workers, so that members are
 * finished and reported in archive order. A file ends in Place() by either route, a symlink in
 * Link(). The routes share the folder kept open by Folder(), the stop flag and the counters.
 * Folder times and modes are set after the workers have finished, since writing into a folder
 * changes its time again.
 */
#include "unlha/archive/Extractor.h"

#include "unlha/archive/ArchiveFile.h"
#include "unlha/archive/DosClock.h"
#include "unlha/archive/FolderModes.h"
#include "unlha/archive/MemberDecoder.h"
#include "unlha/archive/MemberName.h"
#include "unlha/archive/NewFile.h"
#include "unlha/archive/ParallelMembers.h"
#include "unlha/archive/ResultCode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace unlha {
namespace {

// Owns one descriptor and closes it when destroyed; -1 means it holds none. It can be moved but
// not copied, so no two objects close the same number.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    // Swaps, so the old descriptor is closed when `o` is destroyed, not here. In Folder(), `cur =
    // std::move(next)` thus closes the parent at the end of that turn of the loop.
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
        // EEXIST here means someone else made the folder between the two calls. It is opened all
        // the same, but `made` stays false, so its mode is left alone later.
        if (made || errno == EEXIST)
            fd = ::openat(dir, name, kFlags);
    }
    struct stat st {};
    if (fd < 0 && errno == ENOTDIR && ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
        errno = ELOOP; // O_DIRECTORY speaks first, but the link is what is in the way
    return Fd(fd);
}

// Writes decoded bytes to `fd` and keeps the errno of a failed write, so that the report can give
// the system's reason instead of the decoder's status.
struct FileSink {
    int fd;
    int error = 0;
    static bool Write(void* self, const core::u8* data, core::u32 n) {
        auto* s = static_cast<FileSink*>(self);
        // write may take less than it was given: of 65536 bytes with 4096 taken, the next turn
        // starts 4096 further on with 61440 left.
        while (n) {
            ssize_t w = ::write(s->fd, data, n);
            if (w < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes sets no errno and would repeat without end, so it counts as a
            // full disk.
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
    // The same time serves as access and as modification time, in the order futimens and utimensat
    // expect.
    explicit Times(core::u32 unixTime) { both[0] = both[1] = {static_cast<time_t>(unixTime), 0}; }
    timespec both[2];
};

// A folder entry waiting for SetFolderTimes(). It keeps the path and not a descriptor, so the
// number of open files does not grow with the number of folders.
struct DirTime {
    std::vector<std::string> parts;
    core::u32 time;
    int mode; // -1: none stored
};

// The state of one run. The archive, the options, `problem` and the root descriptor are borrowed
// and must outlive it.
class Extraction {
public:
    Extraction(ArchiveFile& archive, int root, const ExtractOptions& options,
               const std::function<void(const std::string&, const std::string&)>& problem)
        : archive_(archive), root_(root), options_(options), problem_(problem) {
        // The archive's device and inode, by which Taken() knows it under whatever name a member
        // would replace it.
        if (::fstat(archive.Descriptor(), &self_) != 0)
            self_ = {};
    }

    // Large members go to `workers` (when given) and are finished in order.
    void UseWorkers(ParallelMembers* workers) { workers_ = workers; }

    core::Status Member(const core::Header& h) {
        const std::uint64_t before = before_;
        // Counts each member met, selected or not, so `before` is a position in the whole archive:
        // sizes 100, 50 and 70 give 0, 100 and 150.
        before_ += h.originalSize;
        const bool large = ParallelMembers::Worthwhile(h) && !h.IsSymlink();
        // A small member may run at once only while nothing is queued; otherwise it would overtake
        // the members ahead of it.
        if (!workers_ || (!large && workers_->Idle()))
            return Now(h, before);
        if (large)
            if (auto ahead = DecodeAhead(h, before))
                return *ahead;
        // With no decoding to do, the member just waits for its turn and then runs Now(). The
        // header is copied because the call comes later.
        return workers_->Add(
            {}, [this, header = h, before](core::Status) { return Now(header, before); });
    }

    // `before`: the bytes of the members before it; `taken`: selected and shown already.
    core::Status Now(const core::Header& h, std::uint64_t before, bool taken = false) {
        if (stopped_)
            return Left(h);
        auto& parts = parts_;
        MemberPartsUtf8(h, parts);
        if (!taken && options_.select && !options_.select(h, MemberPatternPath(h)))
            return core::Status::Ok;
        if (!taken && options_.shown)
            options_.shown(h, before);
        if (h.pathTooLong)
            return Fail(h, kPathTooLongWhy);
        if (options_.flat && (h.IsDirectory() || h.IsSymlink()))
            return h.IsDirectory() ? core::Status::Ok
                                   : Fail(h, "symbolic link not made without its folders");
        // "a/b/c.txt" becomes "c.txt"; Folder() is then asked for 0 levels and gives the
        // destination.
        if (options_.flat && !parts.empty())
            parts.erase(parts.begin(), parts.end() - 1);
        if (h.IsSymlink())
            return Link(h);
        if (h.IsDirectory()) {
            if (parts.empty())
                return core::Status::Ok; // the destination itself
            if (Folder(parts, parts.size()) < 0)
                return Fail(h, WriteErrorText(errno));
            // Only noted here: members still to come may be written into this folder, and its
            // stored mode might forbid that.
            dirTimes_.push_back({parts, MemberUnixTime(h), h.hasUnixMode ? int(h.unixMode) : -1});
            return core::Status::Ok;
        }
        if (parts.empty())
            return Fail(h, "no usable name");
        // The descriptor belongs to folder_ and is good until Folder() is asked for another path,
        // so it must be neither closed nor kept here.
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
            // Damage to one member is reported and the walk goes on with Ok. A read error is
            // handed back, as it concerns the archive itself.
            return s == core::Status::ReadError ? s : core::Status::Ok;
        }
        return Place(h, file, dir, leaf);
    }

    // Folder times and modes last, deepest first, as extracting into them changed them.
    void SetFolderTimes() {
        // Parents come last because their stored mode may take away the permission needed to open
        // what is below: "a/b/c" goes before "a". The sort is stable, so of two entries for one
        // folder the later in the archive wins.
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
    // A file decoded on a worker into a file of its own, in the folder it goes to when that
    // is there already (else in the destination), before the members ahead of it are done.
    struct Ahead {
        // Declared before `file`, and so destroyed after it: the folder that the file was made in
        // stays open as long as the file exists.
        Fd dir;
        std::unique_ptr<NewFile> file;
        FileSink sink{-1};
        struct stat folder {};
    };

    std::vector<std::string> Placed(const core::Header& h) const {
        std::vector<std::string> parts;
        MemberPartsUtf8(h, parts);
        if (options_.flat && !parts.empty())
            parts.erase(parts.begin(), parts.end() - 1);
        return parts;
    }

    // Queues a selected file for a worker; nothing when it is left to Now().
    std::optional<core::Status> DecodeAhead(const core::Header& h, std::uint64_t before) {
        // A list of its own rather than parts_, which members finished in the meantime overwrite.
        std::vector<std::string> parts = Placed(h);
        if (parts.empty())
            return std::nullopt;
        if (options_.select && !options_.select(h, MemberPatternPath(h)))
            return core::Status::Ok;
        // Shared by the two functions queued below: the worker fills the file and the sink's
        // error, and Finish() reads them. The last one to go frees it.
        auto a = std::make_shared<Ahead>();
        // The folder as it is now, only opened: nothing is made before its turn.
        a->dir = Fd(::dup(root_));
        for (std::size_t i = 0; i + 1 < parts.size() && a->dir.get() >= 0; ++i) {
            Fd next(::openat(a->dir.get(), parts[i].c_str(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.get() < 0) {
                // For "a/b/c.txt" with "a" there and "b" missing, the file goes into the
                // destination, not into "a". Finish() sees the different folder and has the member
                // decoded again.
                a->dir = Fd(::dup(root_)); // not there yet
                break;
            }
            a->dir = std::move(next);
        }
        if (a->dir.get() < 0 || ::fstat(a->dir.get(), &a->folder) != 0)
            return std::nullopt;
        a->file = std::make_unique<NewFile>(a->dir.get(), parts.back());
        if (!a->file->Create(h.hasUnixMode ? (h.unixMode & 0777) : 0666))
            return std::nullopt;
        a->sink.fd = a->file->Descriptor();
        return workers_->Add(
            [a, header = h](MemberDecoder& decoder) {
                const int fd = a->sink.fd;
                return decoder.Extract(header, core::Sink{&a->sink, &FileSink::Write}, [fd] {
                    return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
                });
            },
            [this, a, header = h, before](core::Status s) {
                return Finish(header, *a, s, before);
            });
    }

    // A file a worker decoded, in its turn: as Now() from the folder on.
    core::Status Finish(const core::Header& h, Ahead& a, core::Status s, std::uint64_t before) {
        if (stopped_)
            return Left(h);
        parts_ = Placed(h);
        if (options_.shown)
            options_.shown(h, before);
        // Now the missing folders may be made, as the members ahead are done.
        const int dir = Folder(parts_, parts_.size() - 1);
        if (dir < 0)
            return Fail(h, WriteErrorText(errno));
        const std::string& leaf = parts_.back();
        if (auto why = options_.replaceExisting ? Taken(dir, leaf) : nullptr)
            return Fail(h, why);
        struct stat here {};
        // Device and inode are compared because a rename cannot be relied on from another folder,
        // and the path may lead elsewhere than when decoding began. This comes before the look at
        // `s`, so a failure in the wrong folder is not reported; Now() tries again, with `taken`
        // set so that the member is not shown twice.
        if (::fstat(dir, &here) != 0 || here.st_dev != a.folder.st_dev ||
            here.st_ino != a.folder.st_ino)
            return Now(h, before, true); // the folder was not there yet: decoded again there
        if (s != core::Status::Ok) {
            Fail(h,
                 a.sink.error ? WriteErrorText(a.sink.error) : ResultText(CodeForStatus(int(s))));
            stopped_ = s == core::Status::WriteError;
            return s == core::Status::ReadError ? s : core::Status::Ok;
        }
        return Place(h, *a.file, dir, leaf);
    }

    // The time is set before the commit, so the file has it when it appears under its name.
    core::Status Place(const core::Header& h, NewFile& file, int dir, const std::string& leaf) {
        ::futimens(file.Descriptor(), Times(MemberUnixTime(h)).both);
        if (file.Commit(options_.replaceExisting))
            return core::Status::Ok;
        if (errno != EEXIST)
            return Fail(h, WriteErrorText(errno));
        // The name was taken when the commit was refused but may be free again by now; then
        // Taken() gives nothing and the general text is used.
        const char* why = Taken(dir, leaf);
        return Fail(h, why ? why : "exists, not replaced");
    }

    // A member after a stop: only counted, when it was asked for.
    core::Status Left(const core::Header& h) {
        MemberPartsUtf8(h, parts_);
        // Entries that Now() would pass over without making anything are not counted as left.
        const bool nothing = h.IsDirectory() && (options_.flat || parts_.empty());
        left_ += !nothing && (!options_.wanted || options_.wanted(MemberPatternPath(h)));
        return core::Status::Ok;
    }

    // Returns Ok so that the run goes on to the next member; the failure lives on in all_, which
    // makes ExtractAll return false.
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
        // The kept folder helps only when all of it begins the wanted path. With "a/b" kept,
        // "a/b/c" opens just "c", while "a/d" and "a" start again from the destination.
        const bool below = !folderParts_.empty() && same == folderParts_.size();
        if (below && same == count)
            return folder_.get();
        Fd cur = below ? std::move(folder_) : Fd();
        // Cleared before the first open, so that a failure on the way leaves no path that folder_
        // does not match.
        folderParts_.clear();
        for (std::size_t i = below ? same : 0; i < count; ++i) {
            bool made = false;
            Fd next = OpenChild(i == 0 ? root_ : cur.get(), parts[i].c_str(), made);
            if (made && next.get() >= 0)
                modes_.Made(next.get());
            if (next.get() < 0) {
                // Closing the kept folder could change errno, which the caller turns into the
                // reason.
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
        // The name itself is looked at, not what a symlink points to. A failed look counts as
        // free, and placing the file then gives the error.
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return nullptr;
        // Asked first, so that the archive is refused even with -f, when other regular files may
        // be replaced.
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
        // The link's own path from ReadMemberLink is used here, not parts_.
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
    ParallelMembers* workers_ = nullptr;
    bool all_ = true;
    bool stopped_ = false;
    std::size_t left_ = 0;
    std::uint64_t before_ = 0; // the bytes of the members met so far
};

} // namespace

std::string WriteErrorText(int error) {
    if (error == EROFS)
        return "cannot write here: read-only";
    // OpenChild sets ELOOP for a link where a folder should be.
    if (error == ELOOP)
        return "a symbolic link is in the way, not followed";
    return std::strerror(error);
}

bool ExtractAll(ArchiveFile& archive, const std::string& destination, const ExtractOptions& options,
                const std::function<void(const std::string&, const std::string&)>& problem) {
    // A name that exists passes here whatever it is; O_DIRECTORY below then refuses one that is
    // not a folder.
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
    // Declared after `run`, so it is destroyed first: queued functions hold a pointer to `run`.
    std::unique_ptr<ParallelMembers> workers;
    if (ParallelMembers::Usable(archive, options.jobs))
        workers = std::make_unique<ParallelMembers>(archive, options.jobs);
    run.UseWorkers(workers.get());
    core::Status st = archive.ForEach([&](const core::Header& h) { return run.Member(h); });
    if (workers) {
        // What a member in its turn failed with stopped the run there, whatever came after.
        if (core::Status rest = workers->Finish(); rest != core::Status::Ok)
            st = rest;
        workers.reset();
    }
    // Read only after the workers have finished, as members finished there can still fail or be
    // left.
    bool all = run.AllWell();
    if (const std::size_t left = run.Left())
        problem("(archive)", "extraction stopped, " + std::to_string(left) + " more member" +
                                 (left == 1 ? "" : "s") + " not extracted");
    // Read and write errors get no line for the whole archive here, but they still make the result
    // false.
    if (st != core::Status::Ok) {
        if (st != core::Status::WriteError && st != core::Status::ReadError)
            problem("(archive)", ResultText(CodeForStatus(int(st))));
        all = false;
    }
    run.SetFolderTimes();
    return all;
}

} // namespace unlha
