#pragma once

#include <string>
#include <sys/types.h>

namespace unlha {

// An extracted file, written beside its target in the folder `dir` (an open descriptor) and
// put in place under `name` only when complete: a file that is there already is replaced as
// a name, never written through. Unnamed (O_TMPFILE) where the file system allows it, so a
// killed run leaves nothing; else under a marked temporary name (MarkedTemp.h) that the
// destructor removes, and a later run removes if this one is killed.
class NewFile {
public:
    NewFile(int dir, std::string name) : dir_(dir), name_(std::move(name)) {}
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // With `mode` less the umask, as any new file; false with errno set.
    bool Create(mode_t mode);
    int Descriptor() const { return fd_; }
    // Without `replace`, a name that is taken stays as it is: false with errno EEXIST.
    bool Commit(bool replace);

private:
    int dir_;
    std::string name_, temp_;
    int fd_ = -1;
    bool unnamed_ = false;
};

// Makes the symbolic link `name` -> `target` in `dir` the same way: under a temporary name,
// then put in place. False with errno set.
bool PlaceSymlink(int dir, const std::string& name, const std::string& target, bool replace);

} // namespace unlha
