/*
 * Relays bytes between loopback TCP clients and a Unix-domain server socket on one background
 * thread. The constructor binds the listener and starts the thread; Run then polls the listener
 * and both ends of each link. The links are local to Run and need no lock: other threads reach it
 * through atomic flags, which it reads again on each pass, and through hooks guarded by a mutex. A
 * link starts out passing or stalled, and a passing one turns stalled or deaf when the marker is
 * found.
 */
#include "tests/print/StallingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <utility>
#include <vector>

#include "tests/print/SendAll.h"

namespace zentrova::testing {
namespace {

int ConnectTo(const QByteArray& path) {
    if (path.isEmpty()) {
        return -1;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short of the array, so the path stays
    // terminated; a longer one is cut.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

struct Link {
    int client = -1;
    int server = -1;       // the real server's end, kept open while stalled
    bool stalled = false;  // nothing more passes, either way
    bool deaf = false;     // the client's bytes pass, the server's are dropped
    QByteArray tail;       // the end of what the client sent, for a marker split between reads
};

// Both ends become -1, so a second call does nothing, and Run drops the link at its next pass.
void Close(Link& link) {
    if (link.client >= 0) {
        close(link.client);
    }
    if (link.server >= 0) {
        close(link.server);
    }
    link.client = link.server = -1;
}

}  // namespace

StallingRelay::StallingRelay(QString serverSocket, QByteArray marker, Later later,
                             AtMarker atMarker)
    : serverSocket_(serverSocket.toUtf8()),
      marker_(std::move(marker)),
      later_(later),
      atMarker_(atMarker) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // a free port
    socklen_t length = sizeof address;
    if (listenFd_ < 0 ||
        bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, 8) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listenFd_ >= 0) {
            close(listenFd_);
        }
        listenFd_ = -1;
        return;
    }
    // getsockname has replaced the requested port 0 with the one the system chose.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

StallingRelay::~StallingRelay() {
    // The thread must have ended before the listener is closed, because Run polls that descriptor
    // until it sees the flag.
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listenFd_ >= 0) {
        close(listenFd_);
    }
}

void StallingRelay::OnFirstBytes(std::function<void()> hook) {
    const std::lock_guard lock(hookMutex_);
    firstBytes_ = std::move(hook);
}

void StallingRelay::OnMarker(std::function<void()> hook) {
    const std::lock_guard lock(hookMutex_);
    marked_ = std::move(hook);
}

QString StallingRelay::Address() const {
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

void StallingRelay::Run() {
    std::vector<Link> links;
    char buffer[65536];
    while (!stopping_) {
        if (released_) {
            for (Link& link : links) {
                if (link.stalled || link.deaf) {
                    Close(link);
                }
            }
        }
        // Closed links go before the poll list is built, so that its positions match the links for
        // the rest of the pass.
        std::erase_if(links, [](const Link& link) { return link.client < 0; });

        // The listener takes slot 0, and link i has its client at 1 + 2i and its server at 2 + 2i:
        // link 1 uses slots 3 and 4.
        std::vector<pollfd> watched{{listenFd_, POLLIN, 0}};
        for (const Link& link : links) {
            watched.push_back({link.client, POLLIN, 0});
            watched.push_back({link.stalled ? -1 : link.server, POLLIN, 0});  // -1: not watched
        }
        // The 50 ms limit lets the loop notice stopping_ and released_ even when no socket has
        // anything to say.
        if (poll(watched.data(), watched.size(), 50) <= 0) {
            continue;
        }

        for (std::size_t i = 0; i < links.size(); ++i) {
            Link& link = links[i];
            const short fromClient = watched[1 + 2 * i].revents;
            const short fromServer = watched[2 + 2 * i].revents;
            if (fromServer & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t got = recv(link.server, buffer, sizeof buffer, 0);
                // A deaf link still reads the server's bytes, so the server can go on writing, and
                // drops them.
                if (got <= 0 || (!link.deaf && !SendAll(link.client, buffer, got))) {
                    Close(link);
                    continue;
                }
            }
            if (!(fromClient & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            const ssize_t got = recv(link.client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                Close(link);
                continue;
            }
            std::function<void()> firstBytes;
            {
                const std::lock_guard lock(hookMutex_);
                // Taking the hook out under the lock makes it run once; calling it after the lock
                // is freed lets it set a hook itself.
                firstBytes = std::exchange(firstBytes_, nullptr);
            }
            if (firstBytes) {
                firstBytes();
            }
            if (link.stalled) {
                continue;  // read and dropped
            }
            // With marker "ABCD", a read ending in "xxAB" leaves that as the tail. If "CDyy"
            // follows, the marker is found at 2, and 2 - 4 is negative, so nothing more is sent:
            // "AB" has already gone.
            const QByteArray seen = link.tail + QByteArray(buffer, got);
            const qsizetype at = released_ || link.deaf ? -1 : seen.indexOf(marker_);
            if (at < 0) {
                if (!SendAll(link.server, buffer, got)) {
                    Close(link);
                }
                // Cut from tail and read together, so a marker spread over three or more short
                // reads is still found.
                link.tail = seen.right(marker_.size());
                continue;
            }
            if (atMarker_ == AtMarker::DropAnswers) {
                if (!SendAll(link.server, buffer, got)) {
                    Close(link);
                    continue;
                }
                link.deaf = true;
            } else {
                // Only the part before the marker reaches the server, which waits for the rest.
                const qsizetype before = at - link.tail.size();
                if (before > 0) {
                    SendAll(link.server, buffer, before);
                }
                link.stalled = true;
            }
            // Set before the hook runs, so that Stalled() is already true inside it.
            stalled_ = true;
            std::function<void()> marked;
            {
                const std::lock_guard lock(hookMutex_);
                marked = std::exchange(marked_, nullptr);
            }
            if (marked) {
                marked();
            }
        }

        if (watched[0].revents & POLLIN) {
            const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            Link link;
            link.client = client;
            // A connection that stalls from the start gets no server end at all. After Release()
            // none does, and with no server path the connection is then closed at once.
            link.stalled = !released_ && (serverSocket_.isEmpty() || marker_.isEmpty() ||
                                          (stalled_ && later_ == Later::Stall));
            if (!link.stalled) {
                link.server = ConnectTo(serverSocket_);
                if (link.server < 0) {
                    close(client);
                    continue;
                }
            }
            if (link.stalled) {
                stalled_ = true;
            }
            links.push_back(link);
        }
    }
    for (Link& link : links) {
        Close(link);
    }
}

}  // namespace zentrova::testing
