#pragma once
// Command 140039: saves the own garrisons as the client held them when the
// save was asked for. The reply is not read.

#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/base/EntryListRequest.h"

namespace game {

class EntryListSaveRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140039;

  explicit EntryListSaveRequest(ServerRequestCallbackPtr callback);

  // user id (a text, from ownerText); entries: one object per garrison in
  // order, each with its entry id and its unit count list.
  std::optional<JsonData> GetParams() override;

  std::string ownerText;  // the decimal text of the garrison manager's opponent id
  // In the order the server listed them; only the building id and the units
  // travel.
  std::vector<GarrisonRecord> garrisons;
};

}  // namespace game
