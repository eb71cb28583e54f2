/*
 * Sends a catalogue type with the kind and index derived from it. Set the type through SetTypeId:
 * GetParams writes the three stored values without comparing them, so assigning typeId directly
 * would leave kind and index stale.
 */
#include "game/net/messages/base/CatalogueObjectPlaceRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CatalogueObjectPlaceRequest::CatalogueObjectPlaceRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CatalogueObjectPlaceRequest::GetParams() {
  ParamWriter params;
  params.Int(ProtocolKeys::kBuildingId, buildingId)
      .Int(ProtocolKeys::kTypeId, typeId)
      .Int(ProtocolKeys::kKind, placeKind)
      .Int(ProtocolKeys::kPlaceIndex, placeIndex)
      .Int(ProtocolKeys::kGridX, gridX)
      .Int(ProtocolKeys::kGridY, gridY);
  // The key is absent when the flag is unset; 0 is not sent.
  if (placeFlag) params.Int(ProtocolKeys::kPlaceFlag, 1);
  return params.Done();
}

void CatalogueObjectPlaceRequest::SetTypeId(int32_t id) {
  typeId = id;
  if (id >= 701 && id <= 750) {
    placeKind = 2;
    // Indexes start at 1: 701 gives 1 and 750 gives 50.
    placeIndex = id - 700;
  } else if (id >= 751 && id <= 800) {
    placeKind = 3;
    placeIndex = id - 750;
  } else if (id >= 801 && id <= 999) {
    placeKind = 1;
    placeIndex = id - 800;
  } else {
    placeKind = 0;
    placeIndex = id;
  }
}

}  // namespace game
