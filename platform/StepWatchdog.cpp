/*
 * Shuts down a socket when a step outlasts its deadline, so that a call blocked on it returns.
 * Start and Stop only change state under the mutex; one thread, made at the first Start and
 * reused, sleeps on the condition variable and acts.
 */
#include "platform/StepWatchdog.h"

#include <sys/socket.h>

namespace zentrova::platform {

StepWatchdog::~StepWatchdog() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void StepWatchdog::Start(int socket, std::chrono::milliseconds deadline) {
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
        socket_ = socket;
        deadline_ = std::chrono::steady_clock::now() + deadline;
        fired_ = false;
        if (!thread_.joinable()) {
            thread_ = std::thread(&StepWatchdog::Watch, this);
        }
    }
    changed_.notify_all();
}

void StepWatchdog::Stop() {
    {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }
    changed_.notify_all();
}

void StepWatchdog::Watch() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (!armed_) {
            changed_.wait(lock);
            continue;
        }
        // Start may rearm during the wait: armed for second 5, then again for second 8, a timeout
        // at 5 finds that the deadlines differ and leaves the new step alone.
        const auto deadline = deadline_;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && armed_ &&
            deadline_ == deadline) {
            // Under the lock, so that the step cannot end and its connection close meanwhile.
            fired_ = true;
            armed_ = false;
            if (socket_ >= 0) {
                ::shutdown(socket_, SHUT_RDWR);
            }
        }
    }
}

}  // namespace zentrova::platform
