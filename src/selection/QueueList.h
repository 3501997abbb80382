#pragma once

#include <string>

namespace vellum::selection {

// What the work queue ltbKaitouIn offers: ordered text entries, each selected or not, and the
// entry with the focus.
class QueueList {
public:
    virtual ~QueueList() = default;
    virtual int Count() const = 0;
    virtual std::string Entry(int index) const = 0;
    virtual void Append(const std::string& entry) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
    virtual bool Selected(int index) const = 0;
    virtual void SetSelected(int index, bool selected) = 0;
    // -1 when no entry has the focus.
    virtual int FocusIndex() const = 0;
};

// What the source file list flbFileIn offers to the add operations.
class FileSource {
public:
    virtual ~FileSource() = default;
    virtual int Count() const = 0;
    virtual std::string Name(int index) const = 0;
    virtual bool Selected(int index) const = 0;
    virtual void ClearSelection() = 0;
};

} // namespace vellum::selection
