#pragma once

#include <string>

namespace vellum::platform {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void Clear() = 0;
    // Plain text (UTF-8); implementations may offer other encodings beside it.
    virtual void SetText(const std::string& text) = 0;
};

} // namespace vellum::platform
