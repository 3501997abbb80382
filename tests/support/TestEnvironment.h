#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vbtest {

// A test's own world: a temporary folder with a settings folder, a system folder, a runtime
// folder and one native directory per drive letter, written to drives.ini and installed as the
// DriveWorld. The process working directory becomes the C: root (or `workingDrive`'s).
// Everything is undone and removed when it goes out of scope.
class TestEnvironment {
public:
    // `drives` maps letters to folder names below the temporary root; a letter mapped to an
    // empty name is a drive that is not ready (its folder does not exist).
    explicit TestEnvironment(std::map<char, std::string> drives = {{'C', "c"}},
                             char workingDrive = 'C');
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path ConfigDir() const { return root_ / "config" / "vellumbox"; }
    std::filesystem::path SystemDir() const { return root_ / "system"; }
    // The native directory of a drive.
    std::filesystem::path Drive(char letter) const;

    // Writes a file below a drive (folders are created); returns its native path.
    std::filesystem::path WriteFile(char letter, const std::string& relative,
                                    const std::string& content = "x");
    std::filesystem::path MakeDir(char letter, const std::string& relative);

    // Re-reads drives.ini and installs the world again (after a test changed the table).
    void Reinstall();

private:
    std::filesystem::path root_;
    std::filesystem::path oldCwd_;
    std::map<std::string, std::string> oldEnv_;
    std::map<char, std::filesystem::path> drives_;
};

} // namespace vbtest
