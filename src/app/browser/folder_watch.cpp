// The watch on the listed folder.
#include "app/browser/folder_watch.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// Long enough to gather a burst of changes, short enough that a new file shows at once.
constexpr int settle_ms = 150;

} // namespace

folder_watch::folder_watch(QObject* parent, std::function<bool()> busy)
    : QObject(parent), busy_(std::move(busy)), watcher_(new QFileSystemWatcher(this)),
      settle_(new QTimer(this))
{
    settle_->setSingleShot(true);
    settle_->setInterval(settle_ms);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
    connect(settle_, &QTimer::timeout, this, [this] {
        // While a key is held or a press is dragged the list stays as it is; it follows once
        // the user lets go.
        if (busy_())
            settle_->start();
        else
            emit changed();
    });
}

void folder_watch::watch(const std::string& folder)
{
    if (folder == folder_ && !watcher_->directories().isEmpty())
        return;
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    folder_ = folder;
    watcher_->addPath(QFile::decodeName(QByteArray::fromStdString(folder)));
}
