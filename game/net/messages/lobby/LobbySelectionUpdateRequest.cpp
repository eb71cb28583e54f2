/*
 * Holds the element readers that several lobby replies share, and the request that changes a
 * selection. Each reader turns a JSON list into records appended to the caller's vector and stops
 * at the first bad element. The request's kind text is used twice: it is sent as a parameter, and
 * it later decides whether the reply is decoded as units or as commanders, so it must stay
 * unchanged until the reply has been read.
 */
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

// Each entry is filled in a local and appended only when its four keys have decoded, so no
// half-read entry reaches out. Entries appended before a failing element remain there; the caller
// learns of the failure only from the false result.
bool LobbyLists::ReadUnitEntries(ReplyReader& r, const JsonList& list, std::vector<LobbyTroopEntry>& out) {
  return r.ForEachObject(list, "unit entry", [&](const JsonObject& e) {
    LobbyTroopEntry x;
    if (!(r.Int(e, ProtocolKeys::kUnitId, x.troopTypeId, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue1, x.level, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue2, x.count, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue3, x.unitKey, KeyUse::Untested))) {
      return false;
    }
    // The reply has no maximum of its own: an entry arriving with count 5 gets maximumCount 5,
    // while the deployed and lost counts stay at their default 0.
    x.maximumCount = x.count;
    out.push_back(x);
    return true;
  });
}

// The generic fields take on a meaning here: {"extra1":2,"id":71,"extra3":0} becomes value1 2,
// value2 71 and state 0.
bool LobbyLists::ReadStageEntries(ReplyReader& r, const JsonList& list, std::vector<LobbyReplyEntry>& out) {
  return r.ForEachObject(list, "stage entry", [&](const JsonObject& e) {
    LobbyReplyEntry x;
    if (!(r.Int(e, ProtocolKeys::kLobbyStageNumber, x.value1, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kId, x.value2, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyExtra3, x.state, KeyUse::Untested))) {
      return false;
    }
    out.push_back(x);
    return true;
  });
}

// A pick has the same four keys as a unit entry plus kLobbyPickExtra, which is required as well.
// An element shaped like a plain entry therefore fails here.
bool LobbyLists::ReadUnitPicks(ReplyReader& r, const JsonList& list, std::vector<LobbyUnitPick>& out) {
  return r.ForEachObject(list, "unit pick", [&](const JsonObject& e) {
    LobbyUnitPick x;
    if (!(r.Int(e, ProtocolKeys::kUnitId, x.unitId, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue1, x.value1, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue2, x.value2, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue3, x.value3, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyPickExtra, x.extra, KeyUse::Untested))) {
      return false;
    }
    out.push_back(x);
    return true;
  });
}

// Reads no fallen state; that field keeps its default 0 for the client to change.
bool LobbyLists::ReadCommanderEntries(ReplyReader& r, const JsonList& list, std::vector<LobbyCommanderEntry>& out) {
  return r.ForEachObject(list, "commander entry", [&](const JsonObject& e) {
    LobbyCommanderEntry x;
    if (!(r.Int(e, ProtocolKeys::kCommanderId, x.commanderId, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue1, x.level, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue2, x.value, KeyUse::Untested))) {
      return false;
    }
    out.push_back(x);
    return true;
  });
}

bool LobbyLists::ReadCommanderPicks(ReplyReader& r, const JsonList& list, std::vector<LobbyCommanderPick>& out) {
  return r.ForEachObject(list, "commander pick", [&](const JsonObject& e) {
    LobbyCommanderPick x;
    if (!(r.Int(e, ProtocolKeys::kCommanderId, x.commanderId, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue1, x.value1, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyValue2, x.value2, KeyUse::Untested) &&
          r.Int(e, ProtocolKeys::kLobbyPickExtra, x.extra, KeyUse::Untested))) {
      return false;
    }
    out.push_back(x);
    return true;
  });
}

LobbySelectionUpdateRequest::LobbySelectionUpdateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> LobbySelectionUpdateRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kKind, kind).Text(ProtocolKeys::kLobbyEntryId, entryId).Done();
}

bool LobbySelectionUpdateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Any kind text other than the unit kind is decoded as commanders; an unknown kind is not
  // rejected.
  const bool units = kind == ProtocolKeys::kLobbyUnitKind;
  // A list key whose value is no list: a decoding failure for units; skipped for commanders.
  auto list = [&](std::string_view key, const JsonList*& out) {
    // Cleared first, so an absent key and a skipped non-list both reach the caller as null, which
    // means nothing to read.
    out = nullptr;
    const JsonData* value = p->find(key);
    if (value == nullptr) return true;
    out = value->If<JsonList>();
    if (out == nullptr && units) {
      // Fail records the key and the reason in the reader; the false result then ends the reading.
      r.Fail(key, "not a list");
      return false;
    }
    return true;
  };
  const JsonList* entries = nullptr;
  if (!r.Int(*p, ProtocolKeys::kLobbyNumber, number, KeyUse::Optional) || !list(ProtocolKeys::kLobbyEntries, entries)) {
    return false;
  }
  if (entries != nullptr) {
    const bool read = units ? LobbyLists::ReadUnitEntries(r, *entries, lists.unitEntries)
                            : LobbyLists::ReadCommanderEntries(r, *entries, lists.commanderEntries);
    // Entries are stored before the picks are looked at, so a failure in the picks leaves the
    // message with new entries and no complete pick list.
    if (!read) return false;
  }
  const JsonList* picks = nullptr;
  if (!list(ProtocolKeys::kLobbyPicks, picks)) return false;
  if (picks == nullptr) return true;
  return units ? LobbyLists::ReadUnitPicks(r, *picks, lists.unitPicks)
               : LobbyLists::ReadCommanderPicks(r, *picks, lists.commanderPicks);
}

}  // namespace game
