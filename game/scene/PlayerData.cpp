/*
 * Keeps the player's wallet and counters in two function-local statics that the static methods
 * read and write. RequestData marks the data as pending and sends the request; OnPlayerData parses
 * the whole reply before storing any of it and then clears the mark, as the failure step does for
 * a dropped request. The four counters with an analytics attribute are written through Store,
 * which keeps the two in step.
 */
#include "game/scene/PlayerData.h"

#include <array>
#include <optional>
#include <string>

#include "engine/log/Debug.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/core/AnalyticsBridge.h"
#include "game/net/messages/PlayerDataRequest.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

// Everything except the wallet, gathered in one struct so that assigning a fresh one resets it
// all; a new field needs only a default value here to be covered.
struct State {
  int32_t pendingFlags = 0;
  CallbackSlot dataRequest;
  int32_t counterPoints = 0;
  int32_t cappedPoints = 0;
  int32_t kind22Amount = 0;
  int32_t kind23Amount = 0;
  int32_t fifthAmount = 0;
  int32_t rankPeriodEnd = 0;
  int32_t timedPassEnd = 0;
  bool topRanks = false;
  int64_t hudCountdownEnd = 0;
  PlayerData::TimedGift timedGift;
  std::array<bool, 6> featureSwitches{};
  int32_t resultBonus = 0;
};

State& state() {
  static State s;
  return s;
}

// The user id read here counts only when the object is first built, which is why GetWallet stamps
// the current one again.
ResourceBundle& wallet() {
  static ResourceBundle w(AccountSession::Instance().GetUserId());
  return w;
}

// Writes the field and reports the same value to analytics. A direct write to one of these fields
// would leave the attribute behind.
void Store(int32_t& field, int32_t value, std::string_view attribute) {
  field = value;
  AnalyticsBridge::SetUserAttribute(attribute, value);
}

}  // namespace

ResourceBundle& PlayerData::GetWallet() {
  ResourceBundle& w = wallet();
  w.SetOwnerId(AccountSession::Instance().GetUserId());
  return w;
}

int32_t PlayerData::GetCounterPoints() { return state().counterPoints; }
void PlayerData::SetCounterPoints(int32_t value) { Store(state().counterPoints, value, kCounterPointsAttribute); }
int32_t PlayerData::GetCappedPoints() { return state().cappedPoints; }
void PlayerData::SetCappedPoints(int32_t value) { Store(state().cappedPoints, value, kCappedPointsAttribute); }
int32_t PlayerData::GetKind22Amount() { return state().kind22Amount; }
void PlayerData::SetKind22Amount(int32_t value) { Store(state().kind22Amount, value, kKind22Attribute); }
int32_t PlayerData::GetKind23Amount() { return state().kind23Amount; }
void PlayerData::SetKind23Amount(int32_t value) { Store(state().kind23Amount, value, kKind23Attribute); }

int32_t PlayerData::GetPendingFlags() { return state().pendingFlags; }
void PlayerData::ClearPendingFlags() { state().pendingFlags = 0; }

void PlayerData::RequestData() {
  auto message = ServerApi::Send<PlayerDataRequest>(state().dataRequest, &OnPlayerData, {.urgent = true}, [](auto&) {});
  // A dropped request must not leave the data marked as on its way.
  ServerApi::AddFailureStep(*message, [](ServerRequest&) { state().pendingFlags &= ~kPendingPlayerData; });
  // Adds only this request's bit, so the marks of other requests in flight stay.
  state().pendingFlags |= kPendingPlayerData;
}

