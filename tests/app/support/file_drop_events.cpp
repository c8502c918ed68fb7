// The drag, move and drop events of a file manager's drop.
#include "app/support/file_drop_events.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

// Sends target a synthetic drag enter, move and drop at its centre, all sharing one mime object of
// file URLs. A target that does not accept the enter gets no move or drop.
bool drop_files(QWidget* target, const std::vector<std::string>& paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    // Paths are raw file name bytes, so decodeName() turns them into Qt text before each URL is
    // built.
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
