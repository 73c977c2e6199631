// The multipart client: exact request bytes, reply lines, and the newsletter sender against a
// loopback server of the test (answers, a refused port, silence, an endless reply, the
// one-second limit).
#include "publisher/HttpPost.h"

#include <chrono>
#include <thread>

#include "tests/publisher/PublisherFixture.h"

namespace {

// Gives the tests a loopback server with a fixed reply. The handler fills requests_ while the test
// is blocked in its send, so tests destroy the server before they read the list.
class HttpPostTest : public PublisherTest {
 protected:
  // A server that records each request and answers with `reply`, for up to `count` connections.
  std::unique_ptr<plat::LocalTcpServer> Serve(const std::string& reply, int count = 1) {
    // The handler runs after Serve has returned, so it keeps its own copy of reply; a captured
    // reference could dangle.
    return std::make_unique<plat::LocalTcpServer>(
        [this, reply](plat::TcpConnection& c, plat::LocalTcpServer&) {
          // Stops at the text that closes the multipart body. The client keeps the connection open
          // while it waits for the answer, so waiting for its end would only run into the timeout.
          std::string request = c.Receive(2000, 1 << 16, "--\r\n\r\n");
          requests_.push_back(request);
          c.Send(reply);
        },
        count, 8000);
  }
  std::vector<std::string> requests_;
};

// The delimiter inside the body: the boundary named in the header with two more dashes in front,
// 43 characters in all.
const std::string kD = "-----------------------------23281168279961";

TEST_F(HttpPostTest, RequestBytesCountTheBodyExactly) {
  tsendhttp post;
  post.addinput("a", "b");
  const std::string body = kD + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nb\r\n" + kD + "--\r\n\r\n";
  // Two delimiters of 43 bytes plus 55 bytes of field header, value and line breaks make 141.
  ASSERT_EQ(body.size(), 141u);
  EXPECT_EQ(post.BuildRequest("example.org", "/p"),
            "POST http://example.org/p HTTP/1.0\r\n"
            "Content-Type: multipart/form-data; boundary=---------------------------23281168279961\r\n"
            "Content-Length: 141\r\n\r\n" +
                body);

  // Text goes as UTF-8; the length counts bytes (146 characters, 147 bytes).
  tsendhttp utf8;
  // Against the first request the field name is 3 bytes longer and the value 4 bytes instead of 1,
  // so 141 + 3 + 3 = 147.
  utf8.addinput("name", "Zo\xC3\xAB");
  const std::string request = utf8.BuildRequest("h", "/x");
  EXPECT_NE(request.find("Content-Length: 147\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\n\r\nZo\xC3\xAB\r\n"), std::string::npos);

  Write("pic.png", "PNGDATA");
  tsendhttp file;
  ASSERT_TRUE(file.addfile("up", "pic.png"));
  // A missing file is refused and must add nothing: the body compared below holds pic.png alone.
  EXPECT_FALSE(file.addfile("up", "missing.png"));
  const std::string fileBody = kD + "\r\nContent-Disposition: form-data; name=\"up\"; filename=\"pic.png\"\r\n" +
                               "Content-Type: image/png\r\n\r\nPNGDATA\r\n" + kD + "--\r\n\r\n";
  // Compares only the tail, as the headers are covered above. Building twice must give the same
  // bytes, so BuildRequest may not use up the inputs.
  EXPECT_EQ(file.BuildRequest("h", "/x").substr(file.BuildRequest("h", "/x").size() - fileBody.size()), fileBody);
  EXPECT_EQ(HttpFileContentType("a.jpeg"), "image/jpg");
  // The extension is matched by case: "pic.png" was sent as image/png, while "PNG" falls back to
  // plain text.
  EXPECT_EQ(HttpFileContentType("a.PNG"), "text/plain");
}

TEST_F(HttpPostTest, ReplySplitsAtCrLfAndBareLf) {
  struct Case {
    std::string reply;
    std::vector<std::string> lines;
  };
  // A closing line break yields a last empty line, only one CR is dropped before an LF, and an
  // empty reply still gives one line, so there is a last line in each case.
  const Case cases[] = {
      {"HTTP/1.0 200 OK\r\nA: b\r\n\r\nSubscribed.", {"HTTP/1.0 200 OK", "A: b", "", "Subscribed."}},
      {"HTTP/1.0 200 OK\r\n\r\nbody\r\n", {"HTTP/1.0 200 OK", "", "body", ""}},
      {"one\ntwo\r\nthree", {"one", "two", "three"}},
      {"a\r\r\nb", {"a\r", "b"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitReplyLines(c.reply), c.lines) << c.reply;
}

TEST_F(HttpPostTest, HostsResolveOnlyFromWholeAddressesOrNames) {
  // The first number goes into the highest byte: 192, 168, 1, 10 become C0, A8, 01, 0A. Zero
  // stands for a failed lookup.
  EXPECT_EQ(tsendhttp::ressolvename("192.168.1.10"), 0xC0A8010Au);
  EXPECT_EQ(tsendhttp::ressolvename("1.2.3"), 0u);
  EXPECT_EQ(tsendhttp::ressolvename("999.1.1.1"), 0u);
  EXPECT_EQ(tsendhttp::ressolvename(""), 0u);
  // The host is written into the request line, where a line break would start a header of its own.
  EXPECT_EQ(tsendhttp::ressolvename("host\r\nX-Injected: 1"), 0u);
  EXPECT_EQ(tsendhttp::ressolvename("a b"), 0u);
  // An address that did not resolve is never connected to.
  tsendhttp post;
  EXPECT_TRUE(post.send("1.2.3", 80, "/x").empty());
  EXPECT_EQ(post.lastResult, plat::TcpResult::NoAddress);
}

TEST_F(HttpPostTest, SenderPostsTheThreeFieldsAndAnswersTheLastLine) {
  auto server = Serve("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nSubscribed.");
  TNewsletterSender sender;
  sender.init("/newsletter/subscribe", "127.0.0.1", "", server->Port());
  EXPECT_EQ(sender.SendSub("Ann", "ann@example.org"), "Subscribed.");
  server.reset();
  ASSERT_EQ(requests_.size(), 1u);
  const std::string body = kD + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nAnn\r\n" + kD +
                           "\r\nContent-Disposition: form-data; name=\"email\"\r\n\r\nann@example.org\r\n" + kD +
                           "\r\nContent-Disposition: form-data; name=\"boolean\"\r\n\r\ntrue\r\n" + kD + "--\r\n\r\n";
  EXPECT_EQ(requests_[0], "POST http://127.0.0.1/newsletter/subscribe HTTP/1.0\r\n"
                          "Content-Type: multipart/form-data; boundary=---------------------------23281168279961\r\n"
                          "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

TEST_F(HttpPostTest, SendsWithinOneSecondAreRefusedAndOpenNoConnection) {
  // Two connections serve three sends, because the refused one must not open any.
  auto server = Serve("HTTP/1.0 200 OK\r\n\r\nbody\r\n", 2);
  TNewsletterSender sender;
  sender.init("/s", "127.0.0.1", "", server->Port());
  EXPECT_EQ(sender.SendSub("a", "b"), "");  // the body ends with a line break
  clock_.Advance(500);
  sender.init("/s", "127.0.0.1", "", server->Port());
  // The limit outlives a new init. At 500 ms the send is refused; at 1000 ms after the first send
  // the next one passes, so a refused try does not restart the wait.
  EXPECT_EQ(sender.SendSub("a", "b"), "Too Fast");
  clock_.Advance(500);
  sender.init("/s", "127.0.0.1", "", server->Port());
  EXPECT_EQ(sender.SendSub("a", "b"), "");
  server.reset();
  EXPECT_EQ(requests_.size(), 2u);
}

TEST_F(HttpPostTest, UnreachableSilentAndEndlessServersAnswerNothing) {
  TNewsletterSender sender;
  sender.limits.readTimeoutMs = 200;
  sender.limits.totalTimeoutMs = 2000;
  sender.limits.maxReplyBytes = 4096;
  int closedPort = 0;
  {
    // Opening and destroying a server yields a port number on which nothing listens any more.
    plat::LocalTcpServer gone(nullptr, 0, 0);
    closedPort = gone.Port();
  }
  sender.init("/s", "127.0.0.1", "", closedPort);
  EXPECT_EQ(sender.SendSub("a", "b"), "");
  // All three failures return the same empty text; lastResult is what tells them apart.
  EXPECT_EQ(sender.http_post->lastResult, plat::TcpResult::ConnectFailed);

  plat::LocalTcpServer silent(
      [](plat::TcpConnection& c, plat::LocalTcpServer& s) {
        c.Receive(1000, 1 << 16);
        // Holds the connection open without a word for up to 250 * 20 ms = 5 seconds, far beyond
        // the 200 ms read timeout, but leaves early when the server is being stopped.
        for (int i = 0; i < 250 && !s.Stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      },
      1, 6000);
  // Without this step the one-second limit would answer "Too Fast" and the server would never be
  // tried.
  clock_.Advance(1000);
  sender.init("/s", "127.0.0.1", "", silent.Port());
  EXPECT_EQ(sender.SendSub("a", "b"), "");
  EXPECT_EQ(sender.http_post->lastResult, plat::TcpResult::Timeout);

  plat::LocalTcpServer endless(
      [](plat::TcpConnection& c, plat::LocalTcpServer& s) {
        c.Receive(1000, 1 << 16);
        const std::string block = "HTTP/1.0 200 OK\r\n";
        // Each block is 17 bytes, so the 241st passes the 4096-byte limit. The loop ends as soon
        // as a send fails, which happens once the client has hung up.
        for (int i = 0; i < 100000 && !s.Stopping(); ++i) {
          if (!c.Send(block, 500)) break;
        }
      },
      1, 6000);
  clock_.Advance(1000);
  sender.init("/s", "127.0.0.1", "", endless.Port());
  EXPECT_EQ(sender.SendSub("a", "b"), "");
  EXPECT_EQ(sender.http_post->lastResult, plat::TcpResult::TooLarge);
}

}  // namespace
