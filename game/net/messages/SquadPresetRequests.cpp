/*
 * Writes the parameters and reads the replies of the preset, slot layout and setting commands.
 * Parameters go through ParamWriter, nested lists being built first and then added as one value.
 * Replies are first narrowed to an object or a list and then read key by key through a
 * ReplyReader. The messages differ in how they take a payload of the wrong kind: most refuse it,
 * the layout message accepts it.
 */
#include "game/net/messages/SquadPresetRequests.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

SquadPresetsRequest::SquadPresetsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> SquadPresetsRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kOwnerId, ownerId).Int(ProtocolKeys::kKind, kind).Done();
}

bool SquadPresetsRequest::ReadReply(const JsonData* payload) {
  // Emptied before the payload is looked at, so a refused reply leaves no presets of an earlier
  // one.
  presets.clear();
  ReplyReader r;
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) {
    r.Fail("presets", "not a list");
    return false;
  }
  return r.ForEachObject(*list, "presets", [&](const JsonObject& e) {
    SquadPresetRecord preset;
    // List can succeed and still leave this null, hence the test below; such a preset is kept with
    // an empty unit list.
    const JsonList* units = nullptr;
    if (!(r.Int(e, ProtocolKeys::kPresetId, preset.presetId) && r.List(e, ProtocolKeys::kUnits, units))) return false;
    if (units != nullptr) {
      const bool read = r.ForEachObject(*units, ProtocolKeys::kUnits, [&](const JsonObject& u) {
        UnitCountRecord unit;
        if (!(r.Int(u, ProtocolKeys::kUnitId, unit.unitId) && r.Int(u, ProtocolKeys::kUnitCount, unit.count))) {
          return false;
        }
        preset.units.push_back(unit);
        return true;
      });
      // One unit that does not read fails the whole reply. Its preset is not added, but the
      // presets before it stay in the vector, so the result counts only after true.
      if (!read) return false;
    }
    presets.push_back(std::move(preset));
    return true;
  });
}

SquadPresetSaveRequest::SquadPresetSaveRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> SquadPresetSaveRequest::GetParams() {
  JsonList list;
  list.reserve(units.size());
  // The count is left behind: a unit with id 7 and count 3 becomes one object holding the text
  // "7". An empty preset sends an empty list.
  for (const UnitCountRecord& unit : units) list.push_back(*ParamWriter().IntText(ProtocolKeys::kUnitId, unit.unitId).Done());
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Int(ProtocolKeys::kPresetId, presetId)
      .Value(ProtocolKeys::kUnits, JsonData(std::move(list)))
      .Done();
}

bool SquadPresetSaveRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // A reply without the result still reads as true and a fresh message then holds 0, so the caller
  // has to compare result with 1 to know that the preset was saved.
  return r.IntText(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

SquadPresetSelectRequest::SquadPresetSelectRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> SquadPresetSelectRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Int(ProtocolKeys::kPresetId, presetId).Done();
}

ModeSlotLayoutRequest::ModeSlotLayoutRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ModeSlotLayoutRequest::GetParams() {
  ParamWriter params;
  params.IntText(ProtocolKeys::kMode, mode).IntText(ProtocolKeys::kLayoutSlot, layoutSlot);
  // An empty vector and no vector differ: positions starts as an empty vector, so an untouched
  // message sends an empty list, and the key is left out only after the caller resets the
  // optional.
  if (positions) {
    JsonList list;
    list.reserve(positions->size());
    // The keys of the single move (140011).
    for (const BuildingMove& m : *positions) {
      list.push_back(*ParamWriter()
                          .Int(ProtocolKeys::kBuildingId, m.buildingId)
                          .Int(ProtocolKeys::kGridX, m.gridX)
                          .Int(ProtocolKeys::kGridY, m.gridY)
                          .Done());
    }
    params.Value(ProtocolKeys::kPositions, JsonData(std::move(list)));
  }
  return params.Done();
}

bool ModeSlotLayoutRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // This result is read as a number, while the save and setting replies carry theirs as decimal
  // texts.
  return r.Int(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

SettingValueRequest::SettingValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool SettingValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kValue, result, KeyUse::Optional);
}

}  // namespace game
