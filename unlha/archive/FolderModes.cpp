/*
 * Remembers by device and inode which folders a run made, so that Apply gives stored permission
 * bits to those alone: a stored 0777 under umask 022 becomes 0755.
 */
#include "unlha/archive/FolderModes.h"

#include <cstdio>
#include <sys/stat.h>

namespace unlha {

void FolderModes::Made(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0)
        made_.insert({st.st_dev, st.st_ino});
}

void FolderModes::Apply(int fd, unsigned mode) const {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && made_.count({st.st_dev, st.st_ino}))
        ::fchmod(fd, static_cast<mode_t>(mode & 0777) & ~CurrentUmask());
}

mode_t CurrentUmask() {
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found)
            return static_cast<mode_t>(mask);
    }
    // umask can be read only by setting it, so for a moment 022 holds for the whole process, other
    // threads included.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace unlha
