/*
 * Accepts loopback connections on one thread and serves each on a thread of its own, which reads a
 * request, passes it upstream, then writes the reply back or closes the socket. Bytes read beyond
 * one request stay in that connection's buffer and begin the next. The path log and the thread
 * list share one mutex, while the cut queue locks itself. Waits for connections and request bytes
 * are short polls, so the stop flag is noticed and the destructor can join the threads.
 */
#include "testing/CutAfterReplyProxy.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kPollMs = 50;
constexpr size_t kMaxHeaderBytes = 64 * 1024;

struct Request {
  std::string method;
  std::string target;
  std::string contentType;
  std::string body;
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads until `buffer` holds `want` bytes; false when the peer closed or the
// proxy stops.
bool ReadUntil(int socket, std::string& buffer, const std::atomic<bool>& stopping,
               const std::function<bool()>& enough) {
  char chunk[16 * 1024];
  // Asked before any read, so bytes left over from the previous request can satisfy it without
  // touching the socket.
  while (!enough()) {
    if (stopping.load()) return false;
    pollfd fd{socket, POLLIN, 0};
    const int ready = ::poll(&fd, 1, kPollMs);
    if (ready < 0) return false;
    if (ready == 0) continue;
    const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    // Caps headers and body together at 64 * 64 KiB = 4 MiB; a larger request ends the connection.
    if (buffer.size() > kMaxHeaderBytes * 64) return false;
  }
  return true;
}

std::optional<Request> ReadRequest(int socket, std::string& buffer, const std::atomic<bool>& stopping) {
  size_t headerEnd = std::string::npos;
  // The predicate also records where the headers end. It gives up past 64 KiB without a blank
  // line, which leaves headerEnd at npos and fails the check after it.
  if (!ReadUntil(socket, buffer, stopping, [&] {
        headerEnd = buffer.find("\r\n\r\n");
        return headerEnd != std::string::npos || buffer.size() > kMaxHeaderBytes;
      }) ||
      headerEnd == std::string::npos) {
    return std::nullopt;
  }
  Request request;
  const std::string head = buffer.substr(0, headerEnd);
  buffer.erase(0, headerEnd + 4);
  size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const size_t space1 = requestLine.find(' ');
  const size_t space2 = requestLine.find(' ', space1 + 1);
  // With no space at all, space1 + 1 wraps to 0 and the second search fails too, so checking
  // afterwards is enough.
  if (space1 == std::string::npos || space2 == std::string::npos) return std::nullopt;
  request.method = requestLine.substr(0, space1);
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, giving the 6 characters "/a?b=1".
  request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
  // Stays 0 without a Content-Length header, so the body is then empty and needs no further read.
  size_t length = 0;
  // lineEnd is the break before the header being read; it becomes npos after the last one.
  while (lineEnd != std::string::npos) {
    const size_t next = head.find("\r\n", lineEnd + 2);
    const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
    lineEnd = next;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    // A value that is empty or all spaces gives npos, which erases the whole string.
    value.erase(0, value.find_first_not_of(' '));
    if (name == "content-length") length = static_cast<size_t>(std::stoull(value));
    if (name == "content-type") request.contentType = value;
  }
  if (!ReadUntil(socket, buffer, stopping, [&] { return buffer.size() >= length; })) return std::nullopt;
  request.body = buffer.substr(0, length);
  buffer.erase(0, length);
  return request;
}

bool WriteAll(int socket, std::string_view data) {
  while (!data.empty()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

CutAfterReplyProxy::CutAfterReplyProxy(int upstreamPort) : upstreamPort_(upstreamPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("CutAfterReplyProxy: no socket");
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname reads it back below.
  address.sin_port = 0;
  socklen_t size = sizeof address;
  // The destructor does not run when a constructor throws, so the listener is closed here.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(listener_);
    throw std::runtime_error("CutAfterReplyProxy: no port on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the listener is ready and the members Accept uses are constructed.
  acceptor_ = std::thread([this] { Accept(); });
}

CutAfterReplyProxy::~CutAfterReplyProxy() {
  stopping_ = true;
  // The acceptor goes first, so that no connection is added after the list is taken.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    // Joined outside the lock, since a serving thread takes the same mutex in Forwarded and would
    // otherwise deadlock with this one.
    connections.swap(connections_);
  }
  for (std::thread& t : connections) t.join();
  ::close(listener_);
}

std::string CutAfterReplyProxy::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void CutAfterReplyProxy::CutAfterReply(std::string pathPrefix, size_t nth) { asked_.Add(std::move(pathPrefix), nth); }

size_t CutAfterReplyProxy::cutsPending() const { return asked_.pending(); }

size_t CutAfterReplyProxy::forwardedTo(std::string_view pathPrefix) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(forwarded_.begin(), forwarded_.end(),
                                           [&](const std::string& path) { return path.starts_with(pathPrefix); }));
}

bool CutAfterReplyProxy::Forwarded(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    forwarded_.push_back(path);
  }
  // Taken after the path is logged, so a request that loses its reply still counts in forwardedTo.
  return asked_.Take(path);
}

void CutAfterReplyProxy::Accept() {
  while (!stopping_.load()) {
    pollfd fd{listener_, POLLIN, 0};
    if (::poll(&fd, 1, kPollMs) <= 0) continue;
    const int socket = ::accept(listener_, nullptr, nullptr);
    if (socket < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, socket] { Serve(socket); });
  }
}

void CutAfterReplyProxy::Serve(int socket) {
  std::string buffer;
  size_t served = 0;
  while (std::optional<Request> request = ReadRequest(socket, buffer, stopping_)) {
    httplib::Client upstream("127.0.0.1", upstreamPort_);
    upstream.set_read_timeout(std::chrono::seconds(60));
    const std::string type = request->contentType.empty() ? "application/octet-stream" : request->contentType;
    // Anything but POST goes upstream as a GET without its body.
    httplib::Result reply = request->method == "POST" ? upstream.Post(request->target, request->body, type)
                                                      : upstream.Get(request->target);
    const std::string path = request->target.substr(0, request->target.find('?'));
    // Asked only once the upstream call has returned; asking earlier could close the connection
    // before the server had acted.
    if (Forwarded(path)) {
      // The server has acted on it; its reply never leaves.
      ++cuts_;
      // served counts earlier replies on this connection, so a cut on its first request adds to
      // cuts_ alone.
      if (served > 0) ++cutsOnReused_;
      break;
    }
    ++served;
    std::string response;
    if (!reply) {
      response = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
    } else {
      const std::string replyType = reply->get_header_value("Content-Type");
      response = "HTTP/1.1 " + std::to_string(reply->status) + (reply->reason.empty() ? std::string(" OK") : " " + reply->reason) +
                 "\r\nContent-Type: " + (replyType.empty() ? std::string("text/plain") : replyType) +
                 "\r\nContent-Length: " + std::to_string(reply->body.size()) + "\r\n\r\n" + reply->body;
    }
    if (!WriteAll(socket, response)) break;
  }
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

}  // namespace engine
