#pragma once

#include "platform/HelpService.h"
#include "platform/qt/HelpViewer.h"

#include <QPointer>
#include <string>

namespace vellum::platform {

// The help viewer service: finds the help file on the help path and shows it in one
// HelpViewer window, at its contents or at the topic of a context number. A help file that
// cannot be found or read is ignored silently; a context number without a topic shows the
// contents.
class QtHelpService : public HelpService {
public:
    QtHelpService() = default;
    explicit QtHelpService(QWidget* owner) : owner_(owner) {}
    ~QtHelpService() override;
    QtHelpService(const QtHelpService&) = delete;
    QtHelpService& operator=(const QtHelpService&) = delete;

    // The window that owns the viewer (it closes with it). While a modal dialog is open the
    // viewer belongs to that dialog instead, so that the dialog does not block it.
    void SetParent(QWidget* owner) { owner_ = owner; }

    void ShowContents(const std::string& helpFile) override;
    void ShowContext(const std::string& helpFile, int contextId) override;

    // The folder searched for help files: $VELLUM_HELP_DIR, else share/vellumbox beside the
    // program's bin folder.
    static std::string HelpFolder();
    // The native path of a help file: an absolute path as it is when the file exists, else the
    // file name (without any folder part) looked up in HelpFolder(), an exact match before a
    // case-folded one. Empty when there is none.
    static std::string FindHelpFile(const std::string& helpFile);

    // What the last successful Show displayed: the native file and the topic ("contents" or the
    // context number). Both stay empty until then; a missing file does not change them.
    const std::string& LastFile() const { return lastFile_; }
    const std::string& LastAnchor() const { return lastAnchor_; }
    // The viewer window, once made.
    HelpViewer* Viewer() const { return viewer_; }

private:
    void Show(const std::string& helpFile, int contextId, bool contents);

    QWidget* owner_ = nullptr;
    QPointer<HelpViewer> viewer_;
    std::string lastFile_;
    std::string lastAnchor_;
};

} // namespace vellum::platform
