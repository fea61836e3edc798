#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace zentrova::testing {

// A print server that stops answering: a listener on 127.0.0.1 (CUPS_SERVER "127.0.0.1:port")
// that passes every byte on to a real server behind a local socket, both ways, until the
// client sends the marker. From there on that connection stalls: what came before the marker
// reached the server, nothing more passes either way, and what the client sends is read and
// dropped. With an empty marker, or no server, every connection stalls from its first byte: a
// server that accepts and never answers. Release() ends the stall: stalled connections are
// closed (so the server sees its request break off) and later ones pass.
//
// With AtMarker::DropAnswers the marker and all that follows still reach the server, but from
// there on nothing the server sends on that connection reaches the client: an answer lost on
// the way back.
class StallingRelay {
  public:
    enum class Later { Pass, Stall };  // connections opened after the first stall
    enum class AtMarker { Stall, DropAnswers };

    explicit StallingRelay(QString serverSocket = {}, QByteArray marker = {},
                           Later later = Later::Pass, AtMarker atMarker = AtMarker::Stall);
    ~StallingRelay();
    StallingRelay(const StallingRelay&) = delete;
    StallingRelay& operator=(const StallingRelay&) = delete;

    bool Listening() const { return listenFd_ >= 0; }
    // For CUPS_SERVER.
    QString Address() const;
    bool Stalled() const { return stalled_; }
    void Release() { released_ = true; }
    // Runs on the relay's own thread when the first bytes of any client arrive, before they
    // are passed on or dropped: what the program showed before it sent anything.
    void OnFirstBytes(std::function<void()> hook);
    // Runs on the relay's own thread once, when the marker has come (and, with DropAnswers,
    // has been passed on), before anything more passes.
    void OnMarker(std::function<void()> hook);

  private:
    void Run();

    QByteArray serverSocket_;
    QByteArray marker_;
    Later later_;
    AtMarker atMarker_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> stalled_{false};
    std::atomic<bool> released_{false};
    std::mutex hookMutex_;
    std::function<void()> firstBytes_;
    std::function<void()> marked_;
    std::thread thread_;
};

}  // namespace zentrova::testing
