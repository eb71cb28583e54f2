/*
 * Fills one player's battle record from a reply object, for several reply forms that differ in key
 * names, number format and required parts. The form is first reduced to a few switches and a set
 * of keys, then one common sequence reads the plain values, the maps, the unit list and the id
 * lists, and the form decides how the read ends. One reader is passed through every step, and a
 * failed step ends the read with false. Order matters: defaults are set before the values that may
 * replace them, and the level lists are read after the id lists they depend on.
 */
#include "game/net/messages/BattleEntryReading.h"

#include "game/core/BattleReportVersion.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

// A text or null; null gives the empty text.
bool TextOrEmpty(ReplyReader& r, const JsonObject& from, std::string_view key, std::string& out) {
  return r.Text(from, key, out, kOptional);
}

// An optional id-to-value dictionary: present, it becomes a new map; a value
// that is not an object leaves the new map empty.
bool ReadOptionalMap(ReplyReader& r, const JsonObject& from, std::string_view key, IntMap& out, bool numbersToo) {
  const JsonData* value = from.find(key);
  // Without the key the map keeps what it held before the call, so a reused record carries its
  // earlier entries on.
  if (value == nullptr) return true;
  out.clear();
  const JsonObject* map = value->If<JsonObject>();
  return map == nullptr || ReadIntTextMap(r, *map, key, out, numbersToo);
}

// An optional id list: present, it becomes a new list; a value that is not a
// list leaves it empty.
bool ReadOptionalIds(ReplyReader& r, const JsonObject& from, std::string_view key, std::vector<int32_t>& out,
                     bool numbersToo) {
  const JsonData* value = from.find(key);
  if (value == nullptr) return true;
  out.clear();
  const JsonList* list = value->If<JsonList>();
  // A value of the wrong shape counts as success with an empty list, while a real list with an
  // unreadable element fails.
  if (list == nullptr || !ReadIntTextList(r, *list, key, out, numbersToo)) return list == nullptr;
  // The map serves only as a set of the ids met so far, its values being always 0. With 5, 7, 5
  // the third element is the repeat that fails the read; the list itself keeps its order.
  IntMap seen;
  for (int32_t id : out) {
    if (!r.AddOnce(seen, id, 0, key)) return false;
  }
  return true;
}

// The battle log's commander levels (a list of key/value objects, read
// when the entry names commanders) and squad levels (read when it names
// squads and the list is not empty).
bool ReadLogLevels(ReplyReader& r, const JsonObject& d, PlayerBattleData& out) {
  const auto readPairs = [&](const JsonList& list, std::string_view what, std::string_view idKey,
                             std::string_view valueKey, IntMap& into) {
    return r.ForEachObject(list, what, [&](const JsonObject& e) {
      int32_t id = 0;
      int32_t level = 0;
      return r.Int(e, idKey, id) && r.Int(e, valueKey, level) && r.AddOnce(into, id, level, what);
    });
  };
  // The id lists must already be filled here, as they decide which level lists are looked at. An
  // entry without commanders passes even if its commander levels are malformed.
  if (!out.commanderIds.empty()) {
    const JsonList* levels = nullptr;
    if (!r.ListIfPresent(d, ProtocolKeys::kWarCommanderLevels, levels)) return false;
    if (levels != nullptr && !readPairs(*levels, ProtocolKeys::kWarCommanderLevels, ProtocolKeys::kWarCommanderLevelKey,
                                        ProtocolKeys::kWarCommanderLevelValue, out.commanderLevels)) {
      return false;
    }
  }
  if (out.squadIds.empty()) return true;
  const JsonList* levels = nullptr;
  if (!r.List(d, ProtocolKeys::kWarSquadLevels, levels, kOptional)) return false;
  return levels == nullptr || readPairs(*levels, ProtocolKeys::kWarSquadLevels, ProtocolKeys::kWarSquadLevelKey,
                                        ProtocolKeys::kWarSquadLevelValue, out.squadLevels);
}

}  // namespace

