#pragma once

#include "platform/ClipboardService.h"

namespace vellum::platform {

// The system clipboard. Text goes on it as UTF-8 "text/plain" (and "text/plain;charset=utf-8")
// with LF line ends and, beside it, as CP932 bytes under kCp932MimeType, byte for byte with its
// CR LF.
class QtClipboardService : public ClipboardService {
public:
    static constexpr const char* kCp932MimeType = "text/plain;charset=Shift_JIS";

    void Clear() override;
    void SetText(const std::string& text) override;
};

} // namespace vellum::platform
