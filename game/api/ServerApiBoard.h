#pragma once
// The entry board, clan war room and timed pass calls of ServerApi;
// game/api/ServerApi.h says how every call is made.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

namespace ServerApi {

// The entry board (PlayerStateModel), all urgent.
// 430014 behind the wait indicator: the board battle ends early.
void EndBoardBattle(int32_t entryId);
// 430006 with the commanders and the board's current entry; the caller
// shows the wait indicator. A refusal's box, when closed outside the
// battle phase, drops the current entry.
void CommitEntryCommanders(const std::vector<int32_t>& commanderIds);
// 430016 behind the wait indicator: the entry becomes the single entry;
// unless opened free (status 2) its level row's premium price is spent.
void OpenSingleEntry(int32_t entryId);
// 430017, the caller showing the wait indicator.
void CommitSingleCommander(int32_t entryId, int32_t commanderId);
// 430007 and 430019 behind the wait indicator; the show flag rides in the
// message (not sent).
void RequestBoardStandings(bool show);
void RequestBoardResults(bool show);

// The clan war, none urgent or waiting unless said.
// 320004 as RequestClanWarRoom, a call of its own; the caller shows the
// wait indicator, the reply hides it.
void OpenClanWarRoom();
// 320006 as RefreshClanWarOverview, a call of its own.
void RequestClanWarOverview();
// 320007: the result window's scores.
void RequestClanWarScores();
// 320008 sends b, a (1 the first offer, 2 the second) and c; a granted
// claim sets the counter points and the premium.
void ClaimClanWarReward(int32_t a, int32_t b, int32_t c);
// 320021: the wallet and both point counts set to the server's.
void RequestClanWarWallet();
// 320009: a commander (kind not 0) or unit type added to a member's lineup.
void SetWarLineupEntry(const std::string& userId, int32_t kind, const std::string& itemId);
// 320010: every participant's lineup values.
void RequestWarLineup();
// 320011: one member's lineup for the unit selection window.
void RequestWarLineupDetail(const std::string& userId);
// 320012: a kind with a lineup entry text.
void ClearWarLineupEntry(int32_t kind, const std::string& entryText);
// 320020, the caller showing the wait indicator: an attack allowed starts
// the clan war battle; refused, the player is told.
void RequestWarAttack(const std::string& opponentId);

// 300003, urgent: a bought timed pass; the reply checks the wallet as it
// stands (resource 3 kept) and stores the pass's end.
void ReportTimedPassPurchase(int32_t passRowId);

}  // namespace ServerApi
}  // namespace game
