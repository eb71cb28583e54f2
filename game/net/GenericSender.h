#pragma once
// Sender of the signed parameter request in flight: posts it (or gets it when
// it has no parameters), reads the reply and hands it to the request's
// callback. Owned by the network manager, which decides about retries.

#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "game/net/GenericServerRequest.h"

namespace game {

class NetworkManager;

class GenericSender {
 public:
  explicit GenericSender(NetworkManager& manager) : manager_(manager) {}

  // Takes the request and starts its transfer to the address the manager's
  // retry count selects. False when a transfer is already held.
  bool Send(std::shared_ptr<GenericServerRequest> request);
  // On a finished transfer. True when the reply was accepted: its text starts
  // with '{' or '['; the callback has then run and the request left the list.
  // Otherwise sets the manager's error code and text (101 transport error,
  // 301 / 401 compressed reply) and returns false.
  bool ReadReply();
  // After a failure of a request that completes on failure: the callback runs
  // once (empty reply text) and the request leaves the list.
  void CompleteFailed();
  // Forgets the transfer (abandoning an unfinished one) and the request.
  void Reset();

  bool HasTransfer() const { return transfer_ != nullptr; }
  bool IsDone() const { return transfer_ != nullptr && transfer_->isDone(); }
  const std::shared_ptr<GenericServerRequest>& request() const { return request_; }
  const std::string& url() const { return url_; }

 private:
  NetworkManager& manager_;
  std::shared_ptr<GenericServerRequest> request_;
  std::shared_ptr<engine::WebRequest> transfer_;
  std::string url_;
};

}  // namespace game
