/*
 * Relays each GET and POST to the upstream port, then delays the reply or breaks off its body as
 * the seeded draws and queued cuts decide. Both routes end in one handler built in the
 * constructor, which the HTTP server may run on several threads at once; the generator therefore
 * sits behind a mutex and the counters are atomic. The port is bound before the listening thread
 * starts, so Url is usable once construction ends.
 */
#include "testing/FaultProxy.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kTestPrefix = "/test/";

// Request headers the upstream server should see as the client sent them.
bool Forwarded(const std::string& name) {
  return name == "Content-Type" || name == "Host" || name == "User-Agent" || name == "Accept";
}

}  // namespace

FaultProxy::FaultProxy(int upstreamPort, Settings settings)
    : upstreamPort_(upstreamPort), settings_(settings), http_(std::make_unique<httplib::Server>()),
      random_(settings.seed) {
  auto handle = [this](const httplib::Request& req, httplib::Response& res, const std::string& body) {
    httplib::Client upstream("127.0.0.1", upstreamPort_);
    upstream.set_read_timeout(std::chrono::seconds(60));
    httplib::Headers headers;
    for (const auto& [name, value] : req.headers) {
      if (Forwarded(name)) headers.emplace(name, value);
    }
    const std::string contentType = req.get_header_value("Content-Type");
    // The target still carries the query string, which req.path lacks.
    httplib::Result reply = req.method == "POST" ? upstream.Post(req.target, headers, body, contentType)
                                                 : upstream.Get(req.target, headers);
    ++forwarded_;
    // Without an upstream reply the client gets 502 at once, and neither a draw nor a cut is used
    // up.
    if (!reply) {
      res.status = 502;
      return;
    }
    const bool harness = req.path.starts_with(kTestPrefix);
    Draw draw = harness ? Draw{} : Next();
    // The draw is taken first and its loss discarded here, so paths outside lossPath still advance
    // the generator and keep their delay.
    if (!req.path.starts_with(settings_.lossPath)) draw.loss = Loss::None;
    // Comes after the lossPath test so that a cut also lands outside lossPath, and it turns a
    // drawn Truncate into a Drop.
    if (!harness && cuts_.Take(req.path)) draw.loss = Loss::Drop;
    if (draw.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(draw.delayMs));
    res.status = reply->status;
    for (const auto& [name, value] : reply->headers) {
      if (name == "Content-Type" || name == "Location") res.set_header(name, value);
    }
    std::string content = reply->body;
    const std::string type = reply->get_header_value("Content-Type");
    // A loss must leave promised bytes unsent after its share: Drop needs one byte, Truncate two,
    // as half of one rounds to 0. Shorter bodies go out whole and are not counted as lost.
    if (draw.loss == Loss::None || content.size() < (draw.loss == Loss::Drop ? 1u : 2u)) {
      res.set_content(std::move(content), type.empty() ? "text/plain" : type.c_str());
      return;
    }
    // The headers promise the whole body; the connection ends short of it.
    const size_t sent = draw.loss == Loss::Drop ? 0 : content.size() / 2;
    ++(draw.loss == Loss::Drop ? dropped_ : truncated_);
    const size_t length = content.size();
    // The provider runs after this handler has returned, so the body needs an owner of its own.
    auto held = std::make_shared<std::string>(std::move(content));
    res.set_content_provider(length, type.empty() ? "text/plain" : type,
                             [held, sent](size_t offset, size_t, httplib::DataSink& sink) {
                               // For a truncated 5-byte body, sent is 2: the call at offset 0
                               // writes 2 bytes, the next at offset 2 returns false. A drop fails
                               // on its first call.
                               if (offset < sent) {
                                 sink.write(held->data() + offset, sent - offset);
                                 return true;
                               }
                               return false;  // the connection closes here
                             });
  };
  http_->Post(".*", [handle](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& read) {
    std::string body;
    read([&](const char* data, size_t length) {
      body.append(data, length);
      return true;
    });
    handle(req, res, body);
  });
  http_->Get(".*", [handle](const httplib::Request& req, httplib::Response& res) { handle(req, res, {}); });
  // One request per connection, so a broken reply never takes a later request down with it.
  http_->set_keep_alive_max_count(1);
  port_ = http_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("FaultProxy: no port on 127.0.0.1");
  thread_ = std::thread([this] { http_->listen_after_bind(); });
}

FaultProxy::~FaultProxy() {
  http_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string FaultProxy::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void FaultProxy::CutRequest(std::string pathPrefix, size_t nth) { cuts_.Add(std::move(pathPrefix), nth); }

size_t FaultProxy::cutsPending() const { return cuts_.pending(); }

FaultProxy::Draw FaultProxy::Next() {
  std::lock_guard lock(mutex_);
  Draw draw;
  if (settings_.maxDelayMs > 0) {
    // The + 1 makes the maximum reachable: 300 gives 0 to 300. A maximum of 0 takes no number for
    // the delay, which shifts the later rolls.
    draw.delayMs = static_cast<int>(random_() % static_cast<uint32_t>(settings_.maxDelayMs + 1));
  }
  const uint32_t roll = random_() % 10000u;
  // With 100, rolls 0 to 99 lose the connection: 42 drops, 43 truncates, 100 passes.
  if (roll < static_cast<uint32_t>(settings_.lostPerTenThousand)) {
    draw.loss = roll % 2 == 0 ? Loss::Drop : Loss::Truncate;
  }
  return draw;
}

}  // namespace engine
