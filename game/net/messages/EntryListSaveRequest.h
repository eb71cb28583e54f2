#pragma once
// Command 140039: saves the garrisons of CurrentEntryManager, read when the
// parameters are written, so a resent batch carries the garrisons as they
// stand then. The reply is not read.

#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class EntryListSaveRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140039;

  explicit EntryListSaveRequest(ServerRequestCallbackPtr callback);

  // user id (a text, from ownerText); entries: one object per own garrison in
  // the manager's order, each with its entry id and its unit count list.
  std::optional<JsonData> GetParams() override;

  std::string ownerText;  // the decimal text of the manager's opponent id
};

}  // namespace game
