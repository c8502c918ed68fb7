// Loads the cartridge databases once, on a thread of their own, and hands them to the window's
// thread: the window shows and answers while the XML is read.
#pragma once

#include "database/cartridge_database.h"

#include <QObject>

#include <functional>
#include <memory>

class QThread;

class database_loader : public QObject {
  public:
    using done_handler = std::function<void(zeziver::loaded_databases&)>;

    explicit database_loader(QObject* parent);
    // Waits for a load still running: its thread may not outlive the window.
    ~database_loader() override;

    // Reads the default databases; done runs on this object's thread when they are read.
    void start(done_handler done);

  private:
    QThread* thread_ = nullptr;
};
