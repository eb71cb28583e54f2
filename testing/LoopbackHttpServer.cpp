#include "testing/LoopbackHttpServer.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace engine {
namespace {
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}
}  // namespace

std::string LoopbackHttpServer::Received::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsAsciiNoCase(key, name)) return value;
  }
  return {};
}

LoopbackHttpServer::LoopbackHttpServer() {
  // One catch-all route per method, fixed before serving starts; the table
  // behind it is ours and locked, so tests may add handlers at any time.
  auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { Dispatch(req, res); };
  server_.Get(".*", dispatch);
  server_.Post(".*", dispatch);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("LoopbackHttpServer: no port on 127.0.0.1");
  // The socket already listens: connections made before the thread runs wait in the backlog.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // stop() does nothing until the serving loop has begun, and the join would
  // then never return: wait (bounded) for the loop first.
  for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::Get(std::string path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[{"GET", std::move(path)}] = std::move(handler);
}

void LoopbackHttpServer::Post(std::string path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[{"POST", std::move(path)}] = std::move(handler);
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return received_;
}

size_t LoopbackHttpServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

void LoopbackHttpServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    Received record{request.method, request.path, request.body, {}};
    for (const auto& [name, value] : request.headers) record.headers.emplace_back(name, value);
    received_.push_back(std::move(record));
    auto it = handlers_.find({request.method, request.path});
    if (it != handlers_.end()) handler = it->second;
  }
  // Outside the lock: a handler may be slow, and tests read requests meanwhile.
  if (handler) {
    handler(request, response);
  } else {
    response.status = 404;
  }
}

}  // namespace engine
