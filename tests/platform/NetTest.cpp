// The TCP client against a loopback server of the test: a whole exchange, a refused port, a
// silent server, an endless reply, and the address forms.
#include "platform/Net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

TEST(NetTest, DottedAddressesNeedFourOctetsInRange) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t address;
  };
  const Case cases[] = {
      {"192.168.1.10", true, 0xC0A8010A}, {"127.0.0.1", true, kLoopback}, {"0.0.0.0", true, 0},
      {"1.2.3", false, 0},                {"1.2.3.4.5", false, 0},        {"256.1.1.1", false, 0},
      {"1..2.3", false, 0},               {"1.2.3.4 ", false, 0},         {"", false, 0},
      {"0001.2.3.4", false, 0},
  };
  for (const Case& c : cases) {
    uint32_t address = 12345;
    EXPECT_EQ(plat::ParseDottedIPv4(c.text, address), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(address, c.address) << c.text;
    }
  }
  EXPECT_EQ(plat::IPv4ToText(0xC0A8010A), "192.168.1.10");
  EXPECT_EQ(plat::LookUpHostIPv4(""), 0u);
  // Compares only the first octet, as any 127.x.x.x address is loopback.
  EXPECT_EQ(plat::LookUpHostIPv4("localhost") >> 24, 127u);
}

TEST(NetTest, ExchangeSendsTheRequestAndReadsUntilThePeerCloses) {
  std::string received;
  plat::LocalTcpServer server(
      [&](plat::TcpConnection& c, plat::LocalTcpServer&) {
        // The client keeps its connection open while it waits for the reply, so the end of the
        // request has to be recognised by the "END" marker and not by a close.
        received = c.Receive(2000, 1 << 16, "END");
        c.Send("first part\r\n");
        c.Send("second part");
      },
      1, 5000);
  ASSERT_NE(server.Port(), 0);
  std::string reply;
  EXPECT_EQ(plat::TcpExchange(kLoopback, server.Port(), "hello END", reply), plat::TcpResult::Ok);
  // Two separate sends must arrive as one joined reply.
  EXPECT_EQ(reply, "first part\r\nsecond part");
  EXPECT_EQ(received, "hello END");
}

TEST(NetTest, FailuresEndWithinTheirLimits) {
  int closedPort = 0;
  {
    // Lives only long enough to obtain a port number; after the inner scope nothing listens there,
    // so connecting is refused.
    plat::LocalTcpServer gone(nullptr, 0, 0);
    closedPort = gone.Port();
  }
  ASSERT_NE(closedPort, 0);
  std::string reply;
  EXPECT_EQ(plat::TcpExchange(kLoopback, closedPort, "x", reply), plat::TcpResult::ConnectFailed);
  EXPECT_EQ(plat::TcpExchange(0, 80, "x", reply), plat::TcpResult::NoAddress);
  EXPECT_EQ(plat::TcpExchange(kLoopback, 0, "x", reply), plat::TcpResult::ConnectFailed);

  plat::TcpLimits limits;
  limits.readTimeoutMs = 200;
  limits.totalTimeoutMs = 2000;
  limits.maxReplyBytes = 10000;
  {
    plat::LocalTcpServer silent(
        [](plat::TcpConnection& c, plat::LocalTcpServer& s) {
          c.Receive(1000, 1 << 16);
          // Keeps the connection open and silent for up to 250 * 20 ms = 5 s, so it is the
          // client's limit that must end the exchange. Checking Stopping lets the server shut down
          // early.
          for (int i = 0; i < 250 && !s.Stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        },
        1, 6000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::TcpExchange(kLoopback, silent.Port(), "x", reply, limits), plat::TcpResult::Timeout);
    // Well below the server's 5 s, so waiting for the peer to close would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
  {
    plat::LocalTcpServer endless(
        [](plat::TcpConnection& c, plat::LocalTcpServer& s) {
          const std::string block(1000, 'z');
          for (int i = 0; i < 10000 && !s.Stopping(); ++i) {
            // Sending fails once the client has gone, which ends the loop before all 10000 blocks
            // are sent.
            if (!c.Send(block, 500)) break;
          }
        },
        1, 6000);
    EXPECT_EQ(plat::TcpExchange(kLoopback, endless.Port(), "x", reply, limits), plat::TcpResult::TooLarge);
    // The reply is cut exactly at the limit and what was read up to there is kept.
    EXPECT_EQ(reply.size(), 10000u);
  }
  {
    // Data that keeps trickling in ends at the total limit.
    limits.totalTimeoutMs = 600;
    // Far above the 300 bytes the server can send, so the size limit cannot end this exchange.
    limits.maxReplyBytes = 1 << 20;
    plat::LocalTcpServer trickle(
        [](plat::TcpConnection& c, plat::LocalTcpServer& s) {
          for (int i = 0; i < 300 && !s.Stopping(); ++i) {
            if (!c.Send("a", 500)) break;
            // One byte every 20 ms keeps within the 200 ms read timeout, so only the total of 600
            // ms can stop a stream that would otherwise last about 6 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        },
        1, 8000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::TcpExchange(kLoopback, trickle.Port(), "x", reply, limits), plat::TcpResult::Timeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
}

}  // namespace
