#pragma once
// Command 140037, the second class of that number: the garrisons of the
// player named by the own public profile, in a mode the caller chooses, into
// CurrentEntryManager's viewed entries, whose owner it records.

#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class EntryListModeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140037;

  explicit EntryListModeRequest(ServerRequestCallbackPtr callback);

  // The mode (a number), then the user id (a text).
  std::optional<JsonData> GetParams() override;
  // As EntryListRequest's reply, into the viewed entries; then the owner id
  // becomes the sent user id. The manager's owner is 0 and its viewed
  // entries empty from the start of the reading, so a reply that fails
  // leaves no stale owner beside a cut list. A user id that is not a decimal
  // number is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t mode = 0;
  std::string userId;
};

}  // namespace game
