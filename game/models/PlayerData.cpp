/*
 * Holds the player's values in one State object and in static members of PlayerData, and fills
 * them from server replies. RequestAll asks for the start-up data through ModelRequests; the
 * handler of each of these replies spreads the fields over this state and other models, then
 * clears its own pending bit as its last step. Setters that go through Store also report the value
 * to analytics. The level is worked out from the experience and the rank tier from the rank
 * points, and a change can call listeners. ResetToStart returns the State and the static members
 * it lists to their start values.
 */
#include "game/models/PlayerData.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/core/ListenerList.h"
#include "game/models/ChatModel.h"
#include "game/models/ClanModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/StoreBonusModel.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/RankModel.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/FlowLink.h"
#include "game/models/ModelRequests.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/TimedRewardModel.h"
#include "game/models/ExchangeModel.h"
#include "game/net/messages/player/LoginSettingsRequest.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/net/messages/player/ResetTimeRequest.h"
#include "game/net/messages/player/ServerTimeRequest.h"
#include "game/net/messages/battles/TimedEffectStateRequest.h"
#include "game/net/messages/rewards/TimedRewardStateRequest.h"
#include "game/net/messages/player/TutorialProgressRequest.h"
#include "game/models/PlayerWallet.h"
#include "game/models/BaseServerValues.h"

