/*
 * Keeps sensitive bytes in a single heap block and zeroes a block before letting it go. Append
 * fills the block and moves to a larger one when the room runs out; Clear zeroes and frees it, and
 * both the destructor and move assignment rely on Clear. The free functions give the same care to
 * a std::string and to the temporary of a UTF-8 conversion.
 */
#include "platform/WipedBuffer.h"

#include <string.h>  // explicit_bzero, which the compiler may not drop as a dead store

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <utility>

namespace zentrova::platform {

// The counts go to zero with the pointer: otherwise a later Append to the emptied buffer would see
// room and write through null.
WipedBuffer::WipedBuffer(WipedBuffer&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

WipedBuffer& WipedBuffer::operator=(WipedBuffer&& other) noexcept {
    if (this != &other) {
        // Assigning the pointer alone would free the old block unzeroed.
        Clear();
        bytes_ = std::move(other.bytes_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void WipedBuffer::Append(const char* bytes, std::size_t count) {
    // size_ never exceeds capacity_, so the subtraction cannot wrap. An empty buffer given 10
    // bytes gets a block of 4096; a full one of 4096 given 1 more gets 8192.
    if (count > capacity_ - size_) {
        // Grown by hand, so that the old block is zeroed before it is freed.
        const std::size_t capacity = std::max({size_ + count, capacity_ * 2, std::size_t(4096)});
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size_ > 0) {
            std::memcpy(grown.get(), bytes_.get(), size_);
        }
        if (bytes_) {
            explicit_bzero(bytes_.get(), capacity_);
        }
        bytes_ = std::move(grown);
        capacity_ = capacity;
    }
    if (count > 0) {
        std::memcpy(bytes_.get() + size_, bytes, count);
    }
    size_ += count;
}

void WipedBuffer::Clear() noexcept {
    if (bytes_) {
        explicit_bzero(bytes_.get(), capacity_);
    }
    bytes_.reset();
    size_ = 0;
    capacity_ = 0;
}

void Wipe(std::string& text) noexcept {
    if (!text.empty()) {
        // Must come before clear(), which sets the length without promising to erase the
        // characters.
        explicit_bzero(text.data(), text.size());
    }
    text.clear();
}

std::string Utf8LeavingNoCopy(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    std::string copy(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (!utf8.isEmpty()) {
        explicit_bzero(utf8.data(), static_cast<std::size_t>(utf8.size()));
    }
    return copy;
}

}  // namespace zentrova::platform
