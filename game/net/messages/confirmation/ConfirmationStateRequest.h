#pragma once
// Command 431001: the full state of the confirmation requests, which the client writes into the confirmation
// model. No parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class ReplyReader;

// One entry of the pool, or the current result.
struct ConfirmationEntry {
  static constexpr int32_t kCommander = 101;
  static constexpr int32_t kItem = 102;

  int32_t contentId = 0;  // a commander id (kind 101), else an item row id
  int32_t kind = 0;
  int32_t amount = 0;
  std::string name;        // kind 101 only
  std::string secondName;  // kind 101 only, when sent
  int32_t value48 = 0;
  int32_t value52 = 0;  // for the current result: its price value
  int32_t value56 = 0;  // for the current result: 1 when its status is -1
  int32_t entryId = 0;  // the pool's key
  int32_t value64 = 0;
};

class ConfirmationStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 431001;

  explicit ConfirmationStateRequest(ServerRequestCallbackPtr callback);

  // False without a payload; a payload that is not an object is a decoding failure. Four groups, each only when
  // its key is present: the entries (which replace the model's), the summary, the current entry and the three
  // counters.
  bool ReadReply(const JsonData* payload) override;

  // The caller's wish that the reply redraw the confirmation screens; not sent.
  bool refreshScreens = false;

  // ---- read from the reply ----
  // Each value is none when the reply did not give it. A reply refused part-way keeps what was read before the
  // reading stopped: the model takes that as it takes a whole reply.
  // The pool in reply order; it replaces the model's.
  std::optional<std::vector<ConfirmationEntry>> entries;
  // The summary.
  std::optional<int32_t> drawPrice;
  bool drawCountdownArrived = false;  // its key came: the countdown's stamp is the arrival
  std::optional<int32_t> drawCountdownSeconds;  // as sent: 0 for none
  std::optional<int32_t> discountPercent;
  std::optional<std::vector<std::string>> recentResults;  // "content_amount_third_kind"
  // The current result's fields; the model's current result keeps those the reply leaves out.
  std::optional<int32_t> currentValue52;
  std::optional<int32_t> currentValue56;
  std::optional<int32_t> currentValue64;
  bool offerAArrived = false;  // its key came: the countdown's stamp is the arrival
  std::optional<int32_t> offerASeconds;
  std::optional<int32_t> currentContentId;
  std::optional<int32_t> currentAmount;
  std::optional<int32_t> currentKind;
  std::optional<std::string> currentName;
  std::optional<std::string> currentSecondName;
  // The counters; the two countdowns are stamped with their arrival.
  std::optional<int32_t> resetPrice;
  std::optional<int32_t> offerCSeconds;
  std::optional<int32_t> offerDSeconds;  // 5 s longer than sent, when sent non-zero

 private:
  bool ReadSummary(ReplyReader& r, const JsonObject& summary);
  bool ReadCurrent(ReplyReader& r, const JsonObject& current);
};

}  // namespace game