namespace game {
namespace {

// The defaults are also the values after a session reset, because ResetToStart assigns a fresh
// State. A field added here is therefore reset without further work, and a start value other than
// zero, such as the -1 of boardValue, belongs here.
struct State {
  int32_t pendingFlags = 0;
  int32_t capacity1 = 0;
  int32_t capacity2 = 0;
  int32_t capacity3 = 0;
  int32_t level = 0;
  int32_t experience = 0;
  int32_t score = 0;
  int32_t scoreChange = 0;
  PlayerData::Info info;
  bool initialised = false;
  std::string pushToken;
  int32_t counterPoints = 0;
  int32_t cappedPoints = 0;
  int32_t kind22Amount = 0;
  int32_t kind23Amount = 0;
  int32_t entryCurrency = 0;
  int32_t fifthAmount = 0;
  int32_t rankPeriodEnd = 0;
  int32_t timedPassEnd = 0;
  bool topRanks = false;
  int64_t hudCountdownEnd = 0;
  PlayerData::TimedGift timedGift;
  std::array<bool, 6> featureSwitches{};
  int32_t resultBonus = 0;
  int32_t boardValue = -1;
  int32_t lobbyValue = 0;
  int32_t rankTier = 0;
  int32_t rankPoints = 0;
};

// Built on the first call, so it is ready even when static initialisation elsewhere asks for it
// early.
State& state() {
  static State s;
  return s;
}

// The field is a reference into State. The attribute is sent on every call, also when the value is
// the same as before.
void Store(int32_t& field, int32_t value, std::string_view attribute) {
  field = value;
  AnalyticsBridge::SetUserAttribute(attribute, value);
}

}  // namespace

int32_t PlayerData::GetCounterPoints() { return state().counterPoints; }
void PlayerData::SetCounterPoints(int32_t value) { Store(state().counterPoints, value, kCounterPointsAttribute); }
int32_t PlayerData::GetCappedPoints() { return state().cappedPoints; }
void PlayerData::SetCappedPoints(int32_t value) { Store(state().cappedPoints, value, kCappedPointsAttribute); }
int32_t PlayerData::GetKind22Amount() { return state().kind22Amount; }
void PlayerData::SetKind22Amount(int32_t value) { Store(state().kind22Amount, value, kKind22Attribute); }
int32_t PlayerData::GetKind23Amount() { return state().kind23Amount; }
void PlayerData::SetKind23Amount(int32_t value) { Store(state().kind23Amount, value, kKind23Attribute); }
int32_t PlayerData::GetEntryCurrency() { return state().entryCurrency; }
void PlayerData::SetEntryCurrency(int32_t value) { state().entryCurrency = value; }

int32_t PlayerData::GetPendingFlags() { return state().pendingFlags; }
void PlayerData::ClearPendingFlags() { state().pendingFlags = 0; }

namespace {
void ClearBit(int32_t bit) { state().pendingFlags &= ~bit; }
}  // namespace

// Each command has its own bit, so several can be under way at once and finish in any order.
void PlayerData::MarkPending(int32_t bit) { state().pendingFlags |= bit; }
void PlayerData::ClearPending(int32_t bit) { ClearBit(bit); }

// The start-up commands go through the api's door; each sets its bit until
// its reply is applied or the transport drops it.
void PlayerData::RequestData() { ModelRequests::Get().RequestPlayerData(); }

// The four wallet amounts are replaced every time. The remaining values are optional, and one the
// reply leaves out keeps what was stored before.
void PlayerData::OnPlayerData(PlayerDataRequest& reply) {
  PlayerWallet::SetResources(reply.wallet1, reply.wallet2, reply.wallet3, reply.wallet4);
  // The feature lobby's mode keeps the points the lobby gave.
  if (FlowLink::Get().IsLobbyBattleMode()) {
    SetCappedPoints(FeatureLobbyModel::Instance().cappedPoints);
  } else if (reply.cappedPoints) {
    SetCappedPoints(*reply.cappedPoints);
  }
  if (reply.counterPoints) SetCounterPoints(*reply.counterPoints);
  if (reply.kind23Amount) SetKind23Amount(*reply.kind23Amount);
  if (reply.kind22Amount) SetKind22Amount(*reply.kind22Amount);
  // A boost needs both its value and its duration; with one of them missing the running boost is
  // left as it is.
  if (reply.passValue && reply.passSeconds) SetBoost(*reply.passValue, *reply.passSeconds);
  if (reply.passPrice) specialPurchasePrice = *reply.passPrice;
  if (reply.passValueA) specialPurchaseValueA = *reply.passValueA;
  if (reply.passValueB) specialPurchaseValueB = *reply.passValueB;
  if (reply.passSecondsA) specialPurchaseSecondsA = *reply.passSecondsA;
  if (reply.passSecondsB) specialPurchaseSecondsB = *reply.passSecondsB;
  if (reply.reportPercentage) reportPercentage = *reply.reportPercentage;
  // Cleared last, so whoever watches the pending flags finds the new values stored once the bit is
  // gone.
  ClearBit(kPendingPlayerData);
}

// Starts eight commands of this class and, through its own model, the store bonus status. The
// replies are handled separately, so nothing asked for here can be relied on when this returns.
void PlayerData::RequestAll() {
  RequestServerTime();
  RequestPlayerInfo();
  RequestData();
  RequestTimedStates();
  RequestPeriodStart();
  RequestTutorialStep();
  RequestTimedReward();
  RequestRankState();
  StoreBonusModel::Instance().RequestStatus();
}

void PlayerData::RequestServerTime() { ModelRequests::Get().RequestServerTime(); }

void PlayerData::RequestPeriodStart() { ModelRequests::Get().RequestPeriodStart(); }

void PlayerData::RequestPlayerInfo() { ModelRequests::Get().RequestPlayerInfo(); }

void PlayerData::RequestTimedStates() { ModelRequests::Get().RequestTimedStates(); }

void PlayerData::RequestTutorialStep() { ModelRequests::Get().RequestTutorialStep(); }

void PlayerData::RequestTimedReward() { ModelRequests::Get().RequestStartupTimedReward(); }

void PlayerData::RequestRankState() { ModelRequests::Get().RequestStartupRankState(); }

void PlayerData::OnServerTime(ServerTimeRequest& reply) {
  GameClock::SyncServerTime(reply.serverTime);
  ClearBit(kPendingServerTime);
}

void PlayerData::OnPeriodStart(ResetTimeRequest& reply) {
  GameClock::SetMark(reply.resetTime);
  ClearBit(kPendingPeriodStart);
}

void PlayerData::OnPlayerInfo(LoginSettingsRequest& reply) {
  Info& info = state().info;
  // This can call the level listeners at once, before the fields below are stored; a listener that
  // reads the info then still sees the earlier values.
  SetExperience(reply.experience);
  SetScore(reply.playerValue2);
  info.infoText3 = reply.playerValue3;
  info.workerCount = reply.playerValue4;
  info.infoText6 = reply.playerValue6;
  SetCounterPoints(reply.counterPoints);
  SetCappedPoints(reply.cappedPoints);
  info.infoText7 = reply.playerValue7;
  // Switches arrive as numbers, and only 1 counts as on.
  info.infoFlag = reply.playerValue9 == 1;
  info.infoText10 = reply.playerValue10;
  info.infoNumber1 = reply.playerValue11;
  info.infoNumber2 = reply.playerValue12;
  // The main scene stores them again and redraws the counters.
  PlayerWallet::SetCappedPoints(GetCappedPoints());
  // The indexes do not follow the order of the lines: 1 is the lifetime, 2 goes to infoNumber5 and
  // 3 is the limit.
  info.freeFinishActive = reply.blockValues[0];
  // The local time of arrival is kept beside the values, on the clock that counts from the start
  // of the program.
  info.freeFinishReceivedAt = engine::Time::realtimeSinceStartup();
  info.infoNumber5 = reply.blockValues[2];
  info.freeFinishLifetime = reply.blockValues[1];
  info.freeFinishLimit = reply.blockValues[3];
  info.infoNumber7 = reply.blockValues[4];
  info.infoNumber8 = reply.blockValues[5];
  info.infoNumber9 = reply.blockValues[6];

  // The feature settings, which the reply's reader only collected.
  info.idList = reply.markedIds;
  SetOwnedAvatarItems(reply.markedIds);
  info.replyCountA = reply.profileChoice;
  // The sign-in's current avatar; afterwards the avatar choice's reply sets it.
  if (reply.avatar) avatarId = *reply.avatar;
  if (reply.featureSwitches) {
    // Switch numbers run from 1 to 6 and the reply's array from 0, hence the shift by one.
    for (int32_t i = 0; i < 6; ++i) SetFeatureSwitch(i + 1, (*reply.featureSwitches)[static_cast<size_t>(i)]);
  }
  FlowLink& tutorial = FlowLink::Get();
  // The sense is turned round for these two: 0 stores true and any other number false, unlike the
  // switches below, where 1 is on.
  if (reply.tutorialOption1) tutorial.SetTutorialUnitPageSeenA(*reply.tutorialOption1 == 0);
  if (reply.tutorialOption2) tutorial.SetTutorialUnitPageSeenB(*reply.tutorialOption2 == 0);
  if (reply.confirmSwitch) ConfirmationRequestModel::Instance().featureAvailable = *reply.confirmSwitch == 1;
  if (reply.switch7) info.flowSwitch = *reply.switch7 == 1;
  if (reply.switch8) info.replySwitchB = *reply.switch8 == 1;
  if (reply.settingValue2) info.replyNumberA = *reply.settingValue2;
  // The notice flag is only raised here; a reply with another number does not take it back.
  if (reply.exchangeMark && *reply.exchangeMark == 1) ExchangeModel::Instance().NoticeFlag = true;
  if (reply.settingValue1) info.replyNumberB = *reply.settingValue1;
  if (reply.baseServerValue) BaseServerValues::Instance().serverValue = *reply.baseServerValue;
  if (reply.lastChatTime) {
    // The wait runs from the last message the server saw, not from now.
    ChatModel& chat = ChatModel::Instance();
    const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
    // Without loaded constants the default of a freshly built GameConstants serves as the wait.
    const int32_t wait = constants != nullptr ? constants->ChatSendCooldownSeconds : GameConstants().ChatSendCooldownSeconds;
    // With a wait of 10, a last message at 1000 and the server clock at 1004, 6 seconds are left.
    // A message older than the wait gives zero or less. The stamp on the next line tells from when
    // this remainder counts.
    chat.cooldownSeconds = wait + *reply.lastChatTime - GameClock::ServerNowByRealtime();
    chat.cooldownStamp = engine::Time::realtimeSinceStartup();
  }
  if (reply.clanPercent) ClanModel::Instance().playerInfoValue = *reply.clanPercent;
  if (reply.clanTimer) {
    // The running time is converted with saturation, so a value too large for 32 bits stops at the
    // limit.
    ClanModel::Instance().SetRemainingTime(*reply.clanTimer,
                                           engine::SaturateToInt32(engine::Time::realtimeSinceStartup()));
  }
  ClearBit(kPendingPlayerInfo);
}

void PlayerData::OnTimedStates(TimedEffectStateRequest& reply) {
  state().info.timedEndA = reply.effectEndTime;
  state().info.timedMarkA = reply.effectValue;
  ClearBit(kPendingTimedStates);
}

void PlayerData::OnTutorialStep(TutorialProgressRequest& reply) {
  FlowLink::Get().StartTutorial(reply.step);
  ClearBit(kPendingTutorialStep);
}

// Applies a reply without touching the pending bit, so it also suits one that does not answer the
// start-up command; OnTimedReward adds the clearing.
void PlayerData::ApplyTimedReward(const TimedRewardStateRequest& reply) {
  TimedRewardModel& model = TimedRewardModel::Instance();
  // A state number above Claimed is taken as Claimed; lower ones pass unchanged.
  model.state = std::min(static_cast<TimedRewardState>(reply.state), TimedRewardState::Claimed);
  model.endTime = reply.endTime;
  // Called after both fields are set, so that the model decides on the new state and end time.
  model.StartIfEligible();
}

void PlayerData::OnTimedReward(TimedRewardStateRequest& reply) {
  ApplyTimedReward(reply);
  ClearBit(kPendingTimedReward);
}

// Split from OnRankState for the same reason as the timed reward: the pending bit stays as it is.
void PlayerData::ApplyRankState(const RankStatusRequest& reply) {
  // SaturateToInt32 truncates toward zero (12.9 is 12, -3.7 is -3).
  SetRankPeriodEnd(engine::SaturateToInt32(reply.rankPeriodEnd));
  SetTimedPassEnd(engine::SaturateToInt32(reply.timedPassEnd));
  RankModel::Instance().ApplyServerRecord(reply);
}

void PlayerData::OnRankState(RankStatusRequest& reply) {
  ApplyRankState(reply);
  ClearBit(kPendingRankState);
}

int32_t PlayerData::GetCapacity1() { return state().capacity1; }
int32_t PlayerData::GetCapacity2() { return state().capacity2; }
int32_t PlayerData::GetCapacity3() { return state().capacity3; }
void PlayerData::SetCapacity1(int32_t value) { state().capacity1 = value; }
void PlayerData::SetCapacity2(int32_t value) { state().capacity2 = value; }
void PlayerData::SetCapacity3(int32_t value) { state().capacity3 = value; }
// The toggle has no field of its own. It is on while the third capacity is not 0, so SetCapacity3
// switches it as well.
bool PlayerData::GetBattleToggle() { return state().capacity3 != 0; }

int32_t PlayerData::GetScore() { return state().score; }
void PlayerData::SetScore(int32_t value) { Store(state().score, value, kScoreAttribute); }
int32_t PlayerData::GetScoreChange() { return state().scoreChange; }
void PlayerData::SetScoreChange(int32_t value) { state().scoreChange = value; }

void PlayerData::AddScore(int32_t amount) {
  // Summed in 64 bits, so a large amount cannot overflow before the check against zero.
  const int64_t score = int64_t{GetScore()} + amount;
  // The score stops at 0, but the score change below takes the full amount: a score of 30 with -50
  // added becomes 0, while the change falls by 50.
  SetScore(score < 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(score))));
  // Added as unsigned numbers because signed overflow would be undefined behaviour.
  SetScoreChange(static_cast<int32_t>(static_cast<uint32_t>(GetScoreChange()) + static_cast<uint32_t>(amount)));
}
int32_t PlayerData::GetExperience() { return state().experience; }
int32_t PlayerData::GetLevel() { return state().level; }

