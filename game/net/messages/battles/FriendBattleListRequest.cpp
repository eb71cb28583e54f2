/*
 * Fetches the friend battle list and turns its reply into two sides, each a summary and a list of
 * battle entries. ReadReply unpacks side A fully before side B and hands each to the same helper,
 * which reads the summary first and then the entries. A failed read on either side ends the whole
 * reply with false.
 */
#include "game/net/messages/battles/FriendBattleListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/FriendBattleKeys.h"
#include "game/net/messages/BattleEntryReading.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

// One side of the friend battle list: its summary, then its entries.
bool ReadFriendSide(ReplyReader& r, const JsonObject& side, BattleRecordSummary& summary,
                    std::vector<PlayerBattleData>& entries) {
  // Each summary value may be missing, but one that fails to read ends the side before its entries
  // are looked at.
  if (!(r.Int(side, ProtocolKeys::kSideBattlesA, summary.battlesA, kOptional) &&
        r.Int(side, ProtocolKeys::kSideBattlesB, summary.battlesB, kOptional) &&
        r.FloatForm(side, ProtocolKeys::kSideWinPercentA, summary.winPercentA, kOptional) &&
        r.FloatForm(side, ProtocolKeys::kSideWinPercentB, summary.winPercentB, kOptional) &&
        r.Int(side, ProtocolKeys::kSidePointsA, summary.pointsA, kOptional) &&
        r.Int(side, ProtocolKeys::kSidePointsB, summary.pointsB, kOptional))) {
    return false;
  }
  const JsonData* list = side.find(ProtocolKeys::kEntries);
  if (list == nullptr) return true;
  if (!list->IsList()) {
    r.Fail(ProtocolKeys::kEntries, "not a list");
    return false;
  }
  for (const JsonData& element : list->Get<JsonList>()) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) {
      r.Fail(ProtocolKeys::kEntries, "an entry is not an object");
      return false;
    }
    // The entry is built in place, so one that fails to read remains as the last element, and the
    // false result is what tells that the list is incomplete.
    PlayerBattleData& entry = entries.emplace_back();
    if (!ReadPlayerBattleData(r, *e, BattleEntryReading::FriendList, entry)) return false;
  }
  return true;
}

}  // namespace

FriendBattleListRequest::FriendBattleListRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool FriendBattleListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  const JsonObject* side = nullptr;
  if (!(r.Object(*p, ProtocolKeys::kFriendSideA, side) && side != nullptr &&
        ReadFriendSide(r, *side, summaryA, entriesA))) {
    return false;
  }
  // Side A's summary and entries stay filled when side B fails here.
  return r.Object(*p, ProtocolKeys::kFriendSideB, side) && side != nullptr &&
         ReadFriendSide(r, *side, summaryB, entriesB);
}

}  // namespace game
