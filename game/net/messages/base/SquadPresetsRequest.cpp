/*
 * Asks for an owner's presets and rebuilds them from a nested list. The outer pass makes one
 * record per preset, the inner pass fills its units, and a failure in either makes the whole read
 * fail.
 */
#include "game/net/messages/base/SquadPresetsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

SquadPresetsRequest::SquadPresetsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> SquadPresetsRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kOwnerId, ownerId).Int(ProtocolKeys::kKind, kind).Done();
}

bool SquadPresetsRequest::ReadReply(const JsonData* payload) {
  // Cleared before any check, so a failed read cannot leave presets from an earlier reply.
  presets.clear();
  ReplyReader r;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) {
    r.Fail("presets", "not a list");
    return false;
  }
  return r.ForEachObject(*list, "presets", [&](const JsonObject& e) {
    SquadPresetRecord preset;
    const JsonList* units = nullptr;
    if (!(r.Int(e, ProtocolKeys::kPresetId, preset.presetId) && r.List(e, ProtocolKeys::kUnits, units))) return false;
    // The units key must be present, but a value such as "none" leaves the pointer null and the
    // preset without units.
    if (units != nullptr) {
      const bool read = r.ForEachObject(*units, ProtocolKeys::kUnits, [&](const JsonObject& u) {
        UnitCountRecord unit;
        if (!(r.Int(u, ProtocolKeys::kUnitId, unit.unitId) && r.Int(u, ProtocolKeys::kUnitCount, unit.count))) {
          return false;
        }
        preset.units.push_back(unit);
        return true;
      });
      if (!read) return false;
    }
    // Added only once its units have been read, so no half-read preset is kept.
    presets.push_back(std::move(preset));
    return true;
  });
}

}  // namespace game
