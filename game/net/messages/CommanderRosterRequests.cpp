/*
 * Builds the parameters and reads the replies of the commander roster commands. A constructor
 * passes the callback to its base and sets the command number, GetParams writes fields the caller
 * filled in beforehand, and ReadReply stores the answer in the same message. Its return value says
 * whether the reply could be read, not whether the server agreed; that is kept in fields such as
 * accepted or status. Readers differ on a reply that is not an object: some fail, others take it
 * as an answer without values.
 */
#include "game/net/messages/CommanderRosterRequests.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

// For keys whose absence must not fail a read; the field then keeps what it held, 0 on a fresh
// message.
constexpr KeyUse kOptional = KeyUse::Optional;

// The writer is returned unfinished, so the caller has to end the chain with Done.
ParamWriter IdAndKind(int32_t commanderId, int32_t kind) {
  ParamWriter params;
  params.Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kKind, kind);
  return params;
}

}  // namespace

// The number is assigned in the body because command is inherited, and an initializer list cannot
// name a base's member. kCommand is looked up in Class first, so each class gets its own number.
// Base must be the direct base named in the header, or the constructor does not compile.
#define GAME_COMMAND_CONSTRUCTOR(Class, Base)                                \
  Class::Class(ServerRequestCallbackPtr callback) : Base(std::move(callback)) { command = kCommand; }

// The classes on WalletReplyRequest declare no ReadReply of their own, so their replies go through
// the inherited one.
GAME_COMMAND_CONSTRUCTOR(CommanderAddRequest, WalletReplyRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderPaidActionRequest, WalletReplyRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderSlotUpdateRequest, WalletReplyRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderPaidUpdateRequest, WalletReplyRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderPointsRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderRewardRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderValueRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderFlagRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderStateRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderExchangeRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderKindActionRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderCounterPaymentRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderRecordPaymentRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderRecordCostRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderRecordValueRequest, ServerRequest)
GAME_COMMAND_CONSTRUCTOR(CommanderRosterPingRequest, ServerRequest)
#undef GAME_COMMAND_CONSTRUCTOR

std::optional<JsonData> CommanderAddRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kCommanderId, commanderId).Done();
}

std::optional<JsonData> CommanderPaidActionRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kCommanderId, commanderId).IntText(ProtocolKeys::kValue, value1).Done();
}

std::optional<JsonData> CommanderSlotUpdateRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .IntText(ProtocolKeys::kSkillSlot1, slot1Value)
      .IntText(ProtocolKeys::kSkillSlot2, slot2Value)
      .IntText(ProtocolKeys::kSkillSlot3, slot3Value)
      .IntText(ProtocolKeys::kValue, value1)
      .Done();
}

std::optional<JsonData> CommanderPaidUpdateRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .IntText(ProtocolKeys::kValue1, value1)
      .IntText(ProtocolKeys::kPremium, premiumAmount)
      .IntText(ProtocolKeys::kValue2, value2)
      .Done();
}

// battleId is 64 bits wide and is turned into decimal text here: 5000000000 is sent digit for
// digit, though it would not fit the int32_t used for the other fields.
std::optional<JsonData> CommanderPointsRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .IntText(ProtocolKeys::kSlotValue, slotValue)
      .IntText(ProtocolKeys::kUseKind, useKind)
      .IntText(ProtocolKeys::kUseCount, useCount)
      .IntText(ProtocolKeys::kPoints, points)
      .IntText(ProtocolKeys::kCampaignFlag, campaignFlag)
      .Done();
}

// Without an object this returns true and leaves pointsRead alone, so callers must check
// pointsRead before using the two values.
bool CommanderPointsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // The second read runs only if the first succeeded. When it fails, newCappedPoints may already
  // be overwritten while pointsRead is false.
  pointsRead = r.IntText(*p, ProtocolKeys::kCappedPoints, newCappedPoints) &&
               r.IntText(*p, ProtocolKeys::kSecondValue, secondValue);
  return pointsRead;
}

std::optional<JsonData> CommanderRewardRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kValue, value1).Done();
}

// All five keys are required and read in order, so a failure partway leaves the earlier amounts
// filled in. The amounts stay text, and the sent ones are neither transmitted nor compared here.
bool CommanderRewardRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3) && r.Text(*p, ProtocolKeys::kPremium, replyWallet4) &&
         r.IntText(*p, ProtocolKeys::kResult, result);
}

std::optional<JsonData> CommanderValueRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Int(ProtocolKeys::kValue, value1).Done();
}

