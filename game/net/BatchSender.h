#pragma once
// Sender of one command batch: takes a run of commands from the command list,
// writes them into one JSON body with the user id and the session token,
// signs it (MD5 hex of the payload followed by the batch signing suffix),
// compresses it when the request-compression mask says so, posts it as a form
// to the game endpoint, and matches the reply list back to the messages by
// sequence number. See ProtocolKeys.h for the wire format.
//
// A message whose element was accepted leaves the command list; one whose
// element is missing from the reply stays and travels again with the next
// batch, up to ServerConfig::retryCount more times, then it is dropped with
// code 201; one whose reply could not be read fails the batch with code 0
// (the reply's text) and is dropped with code 401; one whose server code it
// does not handle stays for the manager's error path.
// Every element is matched, also after a failure; the batch succeeds only
// when every element was accepted. What the reply decided comes back as a
// ReplyOutcome, which the manager applies.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/net/WWWForm.h"
#include "engine/net/WebRequest.h"
#include "game/json/JsonData.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"

namespace game {

class BatchSender {
 public:
  using CommandList = std::deque<std::shared_ptr<ServerRequest>>;

  explicit BatchSender(NetworkManager& manager) : manager_(manager) {}

  // Takes, from the head of the list, the batchable commands whose sequence
  // numbers are below the limit (stopping at the first that is not), or the
  // head alone when it is not batchable. Settled commands are removed from
  // the whole list first. Then BuildBody.
  void Collect(CommandList& commands, int32_t limit);
  // Writes the body, its text and the form. Nothing for an empty batch. A
  // compressed body that cannot be produced leaves no form; buildFailure()
  // then holds code 302 and the first message's sequence and command.
  void BuildBody();
  // Posts the form to GetUrl when there is a form, an address and no transfer yet.
  bool Send();
  // The game endpoint's address at the manager's batch retry count (the first
  // when past the end; the first that is not empty when that one is); empty
  // when the endpoint has no address.
  std::string GetUrl() const;
  // Whether the game endpoint has an address yet: until the bootstrap names
  // one there is nowhere to post a batch to.
  static bool HasAddress();
  bool IsDone() const { return transfer_ != nullptr && transfer_->isDone(); }
  bool HasTransfer() const { return transfer_ != nullptr; }
  // On a finished transfer: reads and matches the reply; a message that is
  // settled leaves `commands` at once. Not ok on a transport error (201), a
  // reply that could not be inflated or is past the size budget (301 / 401),
  // a reply read but refused (0: not JSON, not a list, an element that names
  // no message or that its message refused) or any element not accepted.
  ReplyOutcome ReadReply(CommandList& commands);
  // One reply element; true when its message was answered. A failure is
  // noted in `outcome`.
  bool MatchReply(const JsonData& element, CommandList& commands, ReplyOutcome& outcome);
  // Takes the message out of the list (nothing when it is not there).
  static void Remove(CommandList& commands, const ServerRequest* message);
  // The error report's text of a refused reply: the reply's text, quoted and
  // capped; the reason, which is logged, when the reply is empty.
  static std::string ReportedReply(const std::string& text, const std::string& why);
  // Empties the batch and drops text, body, form and transfer (abandoning an
  // unfinished one).
  void Reset();

  const std::vector<std::shared_ptr<ServerRequest>>& sent() const { return sent_; }
  const std::string& bodyText() const { return bodyText_; }
  const std::optional<engine::WWWForm>& form() const { return form_; }
  bool buildFailed() const { return buildFailure_.code != 0; }
  const ReplyOutcome& buildFailure() const { return buildFailure_; }
  const std::string& url() const { return url_; }
  std::string_view transferError() const {
    return IsDone() ? std::string_view(transfer_->error()) : std::string_view();
  }
  // Batches the message of that sequence number went in whose reply had no
  // element for it (kept across batches, until it is settled or given up).
  int32_t UnansweredPosts(int32_t sequence) const {
    auto it = unanswered_.find(sequence);
    return it != unanswered_.end() ? it->second : 0;
  }
  // The counts go with the lists they counted (the manager's Clear).
  void ForgetUnanswered() { unanswered_.clear(); }
  // Whether a command of the list went out before and came back without
  // its element.
  bool CarriesUnanswered(const CommandList& commands) const {
    if (unanswered_.empty()) return false;
    for (const auto& message : commands) {
      if (message && unanswered_.contains(message->sequence)) return true;
    }
    return false;
  }

 private:
  NetworkManager& manager_;
  std::shared_ptr<engine::WebRequest> transfer_;
  // Lookups only: its order never reaches the wire.
  std::unordered_map<int32_t, std::shared_ptr<ServerRequest>> bySequence_;
  std::vector<std::shared_ptr<ServerRequest>> sent_;
  std::string bodyText_;
  std::optional<engine::WWWForm> form_;
  std::string url_;
  ReplyOutcome buildFailure_;
  uint64_t resetSerial_ = 0;
  std::unordered_map<int32_t, int32_t> unanswered_;
};

}  // namespace game
