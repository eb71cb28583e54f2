#pragma once
// Command 140028: places an object from the catalogue on the base. Wallet
// reply.

#include <cstdint>

#include "game/net/messages/WalletReplyRequest.h"

namespace game {

class CatalogueObjectPlaceRequest : public WalletCheckRequest {
 public:
  static constexpr int32_t kCommand = 140028;

  explicit CatalogueObjectPlaceRequest(ServerRequestCallbackPtr callback);

  // object id, type id, kind, index, grid x, grid y, then the flag 1 only when
  // placeFlag is set (numbers).
  std::optional<JsonData> GetParams() override;

  // Sets typeId and the kind and index it splits into: 701-750 kind 2,
  // 751-800 kind 3, 801-999 kind 1 (index counted from the range's start),
  // any other id kind 0 with the id as index.
  void SetTypeId(int32_t id);

  int32_t buildingId = 0;
  int32_t typeId = 0;
  int32_t placeKind = 0;
  int32_t placeIndex = 0;
  int32_t gridX = 0;
  int32_t gridY = 0;
  bool placeFlag = false;
};

}  // namespace game
