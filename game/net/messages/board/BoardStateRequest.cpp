/*
 * Decodes the board's state reply by letting the state decide which keys are read. ReadReply takes
 * the status first, stops for the empty states, reads the optional keys shared by the others, then
 * hands the state, or the sub-state of a chained reply, to ReadByState. That picks the countdown
 * field and, where needed, ReadSwitches or ReadSideData. Fields are written as they are read, so a
 * failed reply can leave the request partly filled.
 */
#include "game/net/messages/board/BoardStateRequest.h"

#include "game/core/EnumCode.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/messages/board/BoardReply.h"
#include "game/net/messages/board/BoardState.h"

namespace game {

BoardStateRequest::BoardStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BoardStateRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr || !r.Int(*p, ProtocolKeys::kStatus, state, KeyUse::Optional)) return false;
  // These states return before the bonuses, override and notice are read, so those fields stay as
  // they were even when the keys are sent.
  if (state == BoardState::Empty0 || state == BoardState::Empty8 || state == BoardState::EmptyMinus99) {
    return true;
  }
  constexpr KeyUse kOpt = KeyUse::Optional;
  if (!r.Int(*p, ProtocolKeys::kBoardBonusA, bonusA, kOpt) || !r.Int(*p, ProtocolKeys::kBoardBonusB, bonusB, kOpt) ||
      !r.Flag(*p, ProtocolKeys::kBoardOverrideOn, overrideOn, kOpt) ||
      !r.Int(*p, ProtocolKeys::kBoardOverrideValue, overrideValue, kOpt) ||
      !r.Flag(*p, ProtocolKeys::kBoardNotice, noticeFlag, kOpt)) {
    return false;
  }
  if (state != BoardState::Chained) return ReadByState(r, *p, state);
  if (!r.Int(*p, ProtocolKeys::kBoardSubState, subState)) return false;
  // Handled ahead of the range check, because sub-state 2 lies within 1 to 5 and would otherwise
  // set only the state-2 countdown. A time of 12 sets both countdowns to 12.
  if (subState == BoardState::Countdown2) {
    if (!r.Int(*p, ProtocolKeys::kTime, secondsState2)) return false;
    secondsState6 = secondsState2;
    return true;
  }
  // A sub-state outside 1 to 5, 6 included, succeeds with its time unread.
  if (subState < BoardState::Switches || subState > BoardState::SwitchesWithSide) return true;
  return ReadByState(r, *p, subState);
}

bool BoardStateRequest::ReadByState(ReplyReader& r, const JsonObject& p, BoardState which) {
  switch (which) {
    case BoardState::Switches:
      return ReadSwitches(r, p, false);
    case BoardState::Countdown2:
      return r.Int(p, ProtocolKeys::kTime, secondsState2);
    case BoardState::Sides:
      return r.Int(p, ProtocolKeys::kTime, secondsState3) && ReadSideData(r, p);
    case BoardState::Battle:
      return r.Int(p, ProtocolKeys::kTime, secondsState4) && ReadSideData(r, p);
    case BoardState::SwitchesWithSide:
      return ReadSwitches(r, p, true);
    case BoardState::Countdown6:
      return r.Int(p, ProtocolKeys::kTime, secondsState6);
    // An unknown state, say 12, is accepted with nothing more read.
    default:
      return true;
  }
}

bool BoardStateRequest::ReadSwitches(ReplyReader& r, const JsonObject& p, bool stateFive) {
  fromStateFive = stateFive;
  if (!r.Int(p, ProtocolKeys::kTime, secondsState1) || !r.Flag(p, ProtocolKeys::kSwitch1, switch1) ||
      !r.Flag(p, ProtocolKeys::kRegistrationFlag, switch2) || !r.Flag(p, ProtocolKeys::kSwitch3, switch3)) {
    return false;
  }
  // Only state 5 requires a letter here; state 1 leaves ownSide alone.
  if (stateFive && !BoardReply::LetterIndexAt(r, p, ProtocolKeys::kBoardLetter, ownSide)) return false;
  return r.Flag(p, ProtocolKeys::kSwitch4, switch4) && r.Int(p, ProtocolKeys::kBoardSwitchValue, switchValue);
}

bool BoardStateRequest::ReadSideData(ReplyReader& r, const JsonObject& p) {
  if (!BoardReply::LetterIndexAt(r, p, ProtocolKeys::kBoardLetter, ownSide) ||
      !r.Int(p, ProtocolKeys::kBoardSideValue, sideValue)) {
    return false;
  }
  const JsonData* value = p.find(ProtocolKeys::kBoardSideData);
  const JsonObject* data = value != nullptr ? value->If<JsonObject>() : nullptr;
  // Without an object here the reply still succeeds but the three optionals are not filled, so a
  // caller must test them before use.
  if (data == nullptr) return true;
  sideNames.emplace();
  sideTexts.emplace();
  sideScores.emplace();
  constexpr KeyUse kOpt = KeyUse::Optional;
  // Defaults go in before the optional reads, so an absent key keeps them.
  for (int32_t i = 0; i < BoardReply::kSideCount; ++i) {
    (*sideNames)[i] = GameDataRegistry::Instance().GetBoardDefaultName();
    (*sideTexts)[i] = std::string(ProtocolKeys::kBoardEmptySideText);
    (*sideScores)[i] = 0;
    if (!r.TextForm(*data, BoardReply::Prefixed(i, ProtocolKeys::kBoardNameSuffix), (*sideNames)[i], kOpt) ||
        !r.TextForm(*data, BoardReply::Prefixed(i, ProtocolKeys::kBoardTextSuffix), (*sideTexts)[i], kOpt) ||
        !r.Int(*data, BoardReply::Prefixed(i, ProtocolKeys::kBoardScoreSuffix), (*sideScores)[i], kOpt)) {
      return false;
    }
  }
  return true;
}

}  // namespace game
