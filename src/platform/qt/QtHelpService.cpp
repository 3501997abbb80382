#include "platform/qt/QtHelpService.h"

#include <QApplication>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vellum::platform {
namespace {

namespace fs = std::filesystem;

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

} // namespace

QtHelpService::~QtHelpService() {
    if (viewer_ && !viewer_->parent())
        delete viewer_.data();
}

std::string QtHelpService::HelpFolder() {
    const char* env = std::getenv("VELLUM_HELP_DIR");
    if (env && *env)
        return env;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return (exe.parent_path().parent_path() / "share" / "vellumbox").string();
}

std::string QtHelpService::FindHelpFile(const std::string& helpFile) {
    if (!helpFile.empty() && helpFile.front() == '/' && IsFile(helpFile))
        return helpFile;
    const auto cut = helpFile.find_last_of("/\\:");
    const std::string name = cut == std::string::npos ? helpFile : helpFile.substr(cut + 1);
    if (name.empty() || name == "." || name == "..")
        return {};
    const fs::path folder = HelpFolder();
    if (folder.empty())
        return {};
    if (IsFile(folder / name))
        return (folder / name).string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameIgnoringAsciiCase(it->path().filename().string(), name) && IsFile(it->path()))
            return it->path().string();
    }
    return {};
}

void QtHelpService::ShowContents(const std::string& helpFile) {
    Show(helpFile, 0, true);
}

void QtHelpService::ShowContext(const std::string& helpFile, int contextId) {
    Show(helpFile, contextId, false);
}

void QtHelpService::Show(const std::string& helpFile, int contextId, bool contents) {
    const std::string path = FindHelpFile(helpFile);
    if (path.empty())
        return;
    HelpViewer* viewer = viewer_ ? viewer_.data() : new HelpViewer(owner_);
    if (!viewer->Open(QString::fromStdString(path))) {
        if (!viewer_)
            delete viewer;
        return;
    }
    viewer_ = viewer;
    // A modal dialog blocks every window but its own children, so the viewer joins it.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* parent = modal && modal != viewer ? modal : owner_;
    if (viewer->parentWidget() != parent)
        viewer->setParent(parent, viewer->windowFlags() | Qt::Window);
    if (contents || !viewer->ShowTopic(QString::number(contextId)))
        viewer->ShowContents();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    lastFile_ = path;
    lastAnchor_ = viewer->Topic().toStdString();
}

} // namespace vellum::platform
