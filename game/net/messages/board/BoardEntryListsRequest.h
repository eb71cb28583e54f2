#pragma once
// Command 430010: the board's two lists of entries, one record type; the
// second list's entries carry two further texts.

#include <cstdint>
#include <vector>

#include "game/core/BoardListEntry.h"
#include "game/net/ServerRequest.h"

namespace game {

class BoardEntryListsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430010;

  explicit BoardEntryListsRequest(ServerRequestCallbackPtr callback);

  // Both lists start empty, also for a reply that is then refused.
  bool ReadReply(const JsonData* payload) override;

  std::vector<BoardListEntry> firstList;
  std::vector<BoardListEntry> secondList;
};

}  // namespace game
