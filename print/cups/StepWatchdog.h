#pragma once

#include <atomic>
#include <chrono>

namespace zentrova::print {

// Bounds the steps of a talk with the print server: a step that is still going at its deadline
// has the socket it waits on shut down, so that whatever libcups waits in (poll, recv, send)
// returns at once and the step fails. libcups's own timeouts (httpSetTimeout) would bound the
// waits too, but once set they make libcups poll the socket before every read and read an
// answer a few bytes at a time, which on a local print server cost a print about a third of its
// time.
//
// One thread of the process watches every talk's step; it is started by the first step and
// woken only when a step must end sooner than any it already waits for, so that a print costs
// it no thread of its own and hardly a wake-up.
class StepWatchdog {
  public:
    StepWatchdog() = default;
    ~StepWatchdog();
    StepWatchdog(const StepWatchdog&) = delete;
    StepWatchdog& operator=(const StepWatchdog&) = delete;

    // A new step that waits on socket, to end by the deadline from now; ends the watch over the
    // step before.
    void Start(int socket, std::chrono::milliseconds deadline);
    // No step is going: before the connection closes, and at the end.
    void Stop();
    // From any thread: the step going now, if any, ends at once as if its deadline had passed.
    void EndNow();
    // Whether the deadline of the step last started has passed while it was going.
    bool Fired() const { return fired_; }

  private:
    friend class StepWatcher;

    // Guarded by the watching thread's lock.
    bool armed_ = false;
    int socket_ = -1;
    std::chrono::steady_clock::time_point deadline_;

    std::atomic<bool> fired_{false};
};

}  // namespace zentrova::print