// Values go straight into the record as they are read, so after a false result it may hold a mix
// of new and earlier values.
bool ReadPlayerBattleData(ReplyReader& r, const JsonObject& d, BattleEntryReading how, PlayerBattleData& out) {
  using How = BattleEntryReading;
  const bool phase = how == How::Phase;
  const bool friends = how == How::FriendList;
  // The battle log and the friend list take each number, and the clan texts
  // and the won text, in its text form: a JSON number serves as well as a
  // decimal text. Both carry the levels and the record text.
  const bool log = how == How::ClanWarLog || friends;
  const auto number = [&](std::string_view key, int32_t& v) {
    return log ? r.Int(d, key, v, kOptional) : r.IntText(d, key, v, kOptional);
  };
  const auto longNumber = [&](std::string_view key, int64_t& v) {
    return log ? r.Long(d, key, v, kOptional) : r.LongText(d, key, v, kOptional);
  };
  const auto textOrEmpty = [&](std::string_view key, std::string& v) {
    if (!log) return TextOrEmpty(r, d, key, v);
    // A missing key leaves the target as it was.
    if (const JsonData* value = d.find(key)) v = ReplyReader::TextForm(*value);
    return r.ok();
  };
  // The friend list names its player, kind, time and units under the keys
  // its other replies use for them.
  const std::string_view userIdKey = friends ? ProtocolKeys::kUserIdText : ProtocolKeys::kPlayerId;
  const std::string_view nameKey = friends ? ProtocolKeys::kNickname : ProtocolKeys::kName;
  const std::string_view kindKey = friends ? ProtocolKeys::kKind : ProtocolKeys::kEntryKind;
  const std::string_view timeKey = friends ? ProtocolKeys::kEndTime : ProtocolKeys::kBattleTime;
  const std::string_view unitsKey = friends ? ProtocolKeys::kUnits : ProtocolKeys::kValueList;
  const std::string_view unitIdKey = friends ? ProtocolKeys::kUnitId : ProtocolKeys::kId;
  // These two are compared with the value of the won text, not looked up as keys; the friend
  // list's texts equal two of the lobby's kind texts.
  const std::string_view wonText = friends ? ProtocolKeys::kLobbyUnitKind : ProtocolKeys::kYesText;
  const std::string_view lostText = friends ? ProtocolKeys::kLobbyCommanderKind : ProtocolKeys::kNoText;

  // Set ahead of the kind's own read below, so that a kind in the reply can replace it.
  out.entryKind = how == How::Marked ? 2 : 1;
  if (!longNumber(ProtocolKeys::kBattleId, out.battleId)) return false;
  if (log) {
    std::string version;
    if (!textOrEmpty(ProtocolKeys::kPhaseClientVersion, version)) return false;
    // The version is first taken as text because an empty text means no version here and must not
    // reach the number read, which would have to parse it.
    if (!version.empty() && !longNumber(ProtocolKeys::kPhaseClientVersion, out.clientVersion)) return false;
    out.stars = -1;  // an entry without stars shows none
  }
  std::string won;
  bool scalars = number(kindKey, out.entryKind) && r.Text(d, userIdKey, out.userId, kOptional) &&
                 r.Text(d, ProtocolKeys::kAvatar, out.avatar, kOptional);
  // For this one form the note is not read, and the record's note stays unchanged.
  if (how != How::ClanWarResult) scalars = scalars && r.Text(d, ProtocolKeys::kNote, out.note, kOptional);
  const JsonData* extra2 = d.find(ProtocolKeys::kExtraValue2);
  scalars = scalars && r.Text(d, nameKey, out.name, kOptional) && number(ProtocolKeys::kLevel, out.level) &&
            number(ProtocolKeys::kExtraValue, out.extraValue);
  if (scalars && friends) {
    const JsonObject* sub = nullptr;
    scalars = r.Object(d, ProtocolKeys::kSubValues, sub, kOptional) &&
              (sub == nullptr || (r.IntText(*sub, ProtocolKeys::kSubValue1, out.subValue1, kOptional) &&
                                  r.IntText(*sub, ProtocolKeys::kSubValue2, out.subValue2, kOptional)));
  }
  // A null second extra value is treated like an absent one and never handed to the number read.
  scalars = scalars && (extra2 == nullptr || extra2->IsNull() || number(ProtocolKeys::kExtraValue2, out.extraValue2)) &&
            textOrEmpty(ProtocolKeys::kClanBadge, out.clanBadge) && textOrEmpty(ProtocolKeys::kClanName, out.clanName) &&
            (log ? textOrEmpty(ProtocolKeys::kWon, won) : r.Text(d, ProtocolKeys::kWon, won, kOptional)) &&
            number(ProtocolKeys::kStars, out.stars) && number(ProtocolKeys::kPointsChange, out.pointsChange) &&
            number(ProtocolKeys::kResultValue1, out.resultValue1) &&
            number(ProtocolKeys::kResultValue2, out.resultValue2) &&
            number(ProtocolKeys::kResultValue3, out.resultValue3) && number(ProtocolKeys::kPercent, out.resultPercent) &&
            longNumber(timeKey, out.battleTime);
  if (!scalars) return false;
  // Any text but the two known ones leaves the flag as it was.
  if (won == wonText) out.won = true;
  if (won == lostText) out.won = false;

  // The three level maps are filled for the log forms alone. They must be emptied before the unit
  // loop, since an id left from an earlier read would count as a repeat there.
  if (log) {
    out.unitLevels.clear();
    out.commanderLevels.clear();
    out.squadLevels.clear();
  }
  if (!ReadOptionalMap(r, d, ProtocolKeys::kUnitsUsed, out.unitsUsed, log)) return false;
  if (!ReadOptionalMap(r, d, ProtocolKeys::kCountsById, out.countsById, log)) return false;

  // Unlike the two maps above, these are emptied even when the reply has no unit list.
  out.valuesA.clear();
  out.valuesB.clear();
  if (const JsonData* values = d.find(unitsKey)) {
    const JsonList* list = values->If<JsonList>();
    if (list == nullptr) {
      // A unit list of the wrong type fails the read, whereas the id lists below tolerate it.
      r.Fail(unitsKey, "not a list");
      return false;
    }
    const bool read = r.ForEachObject(*list, unitsKey, [&](const JsonObject& e) {
      int32_t id = 0;
      if (!(log ? r.Int(e, unitIdKey, id) : r.IntText(e, unitIdKey, id))) return false;
      // The two values are independent: an entry with id 5 and just the first value adds 5 to
      // valuesA and nothing to valuesB. Repeats are checked per map, so outside the log forms id 5
      // may come in two entries, one for each value.
      if (e.contains(ProtocolKeys::kValueA)) {
        int32_t a = 0;
        if (!((log ? r.Int(e, ProtocolKeys::kValueA, a) : r.IntText(e, ProtocolKeys::kValueA, a)) &&
              r.AddOnce(out.valuesA, id, a, unitsKey))) {
          return false;
        }
      }
      if (e.contains(ProtocolKeys::kValueB)) {
        int32_t b = 0;
        if (!((log ? r.Int(e, ProtocolKeys::kValueB, b) : r.IntText(e, ProtocolKeys::kValueB, b)) &&
              r.AddOnce(out.valuesB, id, b, unitsKey))) {
          return false;
        }
      }
      // The log forms need a level in each unit entry, and as it is stored by id, a second entry
      // with the same id fails even if its values went to different maps.
      if (!log) return true;
      int32_t level = 0;
      return r.Int(e, ProtocolKeys::kUnitLevel, level) && r.AddOnce(out.unitLevels, id, level, unitsKey);
    });
    if (!read) return false;
  }

  // The friend list must carry both id lists, even when empty.
  if (friends) {
    // This check has to come first, because the optional reads that follow would accept a missing
    // list or a value that is not a list.
    for (std::string_view key : {ProtocolKeys::kCommanderIds, ProtocolKeys::kSquadIds}) {
      const JsonList* ids = nullptr;
      if (!r.List(d, key, ids)) return false;
      if (ids == nullptr) {
        r.Fail(key, "not a list");
        return false;
      }
    }
  }
  if (!(ReadOptionalIds(r, d, ProtocolKeys::kCommanderIds, out.commanderIds, log) &&
        ReadOptionalIds(r, d, ProtocolKeys::kSquadIds, out.squadIds, log))) {
    return false;
  }
  out.entryText.clear();
  out.state = 6;
  // The log forms end here and keep the client version read from the reply; the line below the
  // next one would overwrite it.
  if (log) return ReadLogLevels(r, d, out) && r.Text(d, ProtocolKeys::kWarRecordText, out.entryText, kOptional);
  // A marked entry leaves the record's client version untouched.
  if (how == How::Marked) return true;
  out.clientVersion = BattleReportVersion::kCurrent;
  if (!phase) return true;
  // Sub-values that are missing or not an object are passed over without failing, and both fields
  // keep their earlier values.
  const JsonData* sub = d.find(ProtocolKeys::kSubValues);
  if (sub == nullptr || !sub->IsObject()) return true;
  const JsonObject& s = sub->Get<JsonObject>();
  return r.IntText(s, ProtocolKeys::kSubValue1, out.subValue1, kOptional) &&
         r.IntText(s, ProtocolKeys::kSubValue2, out.subValue2, kOptional);
}

}  // namespace game
