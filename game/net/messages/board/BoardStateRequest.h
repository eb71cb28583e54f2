#pragma once
// Command 430001: the entry board's state machine (BoardState). States 0,
// 8 and -99 carry nothing more; 1 to 6 each their countdown; 7 a sub-state 1
// to 5 with the content of that state (sub-state 2 also sets the state-6
// countdown).
// States 1 and 5 carry four switches, 3 and 4 the own side and the sides'
// names, texts and scores.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"
#include "game/net/messages/board/BoardState.h"

namespace game {

class ReplyReader;

class BoardStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430001;

  explicit BoardStateRequest(ServerRequestCallbackPtr callback);

  // An object; the keys a state needs are required for that state.
  bool ReadReply(const JsonData* payload) override;

  BoardState state = BoardState::Empty0;
  int32_t secondsState1 = 0;  // states 1 and 5
  int32_t secondsState2 = 0;
  int32_t secondsState3 = 0;
  bool switch1 = false;
  bool switch2 = false;
  bool switch3 = false;
  bool switch4 = false;
  int32_t switchValue = 0;
  bool fromStateFive = false;
  int32_t secondsState4 = 0;
  int32_t secondsState6 = 0;
  int32_t ownSide = -1;
  int32_t sideValue = 0;
  int32_t bonusA = 0;
  int32_t bonusB = 0;
  bool overrideOn = false;
  int32_t overrideValue = 1;
  bool noticeFlag = false;
  std::optional<std::array<std::string, 6>> sideNames;
  std::optional<std::array<std::string, 6>> sideTexts;
  std::optional<std::array<int32_t, 6>> sideScores;
  BoardState subState = BoardState::Empty0;

 private:
  bool ReadByState(ReplyReader& r, const JsonObject& p, BoardState which);
  bool ReadSwitches(ReplyReader& r, const JsonObject& p, bool stateFive);
  bool ReadSideData(ReplyReader& r, const JsonObject& p);
};

}  // namespace game
