#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace zentrova::testing {

// A local socket that stands between the print service and the print server and passes every
// byte on, both ways, until the client sends the marker: then it passes on what came before
// the marker only, lets the server take it in, runs the kill action (which ends the server)
// and drops the connection. Connections after that find no server behind the socket.
class KillingRelay {
  public:
    KillingRelay(const QString& listenPath, const QString& serverPath, QByteArray marker,
                 std::function<void()> kill);
    ~KillingRelay();
    KillingRelay(const KillingRelay&) = delete;
    KillingRelay& operator=(const KillingRelay&) = delete;

    bool Listening() const { return listenFd_ >= 0; }
    bool Fired() const { return fired_; }

  private:
    void Run();
    void Relay(int client);

    QByteArray listenPath_;
    QByteArray serverPath_;
    QByteArray marker_;
    std::function<void()> kill_;
    int listenFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace zentrova::testing
