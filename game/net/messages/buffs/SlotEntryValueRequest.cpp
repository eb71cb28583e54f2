/*
 * Writes the value and the slot entry id as two numeric parameters; the caller sets both fields
 * before the parameters are built.
 */
#include "game/net/messages/buffs/SlotEntryValueRequest.h"

#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SlotEntryValueRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kSlotLayoutMode, entryValueSent)
      .Int(ProtocolKeys::kSlotEntryId, valueEntryId)
      .Done();
}

}  // namespace game
