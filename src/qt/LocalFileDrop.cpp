#include "LocalFileDrop.h"

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

// Empty unless the first dropped item is a local file.
QString DroppedLocalPath(const QMimeData& mime) {
    if (!mime.hasUrls() || mime.urls().isEmpty() || !mime.urls().first().isLocalFile()) return {};
    return QDir::toNativeSeparators(mime.urls().first().toLocalFile());
}

class LocalFileDrop : public QObject {
public:
    explicit LocalFileDrop(QLineEdit& edit) : QObject(&edit), edit_(edit) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (DroppedLocalPath(*drag->mimeData()).isEmpty()) return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const QString path = DroppedLocalPath(*drop->mimeData());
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
};

}  // namespace

void AcceptDroppedFilePaths(QLineEdit& edit) {
    edit.setAcceptDrops(true);
    edit.installEventFilter(new LocalFileDrop(edit));
}