namespace {
// The listeners live outside State, so ResetToStart leaves them registered.
ListenerList<int32_t>& levelListeners() {
  static ListenerList<int32_t> listeners;
  return listeners;
}
}  // namespace

// The returned handle is what RemoveLevelListener needs; the caller has to keep it for as long as
// the listener may have to go.
int64_t PlayerData::AddLevelListener(LevelListener listener) { return levelListeners().Add(std::move(listener)); }

void PlayerData::RemoveLevelListener(int64_t handle) { levelListeners().Remove(handle); }

// Stores the experience and derives the level from it. Any change of level is reported to
// analytics, but listeners hear only of a rise from level 1 or higher: 0 to 12 after a sign-in is
// silent, 12 to 13 notifies with 13, and 13 to 12 is silent again.
void PlayerData::SetExperience(int32_t value) {
  // Read before the level is overwritten below, since both later checks compare against it.
  const int32_t before = state().level;
  state().experience = value;
  state().level = LevelForExperience(value);
  AnalyticsBridge::SetUserAttribute(kExperienceAttribute, value);
  // An open heads-up display redraws its player panel on a rise (its level
  // listener).
  if (state().level != before) AnalyticsBridge::SetUserAttribute(kLevelAttribute, state().level);
  // A rise, not the first level a sign-in learns.
  if (before >= 1 && state().level > before) {
    levelListeners().Notify(state().level);
  }
}

