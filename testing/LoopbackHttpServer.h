#pragma once
// A small HTTP server for tests, on 127.0.0.1 only, on a port the system picks.
// It serves from a background thread pool from construction until destruction.
// Tests register handlers by exact path and read back every request received.
//
//   LoopbackHttpServer server;
//   server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
//     res.set_content("hi", "text/plain");
//   });
//   auto www = WebRequest::Get(server.Url("/hello"));
//
// Handlers run on the server's threads: they must not touch game state. A path
// with no handler answers 404.

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class LoopbackHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  struct Received {
    std::string method;
    std::string path;  // without the query
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // as the server lists them
    // First header of that name (ASCII case ignored); empty when absent.
    std::string Header(std::string_view name) const;
  };

  LoopbackHttpServer();  // throws std::runtime_error when no port can be bound
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(std::string_view path) const;

  // May be called while serving; replaces an earlier handler of the same method and path.
  void Get(std::string path, Handler handler);
  void Post(std::string path, Handler handler);

  std::vector<Received> requests() const;  // in the order they arrived
  size_t requestCount() const;

 private:
  void Dispatch(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Handler> handlers_;  // (method, path)
  std::vector<Received> received_;
};

}  // namespace engine
