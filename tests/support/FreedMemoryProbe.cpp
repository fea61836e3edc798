/*
 * Hooks the allocator of the test program and looks for watched texts in heap blocks, both as they
 * are freed and while they live. An allocation passes through Allocated, which enters its address
 * in a hash table; a release passes through Freeing, which searches the bytes, notes a finding
 * with its call stack and drops the address. The probe's constructor fills the shared static state
 * and only then turns watching on. Since there is one such state, a second probe wipes what the
 * first one gathered.
 */
#include "tests/support/FreedMemoryProbe.h"

#include <execinfo.h>
#include <malloc.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own entry point; GCC on Debian ships no header that declares it.
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* block);
#endif

// Nothing here may allocate while it looks at an allocation: the watched texts, the table of
// live blocks and the findings live in static storage, under one mutex that never allocates.
namespace {

constexpr std::size_t kMaxTexts = 16;
constexpr std::size_t kMaxTextSize = 127;
constexpr std::size_t kMaxFindings = 64;
constexpr int kMaxFrames = 10;
// Blocks allocated while watching and still alive: open addressing, linear probing.
constexpr std::size_t kSlots = std::size_t(1) << 20;

struct Finding {
    std::size_t text = 0;
    std::size_t size = 0;
    std::array<void*, kMaxFrames> frames{};
    int depth = 0;
};

struct Watch {
    std::array<std::array<char, kMaxTextSize + 1>, kMaxTexts> texts{};
    std::array<std::size_t, kMaxTexts> sizes{};
    std::size_t count = 0;
    std::array<Finding, kMaxFindings> findings{};
    std::size_t findingCount = 0;
    long searched = 0;
    std::array<const void*, kSlots> live{};
    std::size_t liveCount = 0;
    bool tableFull = false;
};

// Static storage also because of the size: the table alone takes 8 MiB with 64-bit pointers. None
// of these objects needs a constructor run at startup, so the hooks can be called before main.
Watch watch;
std::atomic<bool> watching{false};
pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
// Set while the probe itself is at work on this thread (backtrace may allocate once).
thread_local bool inProbe = false;

struct Locked {
    Locked() { pthread_mutex_lock(&mutex); }
    ~Locked() { pthread_mutex_unlock(&mutex); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

// Mixes the address and takes bits 20 to 39 of the product, which gives a slot from 0 to 1048575.
// Forget recomputes this home slot, so the result may depend on the address alone.
std::size_t SlotOf(const void* block) {
    auto bits = reinterpret_cast<std::uintptr_t>(block);
    bits ^= bits >> 17;
    bits *= 0x9E3779B97F4A7C15ULL;
    return (bits >> 20) & (kSlots - 1);
}

void Remember(const void* block) {
    // At 524288 entries the table takes no more. The empty half keeps probe runs short and
    // guarantees the null slot at which the loops here and in Forget end.
    if (watch.liveCount >= kSlots / 2) {
        watch.tableFull = true;
        return;
    }
    std::size_t slot = SlotOf(block);
    while (watch.live[slot] != nullptr && watch.live[slot] != block) {
        slot = (slot + 1) & (kSlots - 1);
    }
    if (watch.live[slot] == nullptr) {
        watch.live[slot] = block;
        ++watch.liveCount;
    }
}

// Removal that keeps every other entry reachable from its home slot (no tombstones).
void Forget(const void* block) {
    std::size_t hole = SlotOf(block);
    while (watch.live[hole] != block) {
        if (watch.live[hole] == nullptr) {
            // Reached for a block the table never took in: one allocated before watching began, by
            // the probe itself, or after the table was full.
            return;
        }
        hole = (hole + 1) & (kSlots - 1);
    }
    watch.live[hole] = nullptr;
    --watch.liveCount;
    for (std::size_t next = (hole + 1) & (kSlots - 1); watch.live[next] != nullptr;
         next = (next + 1) & (kSlots - 1)) {
        const std::size_t home = SlotOf(watch.live[next]);
        // An entry may fill the hole unless its home lies after the hole and up to its own slot,
        // where a lookup would no longer pass the hole. With hole 5 and next 7, home 5 moves and
        // home 6 stays. The second branch is the same test after wrapping: with hole 1048575 and
        // next 1, home 1048575 moves, homes 0 and 1 stay.
        const bool movable =
            hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            watch.live[hole] = watch.live[next];
            watch.live[next] = nullptr;
            hole = next;
        }
    }
}

// The first watched text that the bytes hold, or kMaxTexts.
std::size_t TextIn(const void* block, std::size_t size) {
    for (std::size_t text = 0; text < watch.count; ++text) {
        if (memmem(block, size, watch.texts[text].data(), watch.sizes[text]) != nullptr) {
            return text;
        }
    }
    return kMaxTexts;
}

std::size_t UsableSize(const void* block) {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_allocated_size(block);
#else
    // This can exceed the size asked for, so the search also covers the slack at the end of the
    // block.
    return malloc_usable_size(const_cast<void*>(block));
#endif
}

void Allocated(const void* block) {
    if (block == nullptr || !watching.load(std::memory_order_acquire) || inProbe) {
        return;
    }
    const Locked locked;
    Remember(block);
}

void Freeing(const void* block) {
    if (block == nullptr || !watching.load(std::memory_order_acquire) || inProbe) {
        return;
    }
    // From here on, allocations and frees made by backtrace on this thread pass the hooks
    // untouched. Search and backtrace run before the mutex is taken, so a nested call cannot wait
    // for a lock its own thread holds.
    inProbe = true;
    const std::size_t size = UsableSize(block);
    const std::size_t text = TextIn(block, size);
    Finding finding;
    if (text < kMaxTexts) {
        finding.text = text;
        finding.size = size;
        finding.depth = backtrace(finding.frames.data(), kMaxFrames);
    }
    {
        const Locked locked;
        // Counts blocks without a finding too, and goes on after the 64 places for findings are
        // used up; later findings are dropped.
        ++watch.searched;
        Forget(block);
        if (text < kMaxTexts && watch.findingCount < kMaxFindings) {
            watch.findings[watch.findingCount++] = finding;
        }
    }
    inProbe = false;
}

std::string Describe(const Finding& finding) {
    // The text itself stays out of the line, which is freed in its turn.
    std::string line = "watched text " + std::to_string(finding.text + 1) + " in a block of " +
                       std::to_string(finding.size) + " bytes freed at:";
    char** names = backtrace_symbols(finding.frames.data(), finding.depth);
    // Frames 0 and 1 are normally Freeing and the hook that called it, so the list starts with the
    // code that released the block.
    for (int frame = 2; names != nullptr && frame < finding.depth; ++frame) {
        line += "\n    ";
        line += names[frame];
    }
    // The names are one allocation made by backtrace_symbols, so a single free releases them all.
    std::free(static_cast<void*>(names));
    return line;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

// AddressSanitizer owns malloc; it calls these around its own allocations.
extern "C" void __sanitizer_malloc_hook(const volatile void* block, std::size_t /*size*/) {
    Allocated(const_cast<const void*>(block));
}
extern "C" void __sanitizer_free_hook(const volatile void* block) {
    Freeing(const_cast<const void*>(block));
}

#else

// glibc's own allocator under the replacements, which the dynamic linker gives every library.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    Allocated(block);
    return block;
}

void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    Allocated(block);
    return block;
}

void free(void* block) {
    // Must come before the real free: afterwards the bytes may be overwritten, and another thread
    // could already have been given the address, whose new entry Forget would then remove.
    Freeing(block);
    __libc_free(block);
}

// While watching, a block always moves, so that the old one is searched as it is freed.
void* realloc(void* block, std::size_t size) {
    if (!watching.load(std::memory_order_acquire) || inProbe) {
        return __libc_realloc(block, size);
    }
    if (block == nullptr) {
        return malloc(size);
    }
    if (size == 0) {
        free(block);
        return nullptr;
    }
    void* moved = malloc(size);
    if (moved != nullptr) {
        // Copies no more than both blocks hold: growing is limited by the old block, shrinking by
        // the new size. If malloc failed, the old block is left untouched, as callers of realloc
        // expect.
        std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
        free(block);
    }
    return moved;
}
}

