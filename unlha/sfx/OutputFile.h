#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace unlha {

// A file written unnamed (O_TMPFILE) in its folder and linked in under its name when complete;
// where the file system has no unnamed files, under a marked temporary name (MarkedTemp.h)
// that is renamed. Until Commit() succeeds nothing has the file's name, and a failure, or a
// run killed on the way, leaves nothing behind (the fallback's temporary file only survives a
// kill, until a later run into the folder removes it). Outputs may be written from several
// threads at once.
class OutputFile {
public:
    // Unnamed where the file system allows it; Named always takes the fallback.
    enum class Naming { Unnamed, Named };

    OutputFile(std::string folder, std::string name, Naming naming = Naming::Unnamed);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Create();
    // Buffered; the first failure sticks (Ok() false, Error() its errno).
    void Write(const void* data, std::size_t size);
    bool Ok() const { return error_ == 0; }
    // The bytes written so far, and a way to take back all after the first `size` of them.
    std::uint64_t Size() const { return size_; }
    bool CutBack(std::uint64_t size);
    int Error() const { return error_; }
    // The file being written, once created: its device and inode tell it from any other.
    bool Stat(struct stat& file) const { return fd_ >= 0 && ::fstat(fd_, &file) == 0; }
    // Flushes, syncs and puts the file in place. With `replace`, a file of the name is
    // replaced, and `replaced`, an existing file of another letter case that the new one
    // stands for, is removed afterwards. Without it, a file of the name is never replaced,
    // even one that appeared while this one was written: the commit fails with EEXIST.
    bool Commit(bool replace, const std::string& replaced = "");

private:
    bool Flush();
    void WriteOut(const char* data, std::size_t size);
    bool OpenNamed(int dir);
    bool LinkUnnamed(const std::string& target);
    bool PlaceNamed(const std::string& target, bool replace);

    std::string folder_, name_, temp_;
    int fd_ = -1;
    int error_ = 0;
    std::uint64_t size_ = 0;
    Naming naming_;
    bool unnamed_ = false;
    bool committed_ = false;
    std::string buffer_;
};

} // namespace unlha
