#pragma once

#include <string>

namespace unlha {

// A file written under a temporary name in its folder and renamed when complete. Until
// Commit() succeeds, the destructor removes the temporary file, so a failure leaves nothing.
class OutputFile {
public:
    OutputFile(std::string folder, std::string name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Create();
    // Buffered; the first failure sticks (Ok() false, Error() its errno).
    void Write(const void* data, std::size_t size);
    bool Ok() const { return error_ == 0; }
    int Error() const { return error_; }
    // Flushes, closes and renames; `replaced` names an existing file of another letter case
    // that the new one stands for, which is removed afterwards.
    bool Commit(const std::string& replaced);

private:
    bool Flush();

    std::string folder_, name_, temp_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
    std::string buffer_;
};

} // namespace unlha
