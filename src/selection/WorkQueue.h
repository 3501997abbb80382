#pragma once

#include "platform/MessageService.h"
#include "selection/QueueList.h"

#include <string>
#include <unordered_set>

namespace vellum::selection {

inline constexpr int kQueueLimit = 1000;
inline constexpr const char* kQueueFullMessage =
    "連続で実行できるファイル数は最大１０００までです。";

// Appends the entry unless the queue holds it already: `queued` holds the queue's entries after
// Path_Upper, and gets the new one.
void Queue_Add(QueueList& queue, std::unordered_set<std::string>& queued, const std::string& entry);

// btnOneAdd (selectedOnly) and btnAllAdd: queues files of `files` from `folder` (the source
// folder path), as upper-cased full paths, up to the limit; then clears the file selection.
// Files that have gone since the list was read are skipped.
void Queue_AddFiles(const std::string& folder, FileSource& files, QueueList& queue,
                    platform::MessageService& messages, bool selectedOnly);

// btnOneDel: removes every selected entry.
void Queue_RemoveSelected(QueueList& queue);

} // namespace vellum::selection
