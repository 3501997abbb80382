#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace vellum::runlog {

// What changed in the log, passed to the view after every change.
enum class LogChange {
    Appended, // one line added at the end
    Rotated,  // the first line dropped and one line added at the end
    Cleared,  // every line removed, nothing selected
    Selected, // only the selected index moved (SetSelected)
};

// The run log lstExec: lines in the order written, with one selected index (-1 for none).
// At most 30002 lines are held: once the selection is past index 30000, each new line drops
// the oldest one.
class RunLog {
public:
    using ChangeHandler = std::function<void(LogChange)>;

    static constexpr int kRotateAfter = 30000;

    // Appends one line and selects it; the view is told at once so that it can repaint before
    // the next library call.
    void AddExec(const std::string& strData);
    // Empties the log; the selection becomes -1.
    void Clear();

    const std::deque<std::string>& Lines() const { return lines_; }
    std::size_t Count() const { return lines_.size(); }
    int Selected() const { return selected_; }
    // Moves the selection (the view's own clicks); out-of-range indexes select nothing.
    void SetSelected(int index);

    // One handler, called after every change (replaces any earlier one; empty to remove).
    void SetOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }

private:
    void Notify(LogChange change);

    std::deque<std::string> lines_;
    int selected_ = -1;
    ChangeHandler onChange_;
};

} // namespace vellum::runlog
