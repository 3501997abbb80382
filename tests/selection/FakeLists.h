#pragma once

#include "selection/QueueList.h"

#include <string>
#include <vector>

namespace vbtest {

// An in-memory queue and file list.
struct MemoryQueue : vellum::selection::QueueList {
    struct Row {
        std::string text;
        bool selected = false;
    };
    std::vector<Row> rows;
    int focus = -1;

    int Count() const override { return static_cast<int>(rows.size()); }
    std::string Entry(int i) const override { return rows.at(i).text; }
    void Append(const std::string& e) override { rows.push_back({e, false}); }
    void RemoveAt(int i) override { rows.erase(rows.begin() + i); }
    void Clear() override { rows.clear(); }
    bool Selected(int i) const override { return rows.at(i).selected; }
    void SetSelected(int i, bool s) override { rows.at(i).selected = s; }
    int FocusIndex() const override { return focus; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Row& r : rows)
            out.push_back(r.text);
        return out;
    }
};

struct MemoryFiles : vellum::selection::FileSource {
    std::vector<std::string> names;
    std::vector<bool> selected;
    int Count() const override { return static_cast<int>(names.size()); }
    std::string Name(int i) const override { return names.at(i); }
    bool Selected(int i) const override { return selected.at(i); }
    void ClearSelection() override { selected.assign(names.size(), false); }
    bool AnySelected() const {
        for (bool s : selected)
            if (s)
                return true;
        return false;
    }
};

} // namespace vbtest