// Finds the highest level whose threshold the experience reaches. With thresholds 0, 100 and 300
// for levels 1 to 3, 250 gives level 2. The result is at least 1, also when the table is not
// loaded or no row matches.
int32_t PlayerData::LevelForExperience(int32_t experience) {
  int32_t level = 1;
  const auto table = GameDataRegistry::Instance().GetPlayerLevelTable();
  if (!table) return level;
  for (const auto& [id, row] : table->rows()) {
    // The comparison with the best level so far makes the result independent of the order of the
    // rows.
    if (row->experience <= experience && row->level >= level) level = row->level;
  }
  return level;
}

// Gives the total experience at which the next level begins, not the part still missing. Without a
// row for that level, as at the top of the table, it is 0, so a caller must check before dividing
// by it.
int32_t PlayerData::GetNextLevelExperience(int32_t level) {
  const auto row = GameDataRegistry::Instance().GetPlayerLevelRow(level + 1);
  return row ? row->experience : 0;
}

int32_t PlayerData::GetMaxLevel() {
  const auto table = GameDataRegistry::Instance().GetPlayerLevelTable();
  return table ? table->maxLevel() : 0;
}

std::string PlayerData::GetLevelIconName(int32_t level) {
  const auto row = GameDataRegistry::Instance().GetPlayerLevelRow(level);
  return row ? row->iconName : std::string();
}

