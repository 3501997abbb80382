#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace unlha {

// Temporary files beside their targets, where a file system has no unnamed files: hidden
// names ".unlha-" and 12 hex digits, each under an flock while its run writes it. A run
// killed on the way leaves its file unlocked, so a later run that writes into the folder
// tells it from a live run's (a process id is no such mark: ids are reused, and other
// namespaces share the folder) and removes it.

// A fresh name of that form.
std::string MarkedTempName();
bool IsMarkedTempName(std::string_view name);

// Makes a marked file in `dir` with `mode` (less the umask), locked for as long as the
// descriptor is open; the descriptor and its name, or -1 with errno set.
int CreateMarkedTemp(int dir, mode_t mode, std::string& name);

// Removes the marked files of `dir` that no run holds: regular files of this user that can
// be opened and locked. Once per folder in a process; later calls do nothing.
void SweepMarkedTemps(int dir);

} // namespace unlha
