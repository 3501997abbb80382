// frmMain: files dropped from a file manager join the queue.
#include "app/frmMain.h"

#include "platform/qt/FileList.h"
#include "selection/QueueDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace vellum {
namespace {

bool HasLocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

// The path's own bytes: a name that is not UTF-8 stays percent-encoded in the URL.
std::string NativePath(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!Running() && HasLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dropEvent(QDropEvent* event) {
    if (Running() || !HasLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(NativePath(url));
    services_.ui.BeginWait();
    selection::Queue_AddDropped(paths, flbFileIn->Pattern(), *queue_, services_.messages);
    Button_Check();
    services_.ui.EndWait();
}

} // namespace vellum
