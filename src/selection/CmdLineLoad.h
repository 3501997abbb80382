#pragma once

#include "selection/QueueList.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellum::selection {

// True when the file can be opened for reading.
bool File_Check(const std::string& path);

// Queues each blank-separated name of the command line that names a readable file, exactly as
// typed (no upper-casing, no duplicate test, no limit). A double quote anywhere empties the
// queue and adds nothing.
void CmdLine_Load(std::string_view commandLine, QueueList& queue);

// The same for the program's arguments one by one: an argument that is the absolute native
// path of an existing file is one word, blanks and all, and is queued as its DOS path; the
// other arguments are blank-separated as above.
void CmdLine_Load(const std::vector<std::string>& arguments, QueueList& queue);

// The arguments joined by single blanks: the command-line text.
std::string CmdLine_Text(const std::vector<std::string>& arguments);

} // namespace vellum::selection
