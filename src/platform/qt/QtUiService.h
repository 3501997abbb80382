#pragma once

#include "platform/UiService.h"

namespace vellum::platform {

// The hourglass as Qt's override cursor, and one pass of the event loop.
class QtUiService : public UiService {
public:
    void BeginWait() override;
    void EndWait() override;
    void ProcessPendingEvents() override;
};

} // namespace vellum::platform
