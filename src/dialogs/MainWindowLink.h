#pragma once

#include <string>

namespace vellum {

// What the dialogs need of the main window, which implements it.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    virtual void Pattern_Make() = 0;
    virtual void Clear_Cbx() = 0;
    virtual void Path_Check() = 0;
    // The path of the destination folder list dlbDirOut.
    virtual std::string DestinationFolder() const = 0;
    // Opens a folder in dlbDirOut (its display text follows); false when it cannot be opened.
    virtual bool SetDestinationFolder(const std::string& dosPath) = 0;
};

} // namespace vellum
