/*
 * Builds the parameters and reads the replies of the home battle run commands. Each constructor
 * fixes the command number; members the caller sets go out through GetParams, and ReadReply fills
 * the reply members. A reader first requires an object as payload, then reads its keys in a chain
 * of && that stops at the first failure. Members read before that point are already overwritten,
 * so only a true return means that the whole reply was taken.
 */
#include "game/net/messages/HomeBattleFlowRequests.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleWalletRequest::HomeBattleWalletRequest(ServerRequestCallbackPtr callback, int32_t commandNumber)
    : ServerRequest(std::move(callback)) {
  // The number comes from the derived class because several commands share this reply reader;
  // HomeBattleUsedIdsRequest passes 280011, for example.
  command = commandNumber;
}

bool HomeBattleWalletRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Only the server amounts are written; the sentWallet members stay as the caller set them, so
  // that both sides can be compared. If the third amount fails, the first two are already new and
  // the fourth keeps its old value.
  return r.IntText(*p, ProtocolKeys::kWallet1, serverWallet1) && r.IntText(*p, ProtocolKeys::kWallet2, serverWallet2) &&
         r.IntText(*p, ProtocolKeys::kWallet3, serverWallet3) && r.IntText(*p, ProtocolKeys::kPremium, serverWallet4);
}

HomeBattleStateRequest::HomeBattleStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The extra value alone may be missing and then keeps its 0; a reply without one of the other
  // four is refused. The refill time goes through the 64-bit reader, as it holds Unix seconds.
  return r.IntText(*p, ProtocolKeys::kAttemptsLeft, attemptsLeft) && r.IntText(*p, ProtocolKeys::kBestLevel, bestLevel) &&
         r.IntText(*p, ProtocolKeys::kStartLevel, startLevel) &&
         r.IntText(*p, ProtocolKeys::kExtraValue, extraValue, KeyUse::Optional) &&
         r.LongText(*p, ProtocolKeys::kRefillTime, refillTime);
}

HomeBattleEntryRequest::HomeBattleEntryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleEntryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Each total is read just before its gain, so a reply that breaks off can leave a new total
  // beside an old gain.
  return r.IntText(*p, ProtocolKeys::kWallet1, resource1) && r.IntText(*p, ProtocolKeys::kGainResource1, resource1Gain) &&
         r.IntText(*p, ProtocolKeys::kWallet2, resource2) && r.IntText(*p, ProtocolKeys::kGainResource2, resource2Gain) &&
         r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints) &&
         r.IntText(*p, ProtocolKeys::kCounterGain, counterGain) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints) && r.IntText(*p, ProtocolKeys::kGain4, gain4);
}

HomeBattleStartRequest::HomeBattleStartRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleStartRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kLevel, level).Done();
}

bool HomeBattleStartRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The premium amount is required and comes before the clearing below: a reply refused here
  // leaves the lists untouched.
  if (!r.IntText(*p, ProtocolKeys::kPremium, premium)) return false;
  // The lists are emptied first, so ids from an earlier reading cannot remain when the reply
  // leaves a list out.
  idsKind1.clear();
  idsKind2.clear();
  idsKind4.clear();
  if (!(ReadOptionalIntTextList(r, *p, ProtocolKeys::kIdsA, idsKind1) &&
        ReadOptionalIntTextList(r, *p, ProtocolKeys::kIdsB, idsKind2) &&
        ReadOptionalIntTextList(r, *p, ProtocolKeys::kIdsD, idsKind4))) {
    return false;
  }
  rewards.clear();
  // A missing key is fine and leaves the rewards empty, but a key whose value is not a list
  // refuses the reply.
  if (const JsonData* list = p->find(ProtocolKeys::kKindRecords)) {
    if (!list->IsList()) {
      r.Fail(ProtocolKeys::kKindRecords, "not a list");
      return false;
    }
    if (!ReadKindRecords(r, list->Get<JsonList>(), rewards)) return false;
  }
  // Read last, so a bad id list or reward record also leaves the battle id unread.
  return r.IntText(*p, ProtocolKeys::kBattleId, battleId, KeyUse::Optional);
}

HomeBattleResultRequest::HomeBattleResultRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleResultRequest::GetParams() {
  // The battle id goes out as a text here, while HomeBattleAbilityUseRequest sends it as a number;
  // keep each form as it is.
  return ParamWriter()
      .IntText(ProtocolKeys::kWon, won)
      .IntText(ProtocolKeys::kPercent, percent)
      .IntText(ProtocolKeys::kLevel, level)
      .IntText(ProtocolKeys::kDefeated, defeated)
      .IntText(ProtocolKeys::kWave, wave)
      .IntText(ProtocolKeys::kBattleId, battleId)
      .Done();
}

bool HomeBattleResultRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  constexpr KeyUse o = KeyUse::Optional;
  // Presence is noted apart from the amounts, because a missing optional amount leaves 0, which
  // looks the same as a real balance of 0. A reply with only the second amount gives {false, true,
  // false, false}. The order must match serverWallet1 to serverWallet4. The flags tell only that a
  // key was there, not that its value could be read.
  walletReturned = {p->find(ProtocolKeys::kWallet1) != nullptr, p->find(ProtocolKeys::kWallet2) != nullptr,
                    p->find(ProtocolKeys::kWallet3) != nullptr, p->find(ProtocolKeys::kPremium) != nullptr};
  return r.IntText(*p, ProtocolKeys::kWallet1, serverWallet1, o) &&
         r.IntText(*p, ProtocolKeys::kWallet2, serverWallet2, o) &&
         r.IntText(*p, ProtocolKeys::kWallet3, serverWallet3, o) &&
         r.IntText(*p, ProtocolKeys::kPremium, serverWallet4, o) &&
         r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints, o) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, o) &&
         r.IntText(*p, ProtocolKeys::kGainResource1, resource1Gain, o) &&
         r.IntText(*p, ProtocolKeys::kGainResource2, resource2Gain, o) &&
         r.IntText(*p, ProtocolKeys::kCounterGain, counterGain, o) &&
         r.IntText(*p, ProtocolKeys::kCappedGain, cappedGain, o) && ReadKindResults(r, *p, kindResults);
}

HomeBattleUsedIdsRequest::HomeBattleUsedIdsRequest(ServerRequestCallbackPtr callback)
    : HomeBattleWalletRequest(std::move(callback), kCommand) {}

std::optional<JsonData> HomeBattleUsedIdsRequest::GetParams() {
  // All three lists are handed to the writer, even when empty. The keys are the ones under which
  // HomeBattleStartRequest reads the ids of the same kinds.
  return ParamWriter()
      .Value(ProtocolKeys::kIdsA, JsonData(ParamWriter::IntList(idsKind1)))
      .Value(ProtocolKeys::kIdsB, JsonData(ParamWriter::IntList(idsKind2)))
      .Value(ProtocolKeys::kIdsD, JsonData(ParamWriter::IntList(idsKind4)))
      .Done();
}

HomeBattleRunPriceRequest::HomeBattleRunPriceRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleRunPriceRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kPrice, price);
}

HomeBattleAbilityUseRequest::HomeBattleAbilityUseRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> HomeBattleAbilityUseRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBattleId, battleId).Done();
}

}  // namespace game
