#pragma once

#include <sys/socket.h>

#include <QtGlobal>

namespace zentrova::testing {

// Sends everything, however the socket splits it; false when the other end has gone.
inline bool SendAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace zentrova::testing
