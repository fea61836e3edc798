#include "platform/WorkBesideTheWindows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace zentrova::platform {
namespace {

// Shared by the worker and the waiting thread, which may stop waiting before the work ends.
struct Progress {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;  // what the work threw, for the waiting thread
    QEventLoop* loop = nullptr;  // the loop to wake, while one waits
};

}  // namespace

bool WorkBesideTheWindows(std::function<void()> work, std::chrono::milliseconds limit) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto progress = std::make_shared<Progress>();
    QEventLoop loop;
    QTimer backstop;
    backstop.setSingleShot(true);
    QObject::connect(&backstop, &QTimer::timeout, &loop, &QEventLoop::quit);
    {
        std::lock_guard lock(progress->mutex);
        progress->loop = &loop;
    }
    std::thread worker([progress, work = std::move(work)] {
        // Carried to the waiting thread rather than ending the program here.
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(progress->mutex);
        progress->failure = failure;
        progress->done = true;
        progress->ended.notify_all();
        if (progress->loop) {
            QMetaObject::invokeMethod(progress->loop, &QEventLoop::quit, Qt::QueuedConnection);
        }
    });
    backstop.start(limit);
    // Returns when the work has ended, at the limit, or at once when the program is ending.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    std::unique_lock lock(progress->mutex);
    progress->loop = nullptr;
    // Only an ending program gets here with time left: it waits for the work without painting.
    const bool done = progress->ended.wait_until(lock, deadline, [&] { return progress->done; });
    lock.unlock();
    if (!done) {
        // Whatever it throws later goes with it: the caller has been told it did not end.
        worker.detach();
        return false;
    }
    worker.join();
    if (progress->failure) {
        std::rethrow_exception(progress->failure);
    }
    return true;
}

}  // namespace zentrova::platform