// The reference leads into State, so writes through it take effect at once, and after ResetToStart
// it shows the default values.
PlayerData::Info& PlayerData::GetInfo() { return state().info; }

void PlayerData::ApplyOfflineDefaults() {
  // With -1 as the level before, SetExperience reports the level it finds but does not take it for
  // a rise, so the listeners stay quiet.
  state().level = -1;
  SetExperience(223145);
  PlayerWallet::ReplaceAmounts({210000, 210000, 210000, 3000});
  state().info.workerCount = 2;
}

// The mark is part of State, so after ResetToStart the next call applies the offline defaults
// again.
void PlayerData::InitOnce() {
  if (state().initialised) return;
  ApplyOfflineDefaults();
  state().initialised = true;
}

const std::string& PlayerData::GetPushToken() { return state().pushToken; }
void PlayerData::SetPushToken(std::string token) { state().pushToken = std::move(token); }

int32_t PlayerData::GetFifthAmount() { return state().fifthAmount; }
// Never lowers the amount: with 7 stored, 5 is ignored and 9 is taken. AddFifthAmount has no such
// limit and can lower it with a negative amount.
void PlayerData::RaiseFifthAmount(int32_t value) {
  if (value > state().fifthAmount) state().fifthAmount = value;
}
void PlayerData::AddFifthAmount(int32_t amount) {
  state().fifthAmount = static_cast<int32_t>(static_cast<uint32_t>(state().fifthAmount) + static_cast<uint32_t>(amount));
}

