// A small HTTP/1.0 client that posts a multipart form over plain TCP and returns the reply as
// lines, and the newsletter sender above it (one sign-up, at most one send a second).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Net.h"

// One part of a form: a field (mode 0) or a file (mode 1).
class thttpinput {
 public:
  int mode = 0;
  std::string name;
  std::string filepath;
  std::string filename;
  std::string filecontenttype;
  std::string value;
};
using thttpinputPtr = std::shared_ptr<thttpinput>;

constexpr const char* kHttpBoundary = "---------------------------23281168279961";

class tsendhttp {
 public:
  std::vector<thttpinputPtr> inputs;
  plat::TcpLimits limits;
  plat::TcpResult lastResult = plat::TcpResult::Ok;

  // The IPv4 address of a host: "a.b.c.d" as it is (four octets 0-255), other digit-and-dot
  // texts 0, names through the system's resolver (0 when unknown).
  static uint32_t ressolvename(const std::string& host);
  // Posts the form and gives the reply's lines (the text after the last line break last);
  // empty when the host is unusable, nothing was connected, or the reply did not end well
  // (time-out, size cap, broken connection).
  std::vector<std::string> send(const std::string& host, int port, const std::string& path);
  thttpinputPtr addinput(const std::string& name, const std::string& value);
  // A file part when path names an existing file; null otherwise.
  thttpinputPtr addfile(const std::string& name, const std::string& path);

  // The request's bytes: the head with the body's length in bytes, then the body. Texts are
  // sent as they are held, in UTF-8. Empty when a part's file cannot be read.
  std::string BuildRequest(const std::string& host, const std::string& path) const;
};
using tsendhttpPtr = std::shared_ptr<tsendhttp>;

// Lines ending at CR LF or a bare LF; the rest after the last break (possibly "") is last.
std::vector<std::string> SplitReplyLines(std::string_view reply);
// A host name or dotted address that can stand in a request line.
bool IsUsableHost(const std::string& host);
// Content type of a file part by its lower-case extension.
std::string HttpFileContentType(const std::string& filename);

class TNewsletterSender {
 public:
  std::string target_script;
  std::string target_host;
  int target_port = 80;
  std::string referer;
  std::string boundary = kHttpBoundary;
  uint32_t lastSendTime = 0;  // platform clock at the last accepted send
  bool hasSent = false;
  tsendhttpPtr http_post;
  plat::TcpLimits limits;

  // Target and a fresh form (no fields left from an earlier send).
  void init(const std::string& script, const std::string& host, const std::string& referer, int port = 80);
  // The last reply line; "" when nothing usable came back.
  std::string SendToServer();
  void saveVar(const std::string& name, const std::string& value);
  // "Too Fast" within 1000 ms of the previous accepted send (nothing is sent); otherwise the
  // fields "name", "email" and "boolean" ("true") are posted and the answer returned.
  std::string SendSub(const std::string& name, const std::string& email);
};
using TNewsletterSenderPtr = std::shared_ptr<TNewsletterSender>;
