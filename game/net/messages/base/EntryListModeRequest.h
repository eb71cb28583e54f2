#pragma once
// Command 140037, the second class of that number: the garrisons of the
// player named by the own public profile, in a mode the caller chooses, for
// the garrison manager's viewed entries and their owner.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/base/EntryListRequest.h"

namespace game {

class EntryListModeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140037;

  explicit EntryListModeRequest(ServerRequestCallbackPtr callback);

  // The mode (a number), then the user id (a text).
  std::optional<JsonData> GetParams() override;
  // As EntryListRequest's reply; then the owner is the sent user id, which
  // must be a decimal number (else a decoding failure). The entries start
  // empty with the reading and keep what was read before a failure; the
  // owner is known only once the whole list read, so a reply that fails
  // leaves no stale owner beside a cut list.
  bool ReadReply(const JsonData* payload) override;

  int32_t mode = 0;
  std::string userId;

  // ---- read from the reply ----
  // By building id, in reply order; none until the reading starts.
  std::optional<engine::OrderedMap<int32_t, GarrisonRecord>> entries;
  std::optional<int32_t> ownerId;
};

}  // namespace game
