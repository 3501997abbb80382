#pragma once

#include <set>
#include <sys/types.h>
#include <utility>

namespace unlha {

// Stored folder modes as tar sets them: last, less the umask, and only on the folders this
// run made; a folder that was there keeps its mode.
class FolderModes {
public:
    // The folder `fd` was made by this run.
    void Made(int fd);
    // Gives the folder `fd` the stored mode `mode` (its permission bits, less the umask) when
    // this run made it.
    void Apply(int fd, unsigned mode) const;

private:
    std::set<std::pair<dev_t, ino_t>> made_;
};

// The process's umask, read without changing it where /proc tells it.
mode_t CurrentUmask();

} // namespace unlha
