#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <string_view>

#include "game/net/messages/clan/ClanNamedNoteRequest.h"
#include "game/net/messages/clan/ClanStatusRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// Command 220016: as 220010 (an integer for `id`, the clan's name for
// `text`), with the status optional.
class ClanNamedNoteAltRequest : public ClanNamedNoteRequest {
 public:
  static constexpr int32_t kCommand = 220016;
  explicit ClanNamedNoteAltRequest(ServerRequestCallbackPtr callback)
      : ClanNamedNoteRequest(std::move(callback), kCommand, StatusRead::Optional) {}
};

}  // namespace game
