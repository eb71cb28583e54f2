#pragma once
// The battle start, result, replay, battle run and challenge calls of
// ServerApi; game/api/ServerApi.h says how every call is made.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace game {

class BattleLogPostRequest;
class BattleResultChoiceRequest;
class ChallengePostRequest;
class ClanWarReplayRequest;
class DailyRewardClaimRequest;
class DailyRewardStateRequest;
class HomeBattleEntryRequest;
class HomeBattlePremiumCheckRequest;
class HomeBattleResultRequest;
class HomeBattleSelectRequest;
class HomeBattleSelectionRequest;
class HomeBattleStartRequest;
class HomeBattleWalletRequest;
class RevengeBattleRequest;
class ServerRequest;
class TimedEventStateRequest;
class TimedEventTickRequest;

namespace ServerApi {

// ---- a battle run by the battle runner, all urgent ----
// The three requests below clear their completion flag of BattleState,
// which their reply sets; the server-wait window waits on it.
// 280003: the start data: resources 1 and 2, the two point counters and
// the battle's four amounts.
std::shared_ptr<ServerRequest> RequestBattleStartData();
// 280004 with the caller's level: the map's pickups and the battle token.
std::shared_ptr<ServerRequest> RequestBattleSetup(int32_t level);
// 280005 with the result flag, three result values and a fifth value, and
// the battle token: the gains, then the server's wallet and counter points
// where they differ, then BattleState's result.
void ReportBattleResult(int32_t resultFlag, int32_t value1, int32_t value2, int32_t value3, int32_t value5);
// The battle start of kinds 1 to 3 (280006 to 280008) and the collected
// ids (280011) record the wallet; their replies set it silently where it
// differs. Kinds 1 to 3 send BattleState's battle level; kind 2 sets the
// screen code 137 at once, and its reply shows it on an open battle
// screen, then clears it.
void StartBattleOfKind1(int32_t value);
void StartBattleOfKind2(int32_t value);
void StartBattleOfKind3();
void ReportBattleIds(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2,
                            const std::vector<int32_t>& ids4);
// 280018 behind the wait indicator: BattleState's selections.
void RequestBattleSelections();
// 280019 behind the wait indicator: the reply spends the premium cost.
void BuySelection(int32_t selectionId, int32_t premiumCost);
// 280020 (the caller shows the wait indicator; the reply hides it): the
// selectable ids after the use; mode 2 shows the selection.
void UseSelection(int32_t selectionId, int32_t mode);
// 280021 with the battle token; the reply hides the wait indicator.
void ReportBattleClosed();
// ---- replays, batched ----
// 210012 for the user id (the signed-in user's when empty) and 320019 for
// a clan war replay key, each with the command log's battle id, after the
// log's reset; their reply loads the recorded battle with the playback
// controls shown, or marks the replay unavailable.
// Each returns its message, for the caller's failure step.
std::shared_ptr<ServerRequest> LoadReplay(const std::string& userId = {});
std::shared_ptr<ServerRequest> LoadClanWarReplay(const std::string& replayKey);
// ---- the report of the battle just recorded, at once ----
// The command log's report under the battle id, outside the command
// queue (the reply is not read), then the log's reset: 210011 for an
// attack on another player's base and 320015 for a clan-war battle, under
// the battle id the opponent search gave; 450004 for a chat challenge's
// battle.
void SendBattleReport(int64_t battleId);
void SendClanWarReport(int64_t battleId);
void SendChallengeReport(int64_t id);

// ---- the two limited battle runs, batched ----
// 210021: a new daily run record and the daily usage counters.
void RequestDailyRun();
// 210022: the run finished; resources 1, 2 and premium are set.
void FinishDailyRun();
// 280014: a new timed run record.
void RequestTimedRun();
// 280015: the run finished; the capped points are set.
void FinishTimedRun();
// 280012 at once: an extra battle was bought; the reply's premium is
// taken where it differs from the wallet's.
void ReportExtraBattlePurchase();

// ---- chat challenges, urgent but the replay ----
// 450006: the reply reader fills ChatModel's challenge marks; the post
// window opens.
void RequestChallengeMarks();
// 450001: an accepted post starts the wait before the next.
void PostChallenge(const std::string& text, int32_t value);
// 450002 with the challenger and the first value (the other two ride in
// the message): an accepted challenge starts the attack on the challenger.
void AcceptChallenge(int32_t challengerId, int32_t value1, int32_t value2, int32_t value3);
// 450007: the rematch notice; it sends nothing and its reply changes
// nothing.
void RequestChallenge(int32_t opponentId, int32_t value);
// 450003: the challenge battle's result (value2 rides in the message); a
// recorded one removes the challenge's chat message and sends the battle's
// report under value2.
void SendChallengeResult(int32_t messageId, int32_t score, int32_t battleCounter, int32_t value2,
                                const engine::OrderedMap<int32_t, int32_t>& deployments,
                                const std::vector<int32_t>& commanderIds);
// 450005, batched, after the command log's reset, which takes the battle
// id; the reply loads the recorded battle with the playback controls
// hidden.
std::shared_ptr<ServerRequest> LoadChallengeReplay(int32_t battleId);

// What only the calls themselves and their declarations name.
namespace detail {

void OnBattleStartData(HomeBattleEntryRequest& message);
void OnBattleSetup(HomeBattleStartRequest& message);
void OnBattleResult(HomeBattleResultRequest& message);
void CheckBattleWallet(HomeBattleWalletRequest& message);
void ShowBattleScreenCode(ServerRequest& message);
void OnBattleSelections(HomeBattleSelectionRequest& message);
void OnSelectionBought(BattleResultChoiceRequest& message);
void OnSelectionUsed(HomeBattleSelectRequest& message);
// The replay replies; the challenge's hides the playback controls.
void ApplyReplay(const ClanWarReplayRequest& message, bool challenge);
void OnReplay(ClanWarReplayRequest& message);
void OnChallengeReplay(ClanWarReplayRequest& message);
void OnDailyRun(DailyRewardStateRequest& message);
void OnDailyRunFinished(DailyRewardClaimRequest& message);
void OnTimedRun(TimedEventStateRequest& message);
void OnTimedRunFinished(TimedEventTickRequest& message);
void OnExtraBattlePurchase(HomeBattlePremiumCheckRequest& message);
void OnChallengePosted(ChallengePostRequest& message);
void OnChallengeAccepted(RevengeBattleRequest& message);
void OnChallengeResult(BattleLogPostRequest& message);

}  // namespace detail
}  // namespace ServerApi

}  // namespace game