void* operator new(std::size_t size) {
    // Goes through the malloc above, so the block is tracked. A size of 0 becomes 1 because
    // operator new must not return null.
    if (void* block = malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
    free(block);
}
void operator delete[](void* block) noexcept {
    free(block);
}
void operator delete(void* block, std::size_t /*size*/) noexcept {
    free(block);
}
void operator delete[](void* block, std::size_t /*size*/) noexcept {
    free(block);
}

#endif

namespace zentrova::testing {

FreedMemoryProbe::FreedMemoryProbe(std::vector<std::string_view> texts) {
    // backtrace loads libgcc on its first call: done here, not inside a free.
    std::array<void*, 2> frames{};
    backtrace(frames.data(), int(frames.size()));
    const Locked locked;
    watch.count = 0;
    for (std::string_view text : texts) {
        // A text beyond the sixteenth, an empty one or one over 127 bytes stops the program
        // instead of being left out; 127 bytes leave room for the terminator.
        if (watch.count == kMaxTexts || text.empty() || text.size() > kMaxTextSize) {
            std::fprintf(stderr, "FreedMemoryProbe: cannot watch \"%.*s\"\n", int(text.size()),
                         text.data());
            std::abort();
        }
        std::memcpy(watch.texts[watch.count].data(), text.data(), text.size());
        watch.texts[watch.count][text.size()] = '\0';
        watch.sizes[watch.count] = text.size();
        ++watch.count;
    }
    watch.findingCount = 0;
    watch.searched = 0;
    // Drops addresses from an earlier probe. Blocks freed while nobody watched are still listed
    // there, and LiveBlocksHolding would read their memory.
    watch.live.fill(nullptr);
    watch.liveCount = 0;
    watch.tableFull = false;
    watching.store(true, std::memory_order_release);
}

FreedMemoryProbe::~FreedMemoryProbe() {
    watching.store(false, std::memory_order_release);
}

std::vector<std::string> FreedMemoryProbe::FreedBlocksHolding() const {
    std::vector<Finding> findings;
    // Copying the findings allocates while the mutex is held; without this flag the hook would
    // lock the same mutex again and hang.
    inProbe = true;
    {
        const Locked locked;
        findings.assign(watch.findings.begin(), watch.findings.begin() + watch.findingCount);
    }
    inProbe = false;
    std::vector<std::string> lines;
    for (const Finding& finding : findings) {
        // Describe allocates as well, so it runs on the copy, after the mutex is released.
        lines.push_back(Describe(finding));
    }
    return lines;
}

std::vector<std::string> FreedMemoryProbe::LiveBlocksHolding() const {
    std::vector<std::string> lines;
    inProbe = true;
    {
        // Held for the whole scan: a thread freeing a listed block waits in Freeing, so the block
        // stays allocated while it is read.
        const Locked locked;
        if (watch.tableFull) {
            // Reported as a finding, so that a test expecting none fails rather than passes on an
            // incomplete table.
            lines.emplace_back("too many live blocks to follow");
        }
        for (const void* block : watch.live) {
            if (block == nullptr) {
                continue;
            }
            const std::size_t size = UsableSize(block);
            if (const std::size_t text = TextIn(block, size); text < kMaxTexts) {
                char line[200];
                std::snprintf(line, sizeof line, "watched text %zu in a live block of %zu bytes",
                              text + 1, size);
                lines.emplace_back(line);
            }
        }
    }
    inProbe = false;
    return lines;
}

bool NoneFound(const std::vector<std::string>& findings) {
    for (const std::string& finding : findings) {
        std::fprintf(stderr, "%s\n", finding.c_str());
    }
    return findings.empty();
}

long FreedMemoryProbe::FreedBlocksSearched() const {
    // Other threads may be raising the count, which is a plain long guarded by the mutex.
    const Locked locked;
    return watch.searched;
}

}  // namespace zentrova::testing
