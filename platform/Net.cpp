// TCP client over IPv4 with host-name lookup and time-outs, and the loopback test server.
#include "platform/Net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace plat {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, at most `cap`; 0 once it has passed.
int MsLeft(SteadyClock::time_point deadline, int cap) {
  // The cast drops fractions, so with less than a millisecond left this gives 0, which the callers
  // treat as a time-out.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  if (left <= 0) return 0;
  return left < cap ? static_cast<int>(left) : cap;
}

// Waits for `events` on fd; 1 ready, 0 time-out, -1 error.
int WaitFor(int fd, short events, int timeoutMs) {
  // A negative time-out would make poll wait forever; callers therefore pass only positive values
  // taken from MsLeft.
  pollfd p{fd, events, 0};
  while (true) {
    const int r = ::poll(&p, 1, timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return r;
    // The returned events are not examined: poll also wakes for a hang-up or socket error, and the
    // caller's next send, recv or SO_ERROR query brings that out.
    return 1;
  }
}

bool SetNonBlocking(int fd) {
  // The present flags are read first because F_SETFL replaces the whole set.
  const int flags = ::fcntl(fd, F_GETFL, 0);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Sends everything; false on a broken connection or a time-out (`timedOut` tells which).
bool SendAll(int fd, std::string_view bytes, SteadyClock::time_point deadline, int silenceMs, bool& timedOut) {
  timedOut = false;
  size_t sent = 0;
  while (sent < bytes.size()) {
    // Each partial send starts a new silence allowance, while the deadline stays fixed. With
    // silenceMs 1000, 5000 ms left gives a wait of 1000, and 300 ms left gives 300.
    const int wait = MsLeft(deadline, silenceMs);
    const int ready = wait > 0 ? WaitFor(fd, POLLOUT, wait) : 0;
    if (ready == 0) {
      timedOut = true;
      return false;
    }
    if (ready < 0) return false;
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // by default ends the process; this way it is an ordinary error.
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Accepts exactly four decimal parts and nothing around them. The address is in host byte order
// and stays untouched on failure.
bool ParseDottedIPv4(std::string_view text, uint32_t& address) {
  uint32_t result = 0;
  int octets = 0;
  size_t i = 0;
  while (octets < 4) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    uint32_t value = 0;
    int digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + static_cast<uint32_t>(text[i] - '0');
      // Checked at every digit, so value cannot overflow: "256" fails on its value, "0001" on its
      // length. Leading zeros do not mean octal; "010" is 10.
      if (++digits > 3 || value > 255) return false;
      ++i;
    }
    result = (result << 8) | value;
    ++octets;
    if (octets < 4) {
      if (i >= text.size() || text[i] != '.') return false;
      ++i;
    }
  }
  if (i != text.size()) return false;
  address = result;
  return true;
}

std::string IPv4ToText(uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
         std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255);
}

// Returns the first IPv4 address in host byte order. 0 stands for failure, which TcpExchange turns
// into NoAddress.
uint32_t LookUpHostIPv4(const std::string& host) {
  if (host.empty()) return 0;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return 0;
  uint32_t address = 0;
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr) {
      address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
      break;
    }
  }
  ::freeaddrinfo(found);
  return address;
}

const char* TcpResultText(TcpResult result) {
  switch (result) {
    case TcpResult::Ok: return "ok";
    case TcpResult::NoAddress: return "no address";
    case TcpResult::ConnectFailed: return "connection failed";
    case TcpResult::Timeout: return "timed out";
    case TcpResult::TooLarge: return "reply too large";
    case TcpResult::IoFailed: return "connection broken";
  }
  return "?";
}

