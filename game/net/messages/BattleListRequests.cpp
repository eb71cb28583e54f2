/*
 * Builds the parameters and reads the replies of the requests about past battles, the timed effect
 * and the daily reward. Where a request has parameters, GetParams packs the fields its caller
 * filled in. ReadReply then writes the answer into fields of the same object through a local
 * ReplyReader, and returns false at the first value that does not read. Values stored before that
 * point stay, so the result fields describe a whole reply only after true.
 */
#include "game/net/messages/BattleListRequests.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/PlayerBattleRequests.h"

namespace game {
namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

// One side of the friend battle list: its summary, then its entries.
bool ReadFriendSide(ReplyReader& r, const JsonObject& side, BattleRecordSummary& summary,
                    std::vector<PlayerBattleData>& entries) {
  // The chain stops at the first summary value that fails, before the entry list is looked at. An
  // absent key is no failure here, since each read is optional.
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
    // The entry is appended before it is read, so a failing one stays as the last, partly read
    // element behind the complete ones. The reference holds because nothing more is appended until
    // the next round.
    PlayerBattleData& entry = entries.emplace_back();
    if (!ReadPlayerBattleData(r, *e, BattleEntryReading::FriendList, entry)) return false;
  }
  return true;
}

}  // namespace

FriendBattleListRequest::FriendBattleListRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  // The base constructor takes only the callback, so the command number is set in the body.
  command = kCommand;
}

bool FriendBattleListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  const JsonObject* side = nullptr;
  // The null check makes the side required even where the Object call itself reports success. Side
  // A is stored before side B is looked up, so a reply without side B returns false with summaryA
  // and entriesA already filled.
  if (!(r.Object(*p, ProtocolKeys::kFriendSideA, side) && side != nullptr &&
        ReadFriendSide(r, *side, summaryA, entriesA))) {
    return false;
  }
  return r.Object(*p, ProtocolKeys::kFriendSideB, side) && side != nullptr &&
         ReadFriendSide(r, *side, summaryB, entriesB);
}

TimedEffectBuyRequest::TimedEffectBuyRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> TimedEffectBuyRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kEffectId, effectId).Done();
}

bool TimedEffectBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Only the end time may be absent; without it the reply still reads if the four wallet texts are
  // there. They go to the reply fields shared through WalletReplyRequest, not to fields of this
  // class.
  return r.LongText(*p, ProtocolKeys::kEndTime, effectEndTime, kOptional) &&
         r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3) && r.Text(*p, ProtocolKeys::kPremium, replyWallet4);
}

BattleEntryStatesRequest::BattleEntryStatesRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BattleEntryStatesRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  // Any earlier map is replaced by an empty one, so an empty list gives a set but empty map, which
  // differs from the unset one of a payload that is no list.
  entryStates.emplace();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    int64_t battleId = 0;
    int32_t state = 0;
    if (!(r.LongText(*e, ProtocolKeys::kBattleId, battleId) && r.IntText(*e, ProtocolKeys::kStatus, state))) {
      return false;
    }
    // try_emplace keeps the first state and reports false for a known id. With ids 7, 8, 7 the map
    // ends with 7 and 8 and the reply fails.
    if (!entryStates->try_emplace(battleId, state).second) {
      r.Fail(ProtocolKeys::kBattleId, "a battle id occurs twice");
      return false;
    }
  }
  return true;
}

UnitPremiumPayRequest::UnitPremiumPayRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitPremiumPayRequest::GetParams() {
  ParamWriter params;
  params.Int(ProtocolKeys::kPremium, premiumAmount).Value(ProtocolKeys::kUnitsUsed, unitCounts);
  // The key is left out only at -1; an id of 0 is still sent.
  if (paidId != -1) params.Long(StoreCallKeys::kPaidId, paidId);
  return params.Done();
}

BattleMessageRequest::BattleMessageRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BattleMessageRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kOpponentId, opponentUserId)
      .Long(ProtocolKeys::kBattleId, battleId)
      .Text(ProtocolKeys::kMessageText, messageText)
      .Done();
}

DailyRewardStateRequest::DailyRewardStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool DailyRewardStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // All five reads must succeed. A reply lacking just the last one fails after the other four
  // fields have already been written.
  return r.IntText(*p, ProtocolKeys::kSecondsLeft, secondsLeft) &&
         r.IntText(*p, ProtocolKeys::kRewardValue, rewardValue) && r.IntText(*p, ProtocolKeys::kStatus, rewardState) &&
         r.IntText(*p, ProtocolKeys::kRewardUsed, usedCount) && r.IntText(*p, ProtocolKeys::kRewardLimit, usageLimit);
}

DailyRewardClaimRequest::DailyRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool DailyRewardClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Presence is taken from the keys, since a wallet amount of 0 could not be told from a missing
  // one. A reply carrying only resource 2, at 0, gives false, true, false, false. The flags are
  // set before the values are read, so they count only if this method returns true.
  walletReturned = {p->find(ProtocolKeys::kWallet1) != nullptr, p->find(ProtocolKeys::kWallet2) != nullptr,
                    p->find(ProtocolKeys::kWallet3) != nullptr, p->find(ProtocolKeys::kPremium) != nullptr};
  return r.IntText(*p, ProtocolKeys::kSecondsLeft, secondsLeft) &&
         r.Int(*p, ProtocolKeys::kWallet1, wallet1, kOptional) && r.Int(*p, ProtocolKeys::kWallet2, wallet2, kOptional) &&
         r.Int(*p, ProtocolKeys::kWallet3, wallet3, kOptional) &&
         r.Int(*p, ProtocolKeys::kPremium, walletPremium, kOptional);
}

BattleLogEntryRequest::BattleLogEntryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BattleLogEntryRequest::GetParams() {
  // The client version and battle id go out as decimal texts, so battle 77 is sent as "77", while
  // BattleMessageRequest hands its battle id to the writer as a number. The kind goes through Int.
  return ParamWriter()
      .Text(ProtocolKeys::kLogUserId, userId)
      .Text(ProtocolKeys::kClientVersion, std::to_string(clientVersion))
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .Text(ProtocolKeys::kPlayerName1, playerName1)
      .Text(ProtocolKeys::kPlayerName2, playerName2)
      .Int(ProtocolKeys::kKind, kind)
      .Done();
}

bool BattleLogEntryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The result is optional, so an empty object is a good reply; a payload that AsObject turns down
  // is not.
  return r.IntText(*p, ProtocolKeys::kResult, logResult, kOptional);
}

FriendBattleRefreshRequest::FriendBattleRefreshRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
