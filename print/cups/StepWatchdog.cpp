#include "print/cups/StepWatchdog.h"

#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zentrova::print {

// The thread that watches the steps of every talk, and what it watches.
class StepWatcher {
  public:
    using Clock = std::chrono::steady_clock;

    // Made at the first step and kept to the end of the process: talks that were given up on
    // may still be going while the program ends.
    static StepWatcher& Instance() {
        static auto* watcher = new StepWatcher;
        return *watcher;
    }

    void Start(StepWatchdog& watch, int socket, std::chrono::milliseconds deadline) {
        bool sooner = false;
        {
            std::lock_guard lock(mutex_);
            if (std::find(watches_.begin(), watches_.end(), &watch) == watches_.end()) {
                watches_.push_back(&watch);
            }
            watch.armed_ = true;
            watch.socket_ = socket;
            watch.deadline_ = Clock::now() + deadline;
            watch.fired_ = false;
            sooner = watch.deadline_ < wakeAt_;
        }
        if (sooner) {
            woken_.notify_one();
        }
    }

    // The watching thread finds the step ended when its deadline comes.
    void Stop(StepWatchdog& watch) {
        std::lock_guard lock(mutex_);
        watch.armed_ = false;
    }

    void EndNow(StepWatchdog& watch) {
        {
            std::lock_guard lock(mutex_);
            if (!watch.armed_) {
                return;
            }
            watch.deadline_ = Clock::now();
        }
        woken_.notify_one();
    }

    void Forget(StepWatchdog& watch) {
        std::lock_guard lock(mutex_);
        watches_.erase(std::remove(watches_.begin(), watches_.end(), &watch), watches_.end());
    }

  private:
    StepWatcher() { std::thread(&StepWatcher::Watch, this).detach(); }

    void Watch() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wakeAt_ = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (StepWatchdog* watch : watches_) {
                if (!watch->armed_) {
                    continue;
                }
                if (watch->deadline_ <= now) {
                    // Under the lock, so that the step cannot end and its socket close
                    // meanwhile.
                    watch->fired_ = true;
                    watch->armed_ = false;
                    if (watch->socket_ >= 0) {
                        ::shutdown(watch->socket_, SHUT_RDWR);
                    }
                } else {
                    wakeAt_ = std::min(wakeAt_, watch->deadline_);
                }
            }
            if (wakeAt_ == Clock::time_point::max()) {
                woken_.wait(lock);
            } else {
                woken_.wait_until(lock, wakeAt_);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable woken_;
    std::vector<StepWatchdog*> watches_;
    // When the watching thread wakes next by itself; a step that must end sooner wakes it.
    Clock::time_point wakeAt_ = Clock::time_point::min();
};

StepWatchdog::~StepWatchdog() {
    StepWatcher::Instance().Forget(*this);
}

void StepWatchdog::Start(int socket, std::chrono::milliseconds deadline) {
    StepWatcher::Instance().Start(*this, socket, deadline);
}

void StepWatchdog::Stop() {
    StepWatcher::Instance().Stop(*this);
}

void StepWatchdog::EndNow() {
    StepWatcher::Instance().EndNow(*this);
}

}  // namespace zentrova::print
