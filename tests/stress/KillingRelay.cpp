/*
 * Relays a local socket on one background thread: Run() takes clients one at a time, and Relay()
 * copies bytes both ways while searching the client's side for the marker. Two atomic flags link
 * that thread to the owner: the destructor sets stopping_, and the thread sets fired_. The kill
 * action runs on the relay's thread.
 */
#include "tests/stress/KillingRelay.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "tests/print/SendAll.h"

namespace zentrova::testing {
namespace {

sockaddr_un Address(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array leaves the final zero in place; a longer path is cut.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    return address;
}

}  // namespace

KillingRelay::KillingRelay(const QString& listenPath, const QString& serverPath, QByteArray marker,
                           std::function<void()> kill)
    : listenPath_(listenPath.toUtf8()),
      serverPath_(serverPath.toUtf8()),
      marker_(std::move(marker)),
      kill_(std::move(kill)) {
    // A socket file left at this path would make bind fail.
    unlink(listenPath_.constData());
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(listenPath_);
    if (listenFd_ < 0 ||
        bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd_, 8) != 0) {
        if (listenFd_ >= 0) close(listenFd_);
        // Without a listening socket no thread starts, and Listening() reports false.
        listenFd_ = -1;
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

KillingRelay::~KillingRelay() {
    stopping_ = true;
    // The thread has to end before the descriptor it polls is closed; its 50 ms poll timeouts let
    // it notice stopping_.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    unlink(listenPath_.constData());
}

void KillingRelay::Run() {
    while (!stopping_) {
        pollfd waiting{listenFd_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Once the kill has happened, a new client is accepted and closed at once.
        if (!fired_) Relay(client);
        close(client);
    }
}

void KillingRelay::Relay(int client) {
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(serverPath_);
    if (server < 0 ||
        connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (server >= 0) close(server);
        return;
    }
    // The tail of what the client sent last, so that a marker split between two reads is seen.
    QByteArray tail;
    char buffer[65536];
    bool open = true;
    while (open && !stopping_) {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(ends, 2, 50) <= 0) continue;
        if (ends[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = recv(server, buffer, sizeof buffer, 0);
            open = got > 0 && SendAll(client, buffer, got);
        }
        if (open && (ends[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            // With marker "END", a first read of "xxEN" leaves the tail "xEN"; a next read of "D"
            // gives "xEND", and the marker is found at 1.
            const QByteArray seen = tail + QByteArray(buffer, got);
            const qsizetype at = seen.indexOf(marker_);
            if (at < 0) {
                open = SendAll(server, buffer, got);
                tail = seen.right(marker_.size());
                continue;
            }
            // Only the part before the marker reaches the server, which then dies with the
            // rest of the document still to come.
            const qsizetype before = at - tail.size();
            if (before > 0) SendAll(server, buffer, before);
            // Gives the server time to read those bytes before it is ended.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            kill_();
            // Set after the action returns, so whoever sees Fired() true knows that it has run.
            fired_ = true;
            open = false;
        }
    }
    close(server);
}

}  // namespace zentrova::testing
