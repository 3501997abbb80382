#include "selection/QueueDrop.h"

#include "common/PathText.h"
#include "dosworld/DriveWorld.h"
#include "dosworld/Wildcard.h"
#include "selection/WorkQueue.h"

namespace vellum::selection {

void Queue_AddDropped(const std::vector<std::string>& nativePaths, const std::string& pattern,
                      QueueList& queue, platform::MessageService& messages) {
    const platform::DriveWorld& world = platform::DriveWorld::Current();
    std::unordered_set<std::string> queued;
    for (int i = 0; i < queue.Count(); ++i)
        queued.insert(Path_Upper(queue.Entry(i)));
    for (const std::string& native : nativePaths) {
        const auto dos = world.ToDosFile(native);
        if (!dos)
            continue;
        std::string dir = Dir_Get(*dos);
        if (dir.back() != '\\')
            dir += '\\';
        const auto real = world.LookupFile(dir, dos->substr(dos->rfind('\\') + 1));
        if (!real || !platform::WildcardMatch(*real, pattern))
            continue;
        if (queue.Count() > kQueueLimit - 1) {
            messages.Show(kQueueFullMessage);
            break;
        }
        Queue_Add(queue, queued, Path_Upper(dir + *real));
    }
}

} // namespace vellum::selection
