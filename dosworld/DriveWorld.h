#pragma once

#include "dosworld/DosPath.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellum::platform {

// One drive letter and the native directory it stands for.
struct DriveInfo {
    char letter = 0;
    std::string root;
};

// The DOS view of the Linux file system: drive letters mapped to native directories, a current
// folder per drive, case-insensitive name resolution. Every path the program shows, queues or
// hands to the archiver goes through here.
class DriveWorld {
public:
    DriveWorld(std::vector<DriveInfo> drives, const std::string& nativeWorkingDir);

    // C: = the home directory, Z: = /.
    static std::vector<DriveInfo> DefaultDrives();
    // The table of drives.ini in the config folder ([Drives] C=/path ...) or the default one,
    // with the process's working directory.
    static DriveWorld FromConfig();

    // The world the program uses; built by FromConfig() on first use unless one was installed.
    static const DriveWorld& Current();
    static void Install(DriveWorld world);

    const std::vector<DriveInfo>& Drives() const { return drives_; }
    bool HasDrive(char letter) const;
    // Listed but unusable when its directory is missing or unreadable.
    bool IsReady(char letter) const;
    std::optional<std::string> DriveRoot(char letter) const;

    // The drive's current folder as a DOS path, "C:\" at first.
    std::string CurrentFolder(char letter) const;
    char WorkingDrive() const { return workingDrive_; }
    // The process's working folder as a DOS path.
    std::string WorkingFolder() const { return CurrentFolder(workingDrive_); }

    // Makes a DOS path absolute: "X:\A", "X:A" (from X's current folder), "\A" (working drive),
    // "A" (working folder). Folds "." and ".."; fails on an unmapped drive, "/" or NUL in a name,
    // or ".." above the root. The names keep the case given.
    std::optional<DosPath> Parse(std::string_view dosPath) const;
    std::optional<std::string> Absolute(std::string_view dosPath) const;
    // As Absolute, with every existing component in its real case.
    std::optional<std::string> Canonical(std::string_view dosPath) const;

    // The native path for a DOS path on a ready drive. Components resolve without regard to
    // case (an exact match wins); components that do not exist are kept as given.
    std::optional<std::string> ToNative(std::string_view dosPath) const;
    // The DOS path of a native path, through the drive with the longest matching root.
    std::optional<std::string> ToDos(std::string_view nativePath) const;
    // The DOS path of an existing ordinary file given by its absolute native path (from the
    // command line or a drop).
    std::optional<std::string> ToDosFile(std::string_view nativePath) const;

    bool FolderExists(std::string_view dosPath) const;
    // Subfolders, in name order; hidden ones and names that cannot be DOS names are left out.
    std::optional<std::vector<std::string>> ListFolders(std::string_view dosDir) const;
    // Ordinary files matching a ";"-separated wildcard list, in name order.
    std::optional<std::vector<std::string>> ListFiles(std::string_view dosDir,
                                                      std::string_view patterns) const;
    // The real name of an ordinary file of that name in the folder (hidden and system files are
    // not found).
    std::optional<std::string> LookupFile(std::string_view dosDir, std::string_view name) const;
    // True for an ordinary file that opens for reading; never waits (pipes, devices: false).
    bool CanOpenForReading(std::string_view dosPath) const;
    // Creates one folder level; fails when it exists or the parent is missing.
    bool MakeFolder(std::string_view dosPath) const;

private:
    struct Resolved {
        char drive = 0;
        std::string native;
        std::vector<std::string> realParts;
        bool exists = false;
    };
    std::optional<Resolved> Resolve(const DosPath& path) const;
    std::optional<Resolved> Resolve(std::string_view dosPath) const;
    // Entries of one kind (DT_DIR or DT_REG), filtered by the wildcard list when one is given.
    std::optional<std::vector<std::string>> List(std::string_view dosDir, unsigned char type,
                                                 std::optional<std::string_view> patterns) const;
    const DriveInfo* Find(char letter) const;

    std::vector<DriveInfo> drives_;
    std::vector<std::string> current_;
    char workingDrive_ = 0;
};

} // namespace vellum::platform
