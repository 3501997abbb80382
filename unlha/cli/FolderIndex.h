#pragma once

#include "unlha/cli/SharedNotices.h"

#include <cstdint>
#include <memory>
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

    // Called before forking processes that use this index: the notices are then read once
    // for all of them (SharedNotices), not once for each.
    void ShareNotices();

    // Equal for two names exactly when they differ in letter case only (ASCII, as DOS
    // compares names: platform::SameNameIgnoringCase).
    static std::string Folded(const std::string& name);

private:
    bool Read();
    bool CatchUp();
    bool Recheck(const std::string& name);
    bool RecheckUnsure(const std::string& key);

    std::string folder_;
    int dir_ = -1;
    int notices_ = -1;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    bool current_ = false; // false for good once the notices cannot be trusted
    std::unique_ptr<SharedNotices> shared_;
    std::uint64_t seen_ = 0; // of the shared notices
    // Entries by their Folded() names; and names that changed, asked about when looked up.
    std::unordered_map<std::string, std::vector<std::string>> names_, unsure_;
    std::size_t unsureCount_ = 0;
};

} // namespace unlha::cli
