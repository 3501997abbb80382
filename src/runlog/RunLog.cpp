#include "runlog/RunLog.h"

namespace vellum::runlog {

void RunLog::AddExec(const std::string& strData) {
    const int index = selected_;
    if (index > kRotateAfter) {
        lines_.pop_front();
        lines_.push_back(strData);
        selected_ = index;
        Notify(LogChange::Rotated);
        return;
    }
    lines_.push_back(strData);
    selected_ = index + 1;
    Notify(LogChange::Appended);
}

void RunLog::Clear() {
    lines_.clear();
    selected_ = -1;
    Notify(LogChange::Cleared);
}

void RunLog::SetSelected(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size())
        index = -1;
    if (index == selected_)
        return;
    selected_ = index;
    Notify(LogChange::Selected);
}

void RunLog::Notify(LogChange change) {
    if (onChange_)
        onChange_(change);
}

} // namespace vellum::runlog
