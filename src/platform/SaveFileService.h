#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vellum::platform {

struct SaveFileRequest {
    // Pairs of a caption and its pattern, e.g. {"LogFile(*.LOG)", "*.LOG"}; the first is preset.
    std::vector<std::pair<std::string, std::string>> filters;
    std::string defaultSuffix; // added to a name typed without an extension, e.g. "LOG"
    std::string initialFolder; // native folder the dialog opens in
};

// The save-file dialog. It never warns about an existing file itself.
class SaveFileService {
public:
    virtual ~SaveFileService() = default;
    // The chosen native path, or nothing when the user cancelled.
    virtual std::optional<std::string> AskFileName(const SaveFileRequest& request) = 0;
};

} // namespace vellum::platform
