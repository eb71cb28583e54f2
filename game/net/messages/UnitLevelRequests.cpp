/*
 * Builds the parameters of the unit level commands and reads the level list and the lanes into the
 * request's own fields. Three of the commands begin their parameters with the same type and lane
 * pair from TypeAndLane. The start, finish and instant requests derive from WalletReplyRequest and
 * leave the reply to it.
 */
#include "game/net/messages/UnitLevelRequests.h"

#include <array>

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// Returns the writer before Done is called, so that a caller can append members of its own, as
// UnitLevelFinishNowRequest does with the premium amount.
ParamWriter TypeAndLane(int32_t unitType, int32_t lane) {
  ParamWriter params;
  params.IntText(ProtocolKeys::kUnitType, unitType).IntText(ProtocolKeys::kLane, lane);
  return params;
}

}  // namespace

UnitLevelsRequest::UnitLevelsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool UnitLevelsRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  // Cleared only after the payload proved to be a list; any other payload keeps the earlier
  // levels.
  levels.clear();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    UnitLevelRecord record;
    if (!r.IntText(*e, ProtocolKeys::kUnitType, record.unitType, KeyUse::Optional)) return false;
    const JsonData* level = e->find(ProtocolKeys::kLevel);
    // A null level is sorted out before IntText sees it, so the record keeps its 0; a level that
    // is present and not null must read, or the whole reply fails.
    if (level != nullptr && !level->IsNull() && !r.IntText(*e, ProtocolKeys::kLevel, record.level)) return false;
    levels.push_back(record);
  }
  return true;
}

UnitLevelStartRequest::UnitLevelStartRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelStartRequest::GetParams() { return TypeAndLane(unitType, lane).Done(); }

UnitLevelDoneRequest::UnitLevelDoneRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelDoneRequest::GetParams() { return TypeAndLane(unitType, lane).Done(); }

UnitLevelFinishNowRequest::UnitLevelFinishNowRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelFinishNowRequest::GetParams() {
  return TypeAndLane(unitType, lane).Int(ProtocolKeys::kPremium, premiumAmount).Done();
}

UnitLevelLanesRequest::UnitLevelLanesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool UnitLevelLanesRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  const std::array<std::string_view, 3> keys = {ProtocolKeys::kLane1, ProtocolKeys::kLane2, ProtocolKeys::kLane3};
  // The three arrays run in parallel: index 1 pairs kLane2 with lane2Unit and lane2Start, so their
  // order must stay the same.
  const std::array<int32_t*, 3> units = {&lane1Unit, &lane2Unit, &lane3Unit};
  const std::array<int64_t*, 3> starts = {&lane1Start, &lane2Start, &lane3Start};
  ReplyReader r;
  for (size_t i = 0; i < keys.size(); ++i) {
    const JsonData* lane = p->find(keys[i]);
    // A skipped lane keeps the values its two fields already had.
    if (lane == nullptr || !lane->IsObject()) continue;
    const JsonObject& l = lane->Get<JsonObject>();
    // Values go directly into the members, so when lane 2 fails, lane 1 has already been stored.
    if (!(r.IntText(l, ProtocolKeys::kUnitType, *units[i]) && r.LongText(l, ProtocolKeys::kStart, *starts[i]))) {
      return false;
    }
  }
  return true;
}

UnitLevelInstantRequest::UnitLevelInstantRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitLevelInstantRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kUnitType, unitType)
      .Int(ProtocolKeys::kPremium, premiumAmount)
      .Done();
}

}  // namespace game
