#pragma once

namespace vellum::platform {

// The hourglass pointer and letting pending window events through during long work.
class UiService {
public:
    virtual ~UiService() = default;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    virtual void ProcessPendingEvents() = 0;
};

} // namespace vellum::platform
