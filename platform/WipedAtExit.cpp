/*
 * Keeps one list of pointers to the living guards' wipes, which a single exit handler, registered
 * with the first guard, runs through.
 */
#include "platform/WipedAtExit.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace zentrova::platform {
namespace {

// Never destroyed, so that it outlives every handler that exit() runs.
struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>*> wipes;
};
Registry& Wipes() {
    static auto* registry = new Registry;
    return *registry;
}

void WipeAll() {
    // Held while the wipes run, so a wipe must not make or destroy a guard: this mutex is not
    // recursive.
    std::lock_guard lock(Wipes().mutex);
    for (std::function<void()>* wipe : Wipes().wipes) {
        (*wipe)();
    }
}

}  // namespace

WipedAtExit::WipedAtExit(std::function<void()> wipe) : wipe_(std::move(wipe)) {
    static const bool registered = std::atexit(WipeAll) == 0;
    (void)registered;
    std::lock_guard lock(Wipes().mutex);
    Wipes().wipes.push_back(&wipe_);
}

WipedAtExit::~WipedAtExit() {
    std::lock_guard lock(Wipes().mutex);
    // Leaves the list before wipe_ is destroyed, so WipeAll never follows a dangling pointer.
    std::erase(Wipes().wipes, &wipe_);
}

}  // namespace zentrova::platform
