/*
 * An event filter on the edit box takes drags and drops of local files before the box sees them.
 * Each event is judged afresh by DroppedLocalPath: a non-empty result is accepted and, on a drop,
 * replaces the box's text, while an empty one lets the event through to the edit box's own
 * handling.
 */
#include "LocalFileDrop.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QFile>
#include <QMimeData>
#include <filesystem>
#include <vector>

#include "FileList.h"

namespace {

// Empty unless the first dropped item is a local file. Several: every local file dropped, as
// the input box shows them (see FileList.h).
QString DroppedLocalPath(const QMimeData& mime, bool several) {
    // The first item decides for the whole drop: file a, a web link, file b gives a and b, but
    // with the link first nothing is taken.
    if (!mime.hasUrls() || mime.urls().isEmpty() || !mime.urls().first().isLocalFile()) return {};
    if (!several) return QDir::toNativeSeparators(mime.urls().first().toLocalFile());
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile())
            files.emplace_back(
                QFile::encodeName(QDir::toNativeSeparators(url.toLocalFile())).toStdString());
    return QFile::decodeName(QByteArray::fromStdString(lotmend::form::WriteFileList(files)));
}

class LocalFileDrop : public QObject {
public:
    // Parented to the edit box, which deletes it, so edit_ stays valid as long as the filter is
    // used.
    LocalFileDrop(QLineEdit& edit, bool several) : QObject(&edit), edit_(edit), several_(several) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (DroppedLocalPath(*drag->mimeData(), several_).isEmpty()) return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QString path = DroppedLocalPath(*drop->mimeData(), several_);
                if (path.isEmpty()) return false;
                edit_.setText(path);
                drop->acceptProposedAction();
                return true;
            }
            default:
                return false;
        }
    }

private:
    QLineEdit& edit_;
    bool several_;
};

}  // namespace

void AcceptDroppedFilePaths(QLineEdit& edit, bool several) {
    edit.setAcceptDrops(true);
    edit.installEventFilter(new LocalFileDrop(edit, several));
}
