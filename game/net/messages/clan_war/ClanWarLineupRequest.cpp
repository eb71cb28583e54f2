/*
 * Asks for one user's lineup and turns the reply into four numbers, a list of unit entries and a
 * list of commander entries. ReadReply works in a fixed order: the four numbers, then the units,
 * then the commanders. Both lists go through ReadEntries, which hands its elements to the reader
 * for their kind. The first value that does not read ends the whole reading, and what was stored
 * before it stays in the message. lastCommanderId and valuesRead tell the caller how far a refused
 * reply got.
 */
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

constexpr KeyUse kOpt = KeyUse::Optional;

bool ReadUnitEntry(ReplyReader& r, const JsonObject& e, ClanWarLineupEntry& entry) {
  if (!r.Text(e, ProtocolKeys::kWarEntryText, entry.entryText, kOpt)) return false;
  // The key is looked for first so that a missing id stays none; once present it must read, or the
  // reply is refused.
  if (e.contains(ProtocolKeys::kWarUnitTypeId)) {
    entry.unitId.emplace(0);
    if (!r.IntText(e, ProtocolKeys::kWarUnitTypeId, *entry.unitId)) return false;
  }
  return r.Text(e, ProtocolKeys::kOpponentId, entry.ownerId, kOpt) &&
         r.IntText(e, ProtocolKeys::kEntryValue, entry.entryValue, kOpt) &&
         r.IntText(e, ProtocolKeys::kUnitLevel, entry.level, kOpt);
}

// The rest of a commander element is read only when it names its commander.
bool ReadCommanderEntry(ReplyReader& r, const JsonObject& e, ClanWarLineupEntry& entry,
                        std::optional<int32_t>& lastCommanderId) {
  entry.isCommander = true;
  if (!r.Text(e, ProtocolKeys::kWarEntryText, entry.entryText, kOpt)) return false;
  // An element without an id still succeeds and is kept: isCommander is true, commander is none
  // and level stays 0.
  if (!e.contains(ProtocolKeys::kCommanderId)) return true;
  int32_t id = 0;
  if (!r.IntText(e, ProtocolKeys::kCommanderId, id)) return false;
  // Stored before the other fields are read. With commanders 5 and 9 where the level of 9 does not
  // read, this ends at 9 while commanderEntries holds only 5.
  lastCommanderId = id;
  ClanWarLineupCommander& record = entry.commander.emplace();
  record.commanderId = id;
  // When the key is missing the two levels differ: record.level keeps its default 1 and
  // entry.level its default 0.
  if (e.contains(ProtocolKeys::kWarCommanderLevels)) {
    if (!r.IntText(e, ProtocolKeys::kWarCommanderLevels, record.level)) return false;
    entry.level = record.level;
  }
  if (!(r.IntText(e, ProtocolKeys::kCommanderVariant, record.variant, kOpt) &&
        r.Text(e, ProtocolKeys::kOpponentId, entry.ownerId, kOpt))) {
    return false;
  }
  const JsonData* skills = e.find(ProtocolKeys::kWarSkillLevels);
  // Without a skill object the levels keep their defaults 1, 1, 1. With one that gives only the
  // second level as 4, they become 0, 4, 0.
  if (skills == nullptr || !skills->IsObject()) return true;
  const JsonObject& s = skills->Get<JsonObject>();
  const std::string_view keys[3] = {ProtocolKeys::kWarSkillLevel1, ProtocolKeys::kWarSkillLevel2,
                                    ProtocolKeys::kWarSkillLevel3};
  for (size_t i = 0; i < record.skillLevels.size(); ++i) {
    record.skillLevels[i] = 0;  // a level the reply leaves out is 0
    if (!r.IntText(s, keys[i], record.skillLevels[i], kOpt)) return false;
  }
  return true;
}

// Each object element of the list under the key, when it holds a list.
template <class ReadOne>
bool ReadEntries(const JsonObject& p, std::string_view key, std::vector<ClanWarLineupEntry>& into, ReadOne readOne) {
  const JsonData* value = p.find(key);
  const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
  if (list == nullptr) return true;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    ClanWarLineupEntry entry;
    // The entry is appended only after it has read completely, so a failing element is dropped
    // while those before it remain in the list.
    if (!readOne(*e, entry)) return false;
    into.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

ClanWarLineupRequest::ClanWarLineupRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarLineupRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kOpponentId, targetUserId).Done();
}

bool ClanWarLineupRequest::ReadReply(const JsonData* payload) {
  // Set ahead of the payload check, so a reply that is no object also leaves 0 here rather than
  // none.
  lastCommanderId = 0;
  valuesRead = false;
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  commanderEntries.clear();
  unitEntries.clear();
  ReplyReader r;
  // The fourth value is read before the third, so a fourth that does not read leaves the third
  // untouched. A key the reply leaves out is no failure.
  if (!(r.IntText(*p, ProtocolKeys::kWarLineupValue1, lineupValue1, kOpt) &&
        r.IntText(*p, ProtocolKeys::kWarLineupValue2, lineupValue2, kOpt) &&
        r.IntText(*p, ProtocolKeys::kWarLineupValue4, lineupValue4, kOpt) &&
        r.IntText(*p, ProtocolKeys::kWarLineupValue3, lineupValue3, kOpt))) {
    return false;
  }
  // Set before the lists are read, so a list that fails does not take the four values back.
  valuesRead = true;
  // A unit that does not read ends the expression here: the commanders are then not read and
  // lastCommanderId stays 0.
  return ReadEntries(*p, ProtocolKeys::kWarUnitsUsed, unitEntries,
                     [&](const JsonObject& e, ClanWarLineupEntry& entry) { return ReadUnitEntry(r, e, entry); }) &&
         ReadEntries(*p, ProtocolKeys::kWarCommanderIds, commanderEntries,
                     [&](const JsonObject& e, ClanWarLineupEntry& entry) {
                       return ReadCommanderEntry(r, e, entry, lastCommanderId);
                     });
}

}  // namespace game
