#pragma once

#include "platform/HelpService.h"
#include "platform/MessageService.h"

#include <filesystem>

namespace vellum::bench {

// A private world for the bench and its children: drive C: is a temporary folder, with the
// settings, runtime and system folders beside it (set in the environment). The library is
// copied into the system folder. Removed again when the bench ends.
class BenchWorld {
public:
    BenchWorld();
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
    const std::filesystem::path& Root() const { return root_; }
    // The native folder of drive C:.
    std::filesystem::path C() const { return root_ / "c"; }

private:
    std::filesystem::path root_;
};

// Message and help services that show nothing.
struct Silent : platform::MessageService, platform::HelpService {
    void Show(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    void ShowContents(const std::string&) override {}
    void ShowContext(const std::string&, int) override {}
};

} // namespace vellum::bench
