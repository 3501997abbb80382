#include "unlha/Extractor.h"

#include "unlha/ArchiveFile.h"
#include "unlha/HeaderWriter.h"
#include "unlha/MemberName.h"
#include "unlha/ResultCode.h"
#include "unlha/SfxMaker.h"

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

// Opens (making it when missing) the folder `parts[0..count)` below `root`, one level at a
// time with O_NOFOLLOW, so no symlink is ever followed.
Fd OpenFolder(int root, const std::vector<std::string>& parts, std::size_t count) {
    Fd cur(::dup(root));
    for (std::size_t i = 0; i < count && cur.get() >= 0; ++i) {
        const char* name = parts[i].c_str();
        if (::mkdirat(cur.get(), name, 0755) != 0 && errno != EEXIST)
            return Fd();
        cur = Fd(::openat(cur.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return cur;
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

bool IsSymlink(const core::Header& h) {
    return h.hasUnixMode && (h.unixMode & 0170000) == 0120000;
}

struct DirTime {
    std::vector<std::string> parts;
    core::u32 time;
};

} // namespace

bool ExtractAll(ArchiveFile& archive, const std::string& destination,
                [[maybe_unused]] const ExtractOptions& options,
                const std::function<void(const std::string&, const std::string&)>& problem) {
    ::mkdir(destination.c_str(), 0755);
    Fd root(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
        problem(destination, std::strerror(errno));
        return false;
    }
    bool all = true;
    std::vector<DirTime> dirTimes;
    core::Status st = archive.ForEach([&](const core::Header& h) {
        const std::string shown = MemberDisplayName(h);
        auto parts = MemberComponentsUtf8(h);
        if (parts.empty()) {
            problem(shown, "no usable name");
            all = false;
            return core::Status::Ok;
        }
        if (options.flat && h.IsDirectory())
            return core::Status::Ok;
        if (options.select && !options.select(shown))
            return core::Status::Ok;
        if (options.flat)
            parts.erase(parts.begin(), parts.end() - 1);
        if (IsSymlink(h)) {
            problem(shown, "symbolic link not extracted");
            all = false;
            return core::Status::Ok;
        }
        const core::u32 mtime = MemberUnixTime(h);
        if (h.IsDirectory()) {
            Fd d = OpenFolder(root.get(), parts, parts.size());
            if (d.get() < 0) {
                problem(shown, std::strerror(errno));
                all = false;
            } else {
                dirTimes.push_back({parts, mtime});
            }
            return core::Status::Ok;
        }
        Fd dir = OpenFolder(root.get(), parts, parts.size() - 1);
        if (dir.get() < 0) {
            problem(shown, std::strerror(errno));
            all = false;
            return core::Status::Ok;
        }
        const char* leaf = parts.back().c_str();
        Fd file(
            ::openat(dir.get(), leaf, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (file.get() < 0) {
            problem(shown, std::strerror(errno));
            all = false;
            return core::Status::Ok;
        }
        FileSink sink{file.get()};
        core::Status s = archive.Extract(h, core::Sink{&sink, &FileSink::Write});
        if (s != core::Status::Ok) {
            problem(shown,
                    sink.error ? std::strerror(sink.error) : ResultText(CodeForStatus(int(s))));
            all = false;
            ::unlinkat(dir.get(), leaf, 0);
            return s == core::Status::WriteError || s == core::Status::ReadError ? s
                                                                                 : core::Status::Ok;
        }
        if (h.hasUnixMode)
            ::fchmod(file.get(), h.unixMode & 0777);
        timespec times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
        ::futimens(file.get(), times);
        return core::Status::Ok;
    });
    if (st != core::Status::Ok) {
        if (st != core::Status::WriteError && st != core::Status::ReadError)
            problem("(archive)", ResultText(CodeForStatus(int(st))));
        all = false;
    }
    // Folder times last, deepest first, as extracting into them changed them.
    for (auto it = dirTimes.rbegin(); it != dirTimes.rend(); ++it) {
        Fd d = OpenFolder(root.get(), it->parts, it->parts.size());
        if (d.get() >= 0) {
            timespec times[2] = {{static_cast<time_t>(it->time), 0},
                                 {static_cast<time_t>(it->time), 0}};
            ::futimens(d.get(), times);
        }
    }
    return all;
}

} // namespace unlha
