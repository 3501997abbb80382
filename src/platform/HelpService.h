#pragma once

#include <string>

namespace vellum::platform {

// The help viewer: opens a help file, found by name on the program's help path.
class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void ShowContents(const std::string& helpFile) = 0;
    virtual void ShowContext(const std::string& helpFile, int contextId) = 0;
};

} // namespace vellum::platform