void PlayerData::OnPlayerData(PlayerDataRequest& reply) {
  // The position in this list is the index used for the values below and, plus one, the number in
  // the warning. Kind 23 comes before kind 22, so reordering means changing both places.
  const std::optional<std::string>* texts[] = {&reply.wallet1,       &reply.wallet2,      &reply.wallet3,
                                               &reply.wallet4,       &reply.counterPoints, &reply.kind23Amount,
                                               &reply.kind22Amount,  &reply.cappedPoints};
  // Parsed values wait here until all texts are read. If the first is "50" and the second "x", the
  // first amount must not change either.
  std::optional<int32_t> values[std::size(texts)];
  for (size_t i = 0; i < std::size(texts); ++i) {
    // An absent text leaves its value empty and the stored amount as it is, unlike a text of "0",
    // which sets 0.
    if (!*texts[i]) continue;
    int32_t value = 0;
    if (!engine::TryParseInt32(**texts[i], value)) {
      engine::Debug::LogWarning("PlayerData: value " + std::to_string(i + 1) +
                                " of the player-data reply is not a number; nothing is applied");
      return;
    }
    values[i] = value;
  }
  ResourceBundle& w = GetWallet();
  if (values[0]) w.SetResource1(*values[0]);
  if (values[1]) w.SetResource2(*values[1]);
  if (values[2]) w.SetResource3(*values[2]);
  if (values[3]) w.SetPremium(*values[3]);
  // The setters are used instead of the fields so that analytics receives the new values too.
  if (values[7]) SetCappedPoints(*values[7]);
  if (values[4]) SetCounterPoints(*values[4]);
  if (values[5]) SetKind23Amount(*values[5]);
  if (values[6]) SetKind22Amount(*values[6]);
  // Clears one bit and keeps the rest: flags of 12 become 4.
  state().pendingFlags &= ~kPendingPlayerData;
}

int32_t PlayerData::GetFifthAmount() { return state().fifthAmount; }
void PlayerData::RaiseFifthAmount(int32_t value) {
  // At 5, a value of 3 leaves 5 and a value of 8 gives 8. The amount starts at 0, so a negative
  // value has no effect on a fresh state.
  if (value > state().fifthAmount) state().fifthAmount = value;
}
void PlayerData::AddFifthAmount(int32_t amount) {
  // Added as unsigned because signed overflow is undefined; past the maximum the sum wraps, so
  // 2147483647 + 1 gives -2147483648.
  state().fifthAmount = static_cast<int32_t>(static_cast<uint32_t>(state().fifthAmount) + static_cast<uint32_t>(amount));
}

int32_t PlayerData::GetRankPeriodEnd() { return state().rankPeriodEnd; }
void PlayerData::SetRankPeriodEnd(int32_t seconds) { state().rankPeriodEnd = seconds; }
int32_t PlayerData::GetTimedPassEnd() { return state().timedPassEnd; }
void PlayerData::SetTimedPassEnd(int32_t seconds) { state().timedPassEnd = seconds; }
bool PlayerData::GetFeatureSwitch(int32_t number) {
  // The range is tested before the array is touched: 1 to 6 map to places 0 to 5, while 0 or 7
  // gives false without an access.
  return number >= 1 && number <= 6 && state().featureSwitches[static_cast<size_t>(number - 1)];
}
void PlayerData::SetFeatureSwitch(int32_t number, bool on) {
  if (number >= 1 && number <= 6) state().featureSwitches[static_cast<size_t>(number - 1)] = on;
}

bool PlayerData::TopRanksEnabled() { return state().topRanks; }
void PlayerData::SetTopRanksEnabled(bool on) { state().topRanks = on; }
int64_t PlayerData::GetHudCountdownEnd() { return state().hudCountdownEnd; }
void PlayerData::SetHudCountdownEnd(int64_t unixSeconds) { state().hudCountdownEnd = unixSeconds; }

// A reference into the state, so callers change the gift in place. It stays valid after a reset
// and then shows the defaults.
PlayerData::TimedGift& PlayerData::GetTimedGift() { return state().timedGift; }

int32_t PlayerData::GetResultBonus() { return state().resultBonus; }
void PlayerData::SetResultBonus(int32_t value) { state().resultBonus = value; }

void PlayerData::ResetForTesting() {
  // Bypasses Store, so a reset reports nothing to analytics.
  state() = State{};
  // The same wallet object stays; only its amounts go back to 0.
  ResourceBundle& w = wallet();
  // Taken from wallet() above because GetWallet would stamp the user id; the owner stays empty
  // until the next GetWallet.
  w.SetOwnerId(std::string());
  w.SetAll(0, 0, 0, 0);
}

}  // namespace game
