// TCP client over IPv4 with host-name lookup and time-outs, and a small local server on the
// loopback address for tests. The only code that includes the socket headers.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace plat {

// The first IPv4 address of a host name (first octet in the top byte) from the system's
// resolver; 0 when there is none. Dotted addresses are looked up as they are.
uint32_t LookUpHostIPv4(const std::string& host);
// "a.b.c.d" with four octets of 0-255 as an address; false for any other text.
bool ParseDottedIPv4(std::string_view text, uint32_t& address);
std::string IPv4ToText(uint32_t address);

struct TcpLimits {
  int connectTimeoutMs = 4000;   // to have the connection
  int readTimeoutMs = 4000;      // longest silence while sending or reading
  int totalTimeoutMs = 10000;    // the whole exchange
  size_t maxReplyBytes = 256 * 1024;
};

enum class TcpResult {
  Ok,             // request sent, reply read until the peer closed
  NoAddress,      // address 0: nothing was connected to
  ConnectFailed,  // refused, unreachable or no socket
  Timeout,        // a limit of time was reached
  TooLarge,       // the reply passed maxReplyBytes
  IoFailed,       // the connection broke while sending or reading
};
const char* TcpResultText(TcpResult result);

// Connects to address:port, sends `request` whole and gathers the reply until the peer closes
// the connection. `reply` holds what arrived (also after a failure); only Ok means it is whole.
TcpResult TcpExchange(uint32_t address, int port, std::string_view request, std::string& reply,
                      const TcpLimits& limits = TcpLimits());

// One accepted connection of LocalTcpServer.
class TcpConnection {
 public:
  explicit TcpConnection(int fd) : fd_(fd) {}
  // Bytes that arrive within timeoutMs of silence, up to maxBytes or until `until` is among
  // them (empty: the first bytes that arrive). "" when the peer closed or was silent.
  std::string Receive(int timeoutMs, size_t maxBytes, std::string_view until = "");
  // False when the peer no longer takes data (or stays full for timeoutMs).
  bool Send(std::string_view bytes, int timeoutMs = 1000);

 private:
  int fd_;
};

// Listens on 127.0.0.1 at a port the system picks and serves up to maxConnections
// connections, one after the other, on its own thread; it stops by itself after that count or
// lifetimeMs, whichever comes first, and at destruction. Each connection is closed after the
// handler returns. The handler should watch Stopping() in any loop of its own.
class LocalTcpServer {
 public:
  using Handler = std::function<void(TcpConnection& connection, LocalTcpServer& server)>;
  LocalTcpServer(Handler handler, int maxConnections, int lifetimeMs);
  ~LocalTcpServer();
  LocalTcpServer(const LocalTcpServer&) = delete;
  LocalTcpServer& operator=(const LocalTcpServer&) = delete;
  int Port() const { return port_; }  // 0 when listening failed
  int Served() const { return served_.load(); }
  bool Stopping() const { return stop_.load(); }
  void Stop();

 private:
  void Run(Handler handler, int maxConnections, int lifetimeMs);
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<int> served_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

} // namespace plat
