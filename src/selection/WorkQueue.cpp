#include "selection/WorkQueue.h"

#include "common/PathText.h"
#include "dosworld/DriveWorld.h"

namespace vellum::selection {

void Queue_Add(QueueList& queue, std::unordered_set<std::string>& queued,
               const std::string& entry) {
    if (queued.insert(Path_Upper(entry)).second)
        queue.Append(entry);
}

void Queue_AddFiles(const std::string& folder, FileSource& files, QueueList& queue,
                    platform::MessageService& messages, bool selectedOnly) {
    std::string dir = folder;
    if (dir.empty() || dir.back() != '\\')
        dir += '\\';
    const platform::DriveWorld& world = platform::DriveWorld::Current();
    std::unordered_set<std::string> queued;
    for (int i = 0; i < queue.Count(); ++i)
        queued.insert(Path_Upper(queue.Entry(i)));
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
        Queue_Add(queue, queued, entry);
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
