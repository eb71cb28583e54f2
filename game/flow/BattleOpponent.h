#pragma once
// Who the game flow's battle is against: the preset or searched opponent
// and the search's answer, the accepted chat challenge, the entry of the
// friendly-battle list, and the main building level rows of both sides.

#include <cstdint>
#include <string>

namespace game {

struct BuildingLevelRow;

struct BattleOpponent {
  // While set, the opponent of every search.
  std::string presetOpponentId;
  bool opponentFound = false;
  int64_t battleId = 0;  // the server's id of the current battle, from the search
  // The entry of the friendly-battle list the battle is against.
  int64_t friendEntryId = 0;
  // The current battle's reference, sent first with each skill use.
  int64_t battleReference = 0;
  bool isChallenge = false;
  // The three values of the accepted challenge; -1 after the reset. The
  // first picks the challenger's layout (and asks for the rematch), the
  // second is the challenge message the result answers; the third goes
  // with the result, its role does not show.
  int32_t challengeLayoutValue = -1;
  int32_t challengeMessageId = -1;
  int32_t challengeValue3 = -1;
  // The rows live in their level tables, which the data registry keeps.
  const BuildingLevelRow* ownMainLevelRow = nullptr;
  const BuildingLevelRow* opponentMainLevelRow = nullptr;

  void AcceptChallenge(int32_t layoutValue, int32_t messageId, int32_t value3) {
    isChallenge = true;
    challengeLayoutValue = layoutValue;
    challengeMessageId = messageId;
    challengeValue3 = value3;
  }
  // A new mode is no challenge; the values stay until the reset.
  void EndChallenge() { isChallenge = false; }
  void ClearChallenge() {
    challengeLayoutValue = challengeMessageId = challengeValue3 = -1;
    isChallenge = false;
  }
  // A search went out: no opponent until its reply says so.
  void AwaitOpponent() { opponentFound = false; }
  void NoteSearchAnswer(bool found) { opponentFound = found; }
  void SetLevelRows(const BuildingLevelRow* own, const BuildingLevelRow* opponent) {
    ownMainLevelRow = own;
    opponentMainLevelRow = opponent;
  }
};

}  // namespace game
