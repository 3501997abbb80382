#include "selection/CmdLineLoad.h"

#include "dosworld/DriveWorld.h"

namespace vellum::selection {

bool File_Check(const std::string& path) {
    return platform::DriveWorld::Current().CanOpenForReading(path);
}

namespace {

void LoadWords(std::string_view text, QueueList& queue) {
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

} // namespace

void CmdLine_Load(std::string_view text, QueueList& queue) {
    if (text.find('"') != std::string_view::npos) {
        queue.Clear();
        return;
    }
    LoadWords(text, queue);
}

void CmdLine_Load(const std::vector<std::string>& arguments, QueueList& queue) {
    if (CmdLine_Text(arguments).find('"') != std::string::npos) {
        queue.Clear();
        return;
    }
    for (const std::string& argument : arguments) {
        if (auto dos = platform::DriveWorld::Current().ToDosFile(argument)) {
            if (File_Check(*dos))
                queue.Append(*dos);
        } else {
            LoadWords(argument, queue);
        }
    }
}

std::string CmdLine_Text(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        text += (i > 0 ? " " : "") + arguments[i];
    return text;
}

} // namespace vellum::selection
