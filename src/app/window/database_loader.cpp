// The databases read off the window's thread.
#include "app/window/database_loader.h"

#include <QThread>

database_loader::database_loader(QObject* parent) : QObject(parent) {}

database_loader::~database_loader()
{
    if (thread_)
        thread_->wait();
}

void database_loader::start(std::vector<std::string> files, done_handler done)
{
    auto result = std::make_shared<zeziver::loaded_databases>();
    thread_ = QThread::create(
        [result, files = std::move(files)] { *result = zeziver::load_databases(files); });
    thread_->setParent(this);
    // finished comes from the loading thread; the context object queues the handler here.
    connect(thread_, &QThread::finished, this, [result, done = std::move(done)] { done(*result); });
    thread_->start();
}