int32_t PlayerData::GetLobbyValue() { return state().lobbyValue; }
void PlayerData::SetLobbyValue(int32_t value) { state().lobbyValue = value; }
int32_t PlayerData::GetRankTier() { return state().rankTier; }
void PlayerData::SetRankTier(int32_t tier) { state().rankTier = tier; }
int32_t PlayerData::GetRankPoints() { return state().rankPoints; }

// Stores the points, derives the tier from them and runs the step callback when the tier changed,
// whether up or down. SetRankTier by contrast only writes the field, without a report or callback.
void PlayerData::SetRankPoints(int32_t points) {
  Store(state().rankPoints, points, RankModel::kPointsAttribute);
  // Has to be read before the next line replaces the tier, or no change would ever be seen.
  const int32_t before = state().rankTier;
  Store(state().rankTier, RankModel::RankForPoints(points), kRankTierAttribute);
  if (state().rankTier == before) return;
  if (rankTierStep) rankTierStep();
}
int32_t PlayerData::GetRankPeriodEnd() { return state().rankPeriodEnd; }
void PlayerData::SetRankPeriodEnd(int32_t seconds) { state().rankPeriodEnd = seconds; }
int32_t PlayerData::GetTimedPassEnd() { return state().timedPassEnd; }

void PlayerData::ExtendBoostA(int64_t seconds) {
  // Counts on from the later of the old end and now, so time left is kept and time already past is
  // not charged. With now at 1500, 60 more seconds turn an end of 1000 into 1560 and an end of
  // 2000 into 2060.
  BoostEndTime = std::max(BoostEndTime, GameClock::NowSeconds()) + seconds;
}

// Extends the timed pass by the same rule. Its end is held in 32 bits, so the sum is made in 64
// bits and saturated when stored.
void PlayerData::ExtendBoostB(int64_t seconds) {
  const int64_t from = std::max<int64_t>(GetTimedPassEnd(), GameClock::NowSeconds());
  SetTimedPassEnd(engine::SaturateToInt32(static_cast<double>(from + seconds)));
}
void PlayerData::SetTimedPassEnd(int32_t seconds) { state().timedPassEnd = seconds; }
bool PlayerData::GetFeatureSwitch(int32_t number) {
  // A number outside 1 to 6 reads as off, and the setter ignores it; the range test must come
  // before the array access.
  return number >= 1 && number <= 6 && state().featureSwitches[static_cast<size_t>(number - 1)];
}
void PlayerData::SetFeatureSwitch(int32_t number, bool on) {
  if (number >= 1 && number <= 6) state().featureSwitches[static_cast<size_t>(number - 1)] = on;
}

bool PlayerData::TopRanksEnabled() { return state().topRanks; }
void PlayerData::SetTopRanksEnabled(bool on) { state().topRanks = on; }
int64_t PlayerData::GetHudCountdownEnd() { return state().hudCountdownEnd; }
void PlayerData::SetHudCountdownEnd(int64_t unixSeconds) { state().hudCountdownEnd = unixSeconds; }

PlayerData::TimedGift& PlayerData::GetTimedGift() { return state().timedGift; }

int32_t PlayerData::GetResultBonus() { return state().resultBonus; }
void PlayerData::SetResultBonus(int32_t value) { state().resultBonus = value; }
int32_t PlayerData::GetBoardValue() { return state().boardValue; }
void PlayerData::SetBoardValue(int32_t value) { state().boardValue = value; }

