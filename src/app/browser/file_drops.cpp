// Drops of local files on a control.
#include "app/browser/file_drops.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Raw paths of the dragged local files; empty when anything dragged is not a local file.
std::vector<std::string> local_files(const QMimeData* mime)
{
    std::vector<std::string> paths;
    // An empty list makes the event filter leave the drag to the target.
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        // One foreign URL refuses the whole drag: two local files and a web link give an empty
        // list, not two paths.
        if (!url.isLocalFile())
            return {};
        paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

// The target is the filter's parent, so the filter and the callback it holds live as long as the
// target.
class file_drop_filter : public QObject {
  public:
    file_drop_filter(QWidget* target, take_dropped_files take)
        : QObject(target), take_(std::move(take))
    {
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // QDragEnterEvent derives from QDragMoveEvent and that from QDropEvent, so one cast
            // serves all three.
            auto* drag = static_cast<QDropEvent*>(event);
            const std::vector<std::string> paths = local_files(drag->mimeData());
            if (paths.empty())
                return QObject::eventFilter(watched, event);
            // A copy is answered whatever the source proposed, so that a source offering a move
            // does not remove its files afterwards.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            // Entering and moving must be accepted for Qt to deliver the drop, but only the drop
            // hands the paths over.
            if (event->type() == QEvent::Drop)
                take_(paths);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

  private:
    take_dropped_files take_;
};

} // namespace

void accept_file_drops(QWidget* target, take_dropped_files take)
{
    // Without this Qt sends the target no drag events, and the filter would have nothing to see.
    target->setAcceptDrops(true);
    target->installEventFilter(new file_drop_filter(target, std::move(take)));
}
