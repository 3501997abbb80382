#include "selection/CmdLineLoad.h"

#include "platform/DriveWorld.h"

namespace vellum::selection {

bool File_Check(const std::string& path) {
    return platform::DriveWorld::Current().CanOpenForReading(path);
}

void CmdLine_Load(std::string_view text, QueueList& queue) {
    if (text.find('"') != std::string_view::npos) {
        queue.Clear();
        return;
    }
    std::size_t pos = 0;
    while (true) {
        std::size_t blank = text.find(' ', pos);
        std::string token(text.substr(pos, blank == std::string_view::npos ? blank : blank - pos));
        if (!token.empty() && File_Check(token))
            queue.Append(token);
        if (blank == std::string_view::npos)
            break;
        pos = blank + 1;
    }
}

} // namespace vellum::selection
