#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentrova::testing {

// Watches the heap of the test program for secrets left behind: while it watches, every block
// given back (free, operator delete, the old block of a realloc) is searched for the watched
// texts before it goes, and the blocks allocated meanwhile can be searched while they live.
// The allocator hooks are linked into the test program (FreedMemoryProbe.cpp): replacements of
// malloc, calloc, realloc, free and operator new and delete on glibc, the sanitizers' allocator
// hooks under AddressSanitizer. Searches the bytes as they are: a text held in UTF-16, as Qt
// keeps a line edit's, does not match its UTF-8 form.
class FreedMemoryProbe {
  public:
    // At most sixteen texts of up to 127 bytes each, copied into the probe's own static storage.
    explicit FreedMemoryProbe(std::vector<std::string_view> texts);
    ~FreedMemoryProbe();
    FreedMemoryProbe(const FreedMemoryProbe&) = delete;
    FreedMemoryProbe& operator=(const FreedMemoryProbe&) = delete;

    // One entry per freed block that held a watched text: which text (1 for the first), the
    // block's size and the calls that freed it.
    std::vector<std::string> FreedBlocksHolding() const;
    // One line per block allocated since watching began, still alive, that holds a watched text.
    std::vector<std::string> LiveBlocksHolding() const;
    // Blocks searched as they were freed, so that a test can tell the probe saw anything at all.
    long FreedBlocksSearched() const;
};

// True when there are no findings; otherwise each is written to the test's output, where a
// failure message would cut them short.
bool NoneFound(const std::vector<std::string>& findings);

}  // namespace zentrova::testing
