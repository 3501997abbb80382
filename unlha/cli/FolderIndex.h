#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace unlha::cli {

// The names in one folder, read once and then kept current from the kernel's notices of
// changes (inotify), so that finding a name in any letter case costs no read of the folder.
// A look-up sees every change made before it, by any process, as a read of the folder would.
class FolderIndex {
public:
    explicit FolderIndex(const std::string& folder);
    ~FolderIndex();
    FolderIndex(const FolderIndex&) = delete;
    FolderIndex& operator=(const FolderIndex&) = delete;

    // As SfxHooks::find: the entry of that very name, else the only one whose name differs
    // from it in letter case only. False when the index cannot tell: for another folder,
    // without notices (or on a network file system), or when several entries differ from
    // the name in letter case only.
    bool Find(const std::string& folder, const std::string& name,
              std::optional<std::string>& found);

    // Equal for two names exactly when they differ in letter case only (ASCII, as DOS
    // compares names: platform::SameNameIgnoringCase).
    static std::string Folded(const std::string& name);

private:
    bool Read();
    bool CatchUp();
    bool Recheck(const std::string& name);

    std::string folder_;
    int dir_ = -1;
    int notices_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    bool current_ = false; // false for good once the notices cannot be trusted
    // Entries by their Folded() names.
    std::unordered_map<std::string, std::vector<std::string>> names_;
};

} // namespace unlha::cli
