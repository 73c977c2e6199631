// Multipart HTTP/1.0 client and the newsletter sender.
#include "publisher/HttpPost.h"

#include "engine/core/base/Report.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

const std::string kCrLf = "\r\n";

std::string Disposition(const std::string& name) { return "Content-Disposition: form-data; name=\"" + name + "\""; }

}  // namespace

// Accepts only ASCII letters, digits, dots and hyphens. BuildRequest puts the host unescaped into
// the request line, where a blank, slash or line break would change the request.
bool IsUsableHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

uint32_t tsendhttp::ressolvename(const std::string& host) {
  if (!IsUsableHost(host)) return 0;
  if (host.find_first_not_of("0123456789.") == std::string::npos) {
    uint32_t address = 0;
    return plat::ParseDottedIPv4(host, address) ? address : 0;
  }
  return plat::LookUpHostIPv4(host);
}

thttpinputPtr tsendhttp::addinput(const std::string& name, const std::string& value) {
  auto input = std::make_shared<thttpinput>();
  input->mode = 0;
  input->name = name;
  input->value = value;
  inputs.push_back(input);
  return input;
}

// The extension is what follows the last dot, compared with exact letter case: a.b.png gives
// image/png, while a name without a dot falls through to text/plain.
std::string HttpFileContentType(const std::string& filename) {
  const size_t dot = filename.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : filename.substr(dot + 1);
  static const std::pair<const char*, const char*> kTypes[] = {
      {"gif", "image/gif"}, {"png", "image/png"},       {"jpg", "image/jpg"},       {"jpeg", "image/jpg"},
      {"bmp", "image/bmp"}, {"txt", "text/txt"},        {"htm", "text/htm"},        {"html", "text/html"},
      {"doc", "text/doc"},  {"css", "text/css"},        {"exe", "application/exe"}, {"zip", "application/zip"},
      {"rar", "application/rar"},
  };
  for (const auto& [e, type] : kTypes) {
    if (ext == e) return type;
  }
  return "text/plain";
}

// Only the path is kept here; BuildRequest reads the contents at each send, so the file must still
// be readable then. A missing file adds no input and gives null.
thttpinputPtr tsendhttp::addfile(const std::string& name, const std::string& path) {
  if (!plat::FileExists(path)) return nullptr;
  auto input = std::make_shared<thttpinput>();
  input->mode = 1;
  input->name = name;
  input->filepath = path;
  const size_t slash = path.find_last_of("/\\");
  input->filename = slash == std::string::npos ? path : path.substr(slash + 1);
  input->filecontenttype = HttpFileContentType(input->filename);
  inputs.push_back(input);
  return input;
}

// Joins the inputs into one multipart body in the order they were added. One unreadable file
// abandons the whole request with "", which send can tell apart because even a request without
// inputs has a header.
std::string tsendhttp::BuildRequest(const std::string& host, const std::string& path) const {
  const std::string delimiter = std::string("--") + kHttpBoundary;
  std::string body;
  for (const auto& input : inputs) {
    if (input->mode == 1) {
      std::string bytes;
      if (!plat::LoadBytes(input->filepath, bytes)) return "";
      body += delimiter + kCrLf;
      body += Disposition(input->name) + "; filename=\"" + input->filename + "\"" + kCrLf;
      body += "Content-Type: " + input->filecontenttype + kCrLf + kCrLf;
      body += bytes + kCrLf;
    } else {
      body += delimiter + kCrLf + Disposition(input->name) + kCrLf + kCrLf + input->value + kCrLf;
    }
  }
  // The trailing dashes mark the end of the last part; without them the body would look
  // unfinished.
  body += delimiter + "--" + kCrLf + kCrLf;
  std::string head = "POST http://" + host + path + " HTTP/1.0" + kCrLf;
  head += std::string("Content-Type: multipart/form-data; boundary=") + kHttpBoundary + kCrLf;
  // The length counts the body alone, so the body must be complete before this header is written.
  head += "Content-Length: " + std::to_string(body.size()) + kCrLf + kCrLf;
  return head + body;
}

// The text after the last line feed is added even when empty: "a\r\nb" gives "a" and "b", "a\n"
// gives "a" and "", and an empty reply gives one empty line.
std::vector<std::string> SplitReplyLines(std::string_view reply) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t lf = reply.find('\n', start);
    if (lf == std::string_view::npos) break;
    size_t end = lf;
    if (end > start && reply[end - 1] == '\r') --end;
    lines.emplace_back(reply.substr(start, end - start));
    start = lf + 1;
  }
  lines.emplace_back(reply.substr(start));
  return lines;
}

// An empty list means failure, with the cause in lastResult; a successful exchange yields at least
// one line. The reply's own header lines are among them, as nothing strips them.
std::vector<std::string> tsendhttp::send(const std::string& host, int port, const std::string& path) {
  const uint32_t address = ressolvename(host);
  // The path goes into the request line as it is, where a blank or line break would cut it short.
  if (address == 0 || path.empty() || path[0] != '/' || path.find_first_of(" \r\n") != std::string::npos) {
    lastResult = plat::TcpResult::NoAddress;
    return {};
  }
  const std::string request = BuildRequest(host, path);
  if (request.empty()) {
    lastResult = plat::TcpResult::IoFailed;
    return {};
  }
  std::string reply;
  lastResult = plat::TcpExchange(address, port, request, reply, limits);
  if (lastResult != plat::TcpResult::Ok) return {};
  return SplitReplyLines(reply);
}

void TNewsletterSender::init(const std::string& script, const std::string& host, const std::string& ref, int port) {
  target_script = script;
  target_host = host;
  referer = ref;
  target_port = port;
  http_post = std::make_shared<tsendhttp>();
  http_post->limits = limits;
}

// Gives the last line of the reply, which is "" when the reply ends in a line feed, so "" alone
// does not prove a failure.
std::string TNewsletterSender::SendToServer() {
  if (!http_post) return "";
  const std::vector<std::string> lines = http_post->send(target_host, target_port, target_script);
  if (lines.empty()) {
    // Names and addresses stay out of the report.
    ReportWarning(std::string("Newsletter server not reached: ") + plat::TcpResultText(http_post->lastResult));
    return "";
  }
  return lines.back();
}

void TNewsletterSender::saveVar(const std::string& name, const std::string& value) {
  if (!http_post) http_post = std::make_shared<tsendhttp>();
  http_post->addinput(name, value);
}

// After a send at 5000 ms, a call at 5999 returns "Too Fast" and one at 6000 goes through. Refused
// calls leave lastSendTime alone, so retrying does not lengthen the wait; a send that fails still
// counts, as the time is noted first.
std::string TNewsletterSender::SendSub(const std::string& name, const std::string& email) {
  const uint32_t now = plat::GetClock().Millisecs();
  if (hasSent && now - lastSendTime < 1000) return "Too Fast";
  hasSent = true;
  lastSendTime = now;
  saveVar("name", name);
  saveVar("email", email);
  saveVar("boolean", "true");
  return SendToServer();
}
