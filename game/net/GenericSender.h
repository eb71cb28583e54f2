#pragma once
// Sender of the signed parameter request in flight: posts it (or gets it when
// it has no parameters), reads the reply and hands it to the request's
// callback. Owned by the network manager, which decides about retries.

#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/NetworkManager.h"

namespace game {

class GenericSender {
 public:
  explicit GenericSender(NetworkManager& manager) : manager_(manager) {}

  // Takes the request and starts its transfer to the address the manager's
  // retry count selects. False when a transfer is already held.
  bool Send(std::shared_ptr<GenericServerRequest> request);
  // On a finished transfer. Ok when the reply was accepted: its text starts
  // with '{' or '['; the callback has then run (the manager then takes the
  // request out of its list). Otherwise the failure's code and text (101
  // transport error, 301 / 401 compressed reply, no code for a text that is
  // not accepted). The failed sequence is the request's.
  ReplyOutcome ReadReply();
  // After a failure of a request that completes on failure: the callback runs
  // once (empty reply text); the manager then takes the request out of its list.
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
