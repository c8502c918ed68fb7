// Loads the cartridge databases once, on a thread of their own, and hands them to the window's
// thread: the window shows and answers while the XML is read.
#pragma once

#include "database/cartridge_database.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QThread;

class database_loader : public QObject {
  public:
    using done_handler = std::function<void(zeziver::loaded_databases&)>;

    explicit database_loader(QObject* parent);
    // Waits for a load still running: its thread may not outlive the window.
    ~database_loader() override;

    // Reads the files as databases (absolute paths: the loading thread reads no folder of the
    // window's); done runs on this object's thread when they are read.
    void start(std::vector<std::string> files, done_handler done);

  private:
    QThread* thread_ = nullptr;
};
