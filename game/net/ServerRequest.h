#pragma once
// Base of every command message of the command protocol. A caller builds a
// subclass with its completion callback, writes the argument fields and hands
// it to NetworkManager::Enqueue; the transport numbers it, writes its request
// object into a batch, and gives it its reply element, which settles it:
//
//   - answered: the payload was read (code 0), or HandleError took a non-zero
//     code; the completion callback has run exactly once.
//   - dropped:  the transport gave up on it (final failure, a reply it could
//     not read, a player-data refresh code, a queue reset); resultCode holds
//     the failure code and the failure callback has run exactly once.
//
// Before either the message is neither and may be sent again.
//
// A malformed element (a result code that is not an integer, code 0 without a
// payload entry) or a reader that fails leaves the message unanswered with
// `malformed` set; the transport then settles it with client code 401.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/json/JsonData.h"

namespace game {

class ServerRequest;

// A completion callback: a chain of functions run in the order they were
// added, each with the message. The server API keeps one per call and shares
// it between messages, so it is held by shared_ptr.
class ServerRequestCallback {
 public:
  using Function = std::function<void(ServerRequest&)>;

  ServerRequestCallback() = default;
  explicit ServerRequestCallback(Function function);

  void Add(Function function);
  void Invoke(ServerRequest& message) const;
  bool empty() const { return parts_.empty(); }

 private:
  std::vector<Function> parts_;
};

using ServerRequestCallbackPtr = std::shared_ptr<const ServerRequestCallback>;

class ServerRequest {
 public:
  explicit ServerRequest(ServerRequestCallbackPtr callback);
  virtual ~ServerRequest() = default;
  ServerRequest(const ServerRequest&) = delete;
  ServerRequest& operator=(const ServerRequest&) = delete;

  // {"seq": sequence, "cmd": "<command>", "params": GetParams()} (the last only
  // when GetParams gives a value). Called each time the message is batched.
  virtual JsonData ToRequestObject();
  // A new parameter value on each call; the base gives an empty object.
  virtual std::optional<JsonData> GetParams();
  // Settles the message from its reply element (see above). Never throws for
  // a malformed element; a reader that throws lets the exception through, and
  // the transport catches it.
  virtual void OnReply(const JsonObject& element);
  // A non-zero result code (in resultCode): true when dealt with.
  virtual bool HandleError();
  // The element's payload (null when the entry holds null). True when read.
  virtual bool ReadReply(const JsonData* payload);
  // Runs the completion callback.
  virtual void Complete();

  // The transport gives up on the message: resultCode = code, dropped = true,
  // then OnDropped. Only the first call counts, and never after the message
  // was answered.
  void Drop(int64_t code);
  bool settled() const { return answered || dropped; }

  // ---- envelope ----
  int32_t sequence = 0;
  int32_t command = 0;
  int64_t resultCode = 0;
  bool answered = false;
  bool batchable = true;
  ServerRequestCallbackPtr callback;

  // ---- transport bookkeeping ----
  // Runs once when the message is dropped, so a caller can clear its busy or
  // pending marks. Optional.
  ServerRequestCallbackPtr failureCallback;
  bool dropped = false;
  // The last reply element could not be read (see above).
  bool malformed = false;

 protected:
  // Runs the failure callback.
  virtual void OnDropped();
};

}  // namespace game
