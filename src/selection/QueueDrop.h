#pragma once

#include "platform/MessageService.h"
#include "selection/QueueList.h"

#include <string>
#include <vector>

namespace vellum::selection {

// Files dropped on the window, by their native paths: each existing file that the source file
// list's `pattern` would offer is queued as its upper-cased DOS path, as the add buttons do,
// with the same duplicate test and the same limit and message.
void Queue_AddDropped(const std::vector<std::string>& nativePaths, const std::string& pattern,
                      QueueList& queue, platform::MessageService& messages);

} // namespace vellum::selection