// The peer's close marks the end of the reply, so a peer that keeps the connection open leads to
// Timeout even after a full answer. One deadline spans connecting, sending and receiving. On a
// failure while receiving, reply keeps what had arrived.
TcpResult TcpExchange(uint32_t address, int port, std::string_view request, std::string& reply,
                      const TcpLimits& limits) {
  reply.clear();
  if (address == 0) return TcpResult::NoAddress;
  if (port <= 0 || port > 65535) return TcpResult::ConnectFailed;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(limits.totalTimeoutMs);
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return TcpResult::ConnectFailed;
  // Closes the socket on every return path below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (!SetNonBlocking(fd)) return TcpResult::ConnectFailed;

  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(address);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    // A non-blocking connect normally goes on in the background and reports EINPROGRESS; any other
    // error is final.
    if (errno != EINPROGRESS) return TcpResult::ConnectFailed;
    const int wait = MsLeft(deadline, limits.connectTimeoutMs);
    const int ready = wait > 0 ? WaitFor(fd, POLLOUT, wait) : 0;
    if (ready == 0) return TcpResult::Timeout;
    int error = 0;
    socklen_t len = sizeof error;
    // The socket becomes writable when the attempt ends, whether it succeeded or not; SO_ERROR
    // tells which.
    if (ready < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) {
      return TcpResult::ConnectFailed;
    }
  }

  bool timedOut = false;
  if (!SendAll(fd, request, deadline, limits.readTimeoutMs, timedOut)) {
    return timedOut ? TcpResult::Timeout : TcpResult::IoFailed;
  }

  char buffer[4096];
  while (true) {
    const int wait = MsLeft(deadline, limits.readTimeoutMs);
    const int ready = wait > 0 ? WaitFor(fd, POLLIN, wait) : 0;
    if (ready == 0) return TcpResult::Timeout;
    if (ready < 0) return TcpResult::IoFailed;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n == 0) return TcpResult::Ok;
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      return TcpResult::IoFailed;
    }
    // reply never exceeds the limit, so the subtraction cannot wrap. With a limit of 10000, 8192
    // bytes held and 4096 arriving, 1808 are kept. A reply of exactly the limit still passes.
    if (reply.size() + static_cast<size_t>(n) > limits.maxReplyBytes) {
      reply.append(buffer, limits.maxReplyBytes - reply.size());
      return TcpResult::TooLarge;
    }
    reply.append(buffer, static_cast<size_t>(n));
  }
}

// Time-out, close and error all just end the loop, so the caller sees only a short or empty
// result.
std::string TcpConnection::Receive(int timeoutMs, size_t maxBytes, std::string_view until) {
  std::string got;
  char buffer[4096];
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  while (got.size() < maxBytes) {
    const int wait = MsLeft(deadline, timeoutMs);
    if (wait <= 0 || WaitFor(fd_, POLLIN, wait) <= 0) break;
    const size_t room = std::min(sizeof buffer, maxBytes - got.size());
    const ssize_t n = ::recv(fd_, buffer, room, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
    // The whole text is searched, so a marker split between two reads is found; bytes after it may
    // be included. With no marker, the first read is enough.
    if (until.empty() || got.find(until) != std::string::npos) break;
  }
  return got;
}

bool TcpConnection::Send(std::string_view bytes, int timeoutMs) {
  bool timedOut = false;
  return SendAll(fd_, bytes, SteadyClock::now() + std::chrono::milliseconds(timeoutMs), timeoutMs, timedOut);
}

LocalTcpServer::LocalTcpServer(Handler handler, int maxConnections, int lifetimeMs) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return;
  sockaddr_in at{};
  at.sin_family = AF_INET;
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  at.sin_port = 0;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof at;
  if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || ::listen(listenFd_, 8) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&at), &len) != 0 || !SetNonBlocking(listenFd_)) {
    ::close(listenFd_);
    listenFd_ = -1;
    return;
  }
  // Set before the thread starts, so the handler can already rely on it.
  port_ = ntohs(at.sin_port);
  thread_ = std::thread([this, handler = std::move(handler), maxConnections, lifetimeMs] {
    Run(handler, maxConnections, lifetimeMs);
  });
}

// The descriptor is closed only after the join, since the thread still polls it until then. A
// running handler delays destruction until it returns.
LocalTcpServer::~LocalTcpServer() {
  Stop();
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

void LocalTcpServer::Stop() { stop_.store(true); }

void LocalTcpServer::Run(Handler handler, int maxConnections, int lifetimeMs) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(lifetimeMs);
  while (!stop_.load() && served_.load() < maxConnections) {
    // Slices of at most 50 ms let the loop notice Stop soon while no client connects.
    const int wait = MsLeft(deadline, 50);
    if (wait <= 0) break;
    if (WaitFor(listenFd_, POLLIN, wait) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    // Connections are served one at a time, and the descriptor is closed as soon as the handler
    // returns, so the handler must not keep the connection.
    TcpConnection connection(fd);
    if (handler) handler(connection, *this);
    ::close(fd);
    // Counted after the close, so served_ covers finished connections only.
    served_.fetch_add(1);
  }
  stop_.store(true);
}

} // namespace plat