// The time passed in must come from the same clock as the stamp, realtimeSinceStartup. A boost of
// 60 seconds stamped at 100 still holds at exactly 160 and ends after it. Only the value is set to
// 0, which is what marks the boost as over.
void PlayerData::ExpireBoost(float realNow) {
  if (boostValue != 0 && realNow - boostStamp > static_cast<float>(boostSeconds)) boostValue = 0;
}

// Replaces both collections: the owned item ids, and the avatars those items give. They are
// emptied first so that items missing from the new list do not linger.
void PlayerData::SetOwnedAvatarItems(const std::vector<int32_t>& items) {
  OwnedAvatarItems.clear();
  ownedAvatars.clear();
  for (const int32_t item : items) AddOwnedAvatarItem(item);
}

void PlayerData::AddOwnedAvatarItem(int32_t item) {
  // The item counts as owned even if the checks below find no avatar for it.
  OwnedAvatarItems.insert(item);
  GameDataRegistry& registry = GameDataRegistry::Instance();
  const std::shared_ptr<const AvatarItemRow> row = registry.GetAvatarItemRow(item);
  // An item whose avatar the avatar table lacks gives no avatar to choose.
  if (row == nullptr || registry.GetAvatarRow(row->avatarId) == nullptr) return;
  // Two items can lead to the same avatar; it is listed once, at the place of the first.
  if (std::find(ownedAvatars.begin(), ownedAvatars.end(), row->avatarId) != ownedAvatars.end()) return;
  ownedAvatars.push_back(row->avatarId);
}

// A new boost replaces the running one and its time starts now; remaining seconds are not added.
void PlayerData::SetBoost(int32_t value, int32_t seconds) {
  boostValue = value;
  boostStamp = engine::Time::realtimeSinceStartup();
  boostSeconds = seconds;
}

// The fraction is cut off towards zero: 60 seconds stamped at 100 leave 29 at 130.5. After the end
// the result turns negative, -5 at 165, so a caller that shows it has to deal with that.
int32_t PlayerData::BoostSecondsLeft(float realNow) {
  return static_cast<int32_t>(static_cast<float>(boostSeconds) - (realNow - boostStamp));
}

// The static members are not part of State, so each one that belongs to the session needs its own
// line here. The values are assigned directly and not through the setters, so this function itself
// reports nothing to analytics and calls no level listener.
void PlayerData::ResetToStart() {
  state() = State{};
  boostValue = 0;
  boostStamp = 0.0f;
  boostSeconds = 0;
  BattleValueA = 0;
  BattleValueB = 0;
  AttackConfirmTime = 0;
  PlayerWallet::ResetWallet();
  OneTimeRewardClaimed = false;
  BoostEndTime = 0;
  effectOfferLockUntil = 0;
  rankedEffectOfferLockUntil = 0;
  specialPurchasePrice = 0;
  specialPurchaseValueA = 0;
  specialPurchaseValueB = 0;
  specialPurchaseSecondsA = 0;
  specialPurchaseSecondsB = 0;
  reportPercentage = 0;
  announcementText.clear();
  announcementShown = false;
  tickerOn = false;
  announcementOn = false;
  giftIndex = 0;
  lastClaimedGift = 0;
  lastClaimedGiftAt = 0;
  statusEndTime = 0;
  avatarId = 0;
  ownedAvatars.clear();
  OwnedAvatarItems.clear();
}

// Enters the client session.
namespace {
// Constructed during static initialisation, which hands ResetToStart to the session without a call
// from other code.
const ClientSession::Part kPlayerDataSessionPart(SessionPart::PlayerData, &PlayerData::ResetToStart);
// A part of its own, because ResetToStart does not clear the message mark; the same function is
// given for both callbacks.
const ClientSession::Part kMessageShownSessionPart(SessionPart::MessageShown, &PlayerData::ClearMessageShown, &PlayerData::ClearMessageShown);
}  // namespace

}  // namespace game
