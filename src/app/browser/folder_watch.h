// Watching the listed folder, so that entries made, removed or renamed behind the program show
// without F5.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class QFileSystemWatcher;
class QTimer;

class folder_watch : public QObject {
    Q_OBJECT

  public:
    // busy says whether the user is in the middle of something on the list (a key held down,
    // a press or a drag), which a new listing must not disturb.
    folder_watch(QObject* parent, std::function<bool()> busy);

    // Watches folder from now on instead of the one before. A folder the system cannot watch
    // is not followed; F5 still lists it again.
    void watch(const std::string& folder);

  signals:
    // The folder changed a moment ago, and the user is not busy: it should be listed again.
    void changed();

  private:
    std::function<bool()> busy_;
    QFileSystemWatcher* watcher_;
    // Gathers a burst of changes (a copy, a split's files) into one listing.
    QTimer* settle_;
    std::string folder_;
};
