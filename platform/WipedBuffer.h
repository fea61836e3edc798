#pragma once

#include <cstddef>
#include <memory>
#include <string>

class QString;

namespace zentrova::platform {

// Bytes that carry the card number: every block of memory they lived in is overwritten with
// zeros before it is given back, when the buffer grows, is cleared or goes away, so that no
// copy is left behind in freed memory.
class WipedBuffer {
  public:
    WipedBuffer() = default;
    ~WipedBuffer() { Clear(); }
    WipedBuffer(WipedBuffer&& other) noexcept;
    WipedBuffer& operator=(WipedBuffer&& other) noexcept;
    WipedBuffer(const WipedBuffer&) = delete;
    WipedBuffer& operator=(const WipedBuffer&) = delete;

    void Append(const char* bytes, std::size_t count);
    void Append(const std::string& text) { Append(text.data(), text.size()); }
    // Zeros and frees the memory; the buffer is empty afterwards.
    void Clear() noexcept;

    const char* Data() const { return bytes_.get(); }
    std::size_t Size() const { return size_; }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Overwrites the text with zeros, then empties it.
void Wipe(std::string& text) noexcept;

// The text in UTF-8; the conversion's own buffer is zeroed before it is freed, so that the
// only copy made is the one returned.
std::string Utf8LeavingNoCopy(const QString& text);

}  // namespace zentrova::platform
