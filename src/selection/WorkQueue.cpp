#include "selection/WorkQueue.h"

#include "common/PathText.h"
#include "platform/DriveWorld.h"

namespace vellum::selection {

void Queue_Add(QueueList& queue, const std::string& entry) {
    const std::string wanted = Path_Upper(entry);
    for (int i = 0; i < queue.Count(); ++i)
        if (Path_Upper(queue.Entry(i)) == wanted)
            return;
    queue.Append(entry);
}

void Queue_AddFiles(const std::string& folder, FileSource& files, QueueList& queue,
                    platform::MessageService& messages, bool selectedOnly) {
    std::string dir = folder;
    if (dir.empty() || dir.back() != '\\')
        dir += '\\';
    const platform::DriveWorld& world = platform::DriveWorld::Current();
    for (int i = 0; i < files.Count(); ++i) {
        if (selectedOnly && !files.Selected(i))
            continue;
        auto real = world.LookupFile(dir, files.Name(i));
        if (!real)
            continue;
        std::string entry = Path_Upper(dir + *real);
        if (queue.Count() > kQueueLimit - 1) {
            messages.Show(kQueueFullMessage);
            break;
        }
        Queue_Add(queue, entry);
    }
    files.ClearSelection();
}

void Queue_RemoveSelected(QueueList& queue) {
    int i = 0;
    while (i < queue.Count()) {
        if (queue.Selected(i))
            queue.RemoveAt(i);
        else
            ++i;
    }
}

} // namespace vellum::selection
