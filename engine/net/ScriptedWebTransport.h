#pragma once
// A transport without sockets for tests: replies are queued by the test and
// handed to transfers in the order the transfers start. A transfer that starts
// with no reply queued waits (in flight) until one is queued, so a test can
// look at the request first and answer it afterwards.
//
//   auto transport = std::make_shared<ScriptedWebTransport>();
//   auto previous = WebTransport::SetCurrent(transport);
//   transport->Enqueue({.status = 200, .body = "ok", .afterPolls = 2});
//   ... WebTransport::SetCurrent(previous);

#include <cstddef>
#include <map>
#include <string>

#include "engine/net/WebTransport.h"

namespace engine {

// Default member initializers on every field let tests name only what they
// need: {.status = 404} or {.body = "ok", .afterPolls = 3}.
struct ScriptedWebReply {
  int32_t status = 200;        // 0 for "no response" (pair it with an error)
  std::string reason{};        // reason phrase; empty = none sent
  std::string body{};
  WebHeaders headers{};
  std::string error{};         // transport failure text; empty = none
  int afterPolls = 1;          // polls, counted from when the reply is given, until it ends (>= 1)
};

class ScriptedWebTransport : public WebTransport {
 public:
  struct Sent {
    WebTransferRequest request;
    bool cancelled = false;
    bool finished = false;
  };

  void Enqueue(ScriptedWebReply reply);

  // Every transfer started, in start order.
  const std::vector<Sent>& sent() const { return sent_; }
  const WebTransferRequest& lastRequest() const { return sent_.back().request; }
  // Transfers started and neither finished nor cancelled.
  size_t inFlight() const;
  size_t queuedReplies() const { return queue_.size(); }

  TransferId Start(const WebTransferRequest& request) override;
  void Poll() override;
  float Progress(TransferId id) const override;
  bool TakeFinished(TransferId id, WebTransferResponse* out) override;
  void Cancel(TransferId id) override;

 private:
  struct Transfer {
    size_t sentIndex = 0;
    bool hasReply = false;
    ScriptedWebReply reply;
    int polls = 0;  // polls since the reply was given
    bool finished = false;
  };

  void AssignReplies();

  std::vector<Sent> sent_;
  std::vector<ScriptedWebReply> queue_;  // front is handed out first
  std::map<TransferId, Transfer> transfers_;  // ordered by id = start order
  TransferId nextId_ = 1;
};

}  // namespace engine