// A reply holding just the counter points is complete; value2 then stays 0.
bool CommanderValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kCounterPoints, counterPoints) &&
         r.IntText(*p, ProtocolKeys::kSecondValue, value2, kOptional);
}

std::optional<JsonData> CommanderFlagRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .Value(ProtocolKeys::kCommanderFlag, JsonData(flag))
      .Done();
}

bool CommanderFlagRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t result = 0;
  // False means the result was missing or unreadable. A readable result of 0 returns true with
  // accepted false, so a refusal is not a failed read.
  if (!r.IntText(*p, ProtocolKeys::kResult, result)) return false;
  accepted = result == 1;
  return true;
}

std::optional<JsonData> CommanderStateRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Done();
}

bool CommanderStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The state comes under the value key, not the result key, and is required.
  return r.IntText(*p, ProtocolKeys::kValue, result);
}

std::optional<JsonData> CommanderExchangeRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kCommanderId, commanderId)
      .Int(ProtocolKeys::kValue, value1)
      .Int(ProtocolKeys::kKind, kind)
      .Done();
}

bool CommanderExchangeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Presence is noted separately because the number alone cannot show it: a premium of 0 and a
  // missing premium both leave replyWallet4Value at 0, but only the first sets premiumReturned.
  premiumReturned = p->find(ProtocolKeys::kPremium) != nullptr;
  cappedPointsReturned = p->find(ProtocolKeys::kCappedPoints) != nullptr;
  return r.IntText(*p, ProtocolKeys::kPremium, replyWallet4Value, kOptional) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints2, kOptional);
}

std::optional<JsonData> CommanderKindActionRequest::GetParams() { return IdAndKind(commanderId, kind).Done(); }

// Every key is optional and no presence is recorded, so an empty object succeeds and a missing
// amount looks the same as a sent 0.
bool CommanderKindActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kWallet3, replyWallet3Value, kOptional) &&
         r.IntText(*p, ProtocolKeys::kPremium, replyWallet4Value, kOptional) &&
         r.IntText(*p, ProtocolKeys::kSecondValue, result, kOptional);
}

std::optional<JsonData> CommanderCounterPaymentRequest::GetParams() { return IdAndKind(commanderId, kind).Done(); }

// Both keys are looked for whatever kind was sent; the presence flags tell which amount the reply
// really carried.
bool CommanderCounterPaymentRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  counterPointsSent = p->contains(ProtocolKeys::kCounterPoints);
  premiumSent = p->contains(ProtocolKeys::kPremium);
  return r.Int(*p, ProtocolKeys::kCounterPoints, counterPoints, kOptional) &&
         r.Int(*p, ProtocolKeys::kPremium, replyWallet4Value, kOptional);
}

std::optional<JsonData> CommanderRecordPaymentRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRecordId, recordId).Int(ProtocolKeys::kKind, kind).Done();
}

bool CommanderRecordPaymentRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  ReplyReader r;
  // The result key is tested first because its mere presence decides the outcome; amounts beside
  // it are ignored.
  if (p != nullptr && p->contains(ProtocolKeys::kResult)) {
    amount = 0;
    // Read only to check that it is a number. Its value is dropped, so even a result of 0 gives
    // status -1.
    int32_t refused = 0;
    if (!r.Int(*p, ProtocolKeys::kResult, refused)) return false;
    status = -1;
    return true;
  }
  // Set before the null check, so a reply that is not an object also counts as paid, with amount
  // and recordValue unchanged. A failed read below leaves status at 1 too, so check the return
  // value first.
  status = 1;
  if (p == nullptr) return true;
  // The key follows the kind that was sent, so kind must not change between sending and reading:
  // kind 1 takes amount from resource 3, kind 2 from premium.
  return r.Int(*p, kind == 1 ? ProtocolKeys::kWallet3 : ProtocolKeys::kPremium, amount, kOptional) &&
         r.Int(*p, ProtocolKeys::kRecordValue, recordValue, kOptional);
}

// Only the record id is sent; amount is not part of the parameters.
std::optional<JsonData> CommanderRecordCostRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRecordId, recordId).Done();
}

bool CommanderRecordCostRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kResult, result, kOptional);
}

std::optional<JsonData> CommanderRecordValueRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRecordId, recordId).Done();
}

// Succeeds without an object or without the key, so a recordValue of 0 may mean that nothing was
// sent.
bool CommanderRecordValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kRecordValue, recordValue, kOptional);
}

}  // namespace game
