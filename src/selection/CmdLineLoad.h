#pragma once

#include "selection/QueueList.h"

#include <string>
#include <string_view>

namespace vellum::selection {

// True when the file can be opened for reading.
bool File_Check(const std::string& path);

// Queues each blank-separated name of the command line that names a readable file, exactly as
// typed (no upper-casing, no duplicate test, no limit). A double quote anywhere empties the
// queue and adds nothing.
void CmdLine_Load(std::string_view commandLine, QueueList& queue);

} // namespace vellum::selection
