#include "platform/WorkBesideTheWindows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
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
    std::chrono::steady_clock::time_point deadline;
    WhenProgramEnds ending;
    bool hurried = false;
};

// The work going on now, for an exit() that comes while it runs; never destroyed, so that it
// outlives every handler that exit() runs.
struct UnderWay {
    std::mutex mutex;
    std::shared_ptr<Progress> progress;
};
UnderWay& Current() {
    static auto* underWay = new UnderWay;
    return *underWay;
}

// The program is ending: the work is hurried, once.
void Hurry(Progress& progress, std::unique_lock<std::mutex>& lock) {
    if (progress.hurried || !progress.ending.hurry) {
        return;
    }
    progress.hurried = true;
    progress.deadline =
        std::min(progress.deadline, std::chrono::steady_clock::now() + progress.ending.limit);
    lock.unlock();
    progress.ending.hurry();
    lock.lock();
}

std::shared_ptr<Progress> WorkUnderWay() {
    std::lock_guard lock(Current().mutex);
    return Current().progress;
}

void WaitForWorkAtExit() {
    if (const std::shared_ptr<Progress> progress = WorkUnderWay()) {
        std::unique_lock lock(progress->mutex);
        Hurry(*progress, lock);
        progress->ended.wait_until(lock, progress->deadline, [&] { return progress->done; });
    }
}

}  // namespace

void HurryWorkBesideTheWindows() {
    if (const std::shared_ptr<Progress> progress = WorkUnderWay()) {
        std::unique_lock lock(progress->mutex);
        Hurry(*progress, lock);
    }
}

bool WorkBesideTheWindows(std::function<void()> work, std::chrono::milliseconds limit,
                          WhenProgramEnds ending) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return true;
    }
    auto progress = std::make_shared<Progress>();
    progress->deadline = std::chrono::steady_clock::now() + limit;
    progress->ending = std::move(ending);
    static const bool watchingExit = std::atexit(WaitForWorkAtExit) == 0;
    (void)watchingExit;
    {
        std::lock_guard lock(Current().mutex);
        Current().progress = progress;
    }
    struct NoLongerUnderWay {
        ~NoLongerUnderWay() {
            std::lock_guard lock(Current().mutex);
            Current().progress.reset();
        }
    } noLongerUnderWay;
    QEventLoop loop;
    QTimer backstop;
    backstop.setSingleShot(true);
    bool backstopRan = false;
    QObject::connect(&backstop, &QTimer::timeout, &loop, [&] {
        backstopRan = true;
        loop.quit();
    });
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
    // Only an ending program gets here with time left: it waits for the work without painting,
    // within the ending's limit once the work has been hurried.
    const bool done = progress->done ||
                      (!backstopRan && progress->ended.wait_until(lock, progress->deadline,
                                                                  [&] { return progress->done; }));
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
