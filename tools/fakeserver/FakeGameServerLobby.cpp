// The feature lobby's commands (family 41) for a demo player
// (FakeGameServer.h): stages, candidates and line-ups kept for the run.

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/text/NumberText.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/CommandRow.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {

namespace {

namespace K = ProtocolKeys;
using Lobby = FakeGameServer::Lobby;
using StageMode = FakeGameServer::StageMode;

// The reward a claimed stage pays, in premium.
constexpr int32_t kStageRewardPremium = 5;
constexpr int32_t kRewardKind = 1;

// The key is copied into a string the object owns. A second Put under the same key replaces the
// first value.
void Put(JsonObject& object, std::string_view key, JsonData value) {
  object.insert_or_assign(std::string(key), std::move(value));
}

// A troop or commander as a candidate (with its unavailable flag) or as a
// line-up member.
JsonData Troop(const Lobby::Member& m, bool candidate) {
  JsonObject o;
  Put(o, K::kUnitId, m.id);
  Put(o, K::kLobbyValue1, m.level);
  Put(o, K::kLobbyValue2, m.count);
  Put(o, K::kLobbyValue3, m.key);
  if (candidate) Put(o, K::kLobbyPickExtra, m.unavailable);
  return JsonData(std::move(o));
}
// A commander has no count, so its key moves up to kLobbyValue2, where a troop has its count; a
// troop's key is in kLobbyValue3.
JsonData Commander(const Lobby::Member& m, bool candidate) {
  JsonObject o;
  Put(o, K::kCommanderId, m.id);
  Put(o, K::kLobbyValue1, m.level);
  Put(o, K::kLobbyValue2, m.key);
  if (candidate) Put(o, K::kLobbyPickExtra, m.unavailable);
  return JsonData(std::move(o));
}
// These four fix the candidate flag so that each fits the one-argument function pointer ListOf
// takes.
JsonData TroopPick(const Lobby::Member& m) { return Troop(m, true); }
JsonData TroopEntry(const Lobby::Member& m) { return Troop(m, false); }
JsonData CommanderPick(const Lobby::Member& m) { return Commander(m, true); }
JsonData CommanderEntry(const Lobby::Member& m) { return Commander(m, false); }

JsonData ListOf(const std::vector<Lobby::Member>& members, JsonData (*write)(const Lobby::Member&)) {
  JsonList list;
  for (const Lobby::Member& m : members) list.push_back(write(m));
  return JsonData(std::move(list));
}

// A text parameter of the request; empty when it is missing or no text.
std::string TextParam(const JsonObject& params, std::string_view key) {
  const JsonData* value = params.find(key);
  const std::string* text = value != nullptr ? value->If<std::string>() : nullptr;
  return text != nullptr ? *text : std::string();
}

// Line-up keys and the claimed stage number arrive as text. A missing parameter becomes empty
// text, and text that does not parse gives no value, which each caller handles in its own way.
std::optional<int32_t> KeyParam(const JsonObject& params, std::string_view key) {
  int32_t value = 0;
  if (!engine::TryParseInt32(TextParam(params, key), value)) return std::nullopt;
  return value;
}

// A whole number parameter (the battle report sends JSON numbers).
std::optional<int32_t> NumberParam(const JsonObject& params, std::string_view key) {
  const JsonData* value = params.find(key);
  const int64_t* number = value != nullptr ? value->If<int64_t>() : nullptr;
  // The range is tested in 64 bits before the cast: 2147483647 is taken, 2147483648 gives no
  // value.
  if (number == nullptr || *number < std::numeric_limits<int32_t>::min() ||
      *number > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*number);
}

// The pointer leads into the vector itself, so callers can change the member in place, but it must
// not be kept past an insertion or erasure. The first match wins, so keys are expected to be
// unique within a list.
Lobby::Member* FindKey(std::vector<Lobby::Member>& members, int32_t key) {
  const auto it = std::find_if(members.begin(), members.end(), [key](const Lobby::Member& m) { return m.key == key; });
  return it != members.end() ? &*it : nullptr;
}

// ---- reading the demo lobby ----

bool ReadLobbyInt(const JsonObject& object, std::string_view key, int32_t& out, std::string& error) {
  const JsonData* value = object.find(key);
  // A missing key is no error: out keeps the default the state was built with.
  if (value == nullptr) return true;
  const int64_t* number = value->If<int64_t>();
  if (number == nullptr || *number < std::numeric_limits<int32_t>::min() ||
      *number > std::numeric_limits<int32_t>::max()) {
    error = "\"lobby\" needs \"" + std::string(key) + "\" as a whole number";
    return false;
  }
  out = static_cast<int32_t>(*number);
  return true;
}

// Rows of whole numbers, each of `width` numbers at most.
bool ReadRows(const JsonObject& object, std::string_view key, size_t width, std::vector<std::vector<int32_t>>& rows,
              std::string& error) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return true;
  const JsonList* list = value->If<JsonList>();
  // Every malformed shape ends here with the same message. Rows read before the bad one stay in
  // rows, so a caller must drop them when false comes back.
  const auto fail = [&] {
    error = "\"lobby\" needs \"" + std::string(key) + "\" as a list of rows of up to " + std::to_string(width) +
            " whole numbers";
    return false;
  };
  if (list == nullptr) return fail();
  for (const JsonData& row : *list) {
    const JsonList* numbers = row.If<JsonList>();
    if (numbers == nullptr || numbers->size() > width) return fail();
    std::vector<int32_t> read;
    for (const JsonData& n : *numbers) {
      const int64_t* number = n.If<int64_t>();
      if (number == nullptr || *number < std::numeric_limits<int32_t>::min() ||
          *number > std::numeric_limits<int32_t>::max()) {
        return fail();
      }
      read.push_back(static_cast<int32_t>(*number));
    }
    // Short rows are filled up with zeros, so callers can index up to width unchecked: [7, 3] with
    // a width of 4 becomes 7, 3, 0, 0.
    read.resize(width, 0);
    rows.push_back(std::move(read));
  }
  return true;
}

bool ReadMembers(const JsonObject& object, std::string_view key, std::vector<Lobby::Member>& out,
                 std::string& error) {
  std::vector<std::vector<int32_t>> rows;
  if (!ReadRows(object, key, 4, rows, error)) return false;
  // The four numbers fill the member's fields in the order declared, and the last field starts at
  // 0, so each member read begins as available. A row cannot set it: five numbers exceed the width
  // of 4.
  for (const auto& r : rows) out.push_back({r[0], r[1], r[2], r[3], 0});
  return true;
}

}  // namespace

// The wallet function may be empty; the handlers test it before each call.
FakeGameServer::Lobby::Lobby(State state, StageMode::WalletChange change)
    : state_(std::move(state)), change_(std::move(change)) {}

// Hands out a copy made under the lock, so a request served later does not change what the caller
// holds.
FakeGameServer::Lobby::State FakeGameServer::Lobby::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// Replaces everything at once, the line-ups, the used counters and nextKey included.
void FakeGameServer::Lobby::SetState(State state) {
  std::lock_guard lock(mutex_);
  state_ = std::move(state);
}

std::optional<FakeGameServer::Lobby::State> FakeGameServer::Lobby::Read(const JsonData& data, std::string& error) {
  const JsonObject* object = data.If<JsonObject>();
  if (object == nullptr) {
    error = "\"lobby\" is not an object";
    return std::nullopt;
  }
  State s;
  std::vector<std::vector<int32_t>> stages;
  // The chain stops at the first entry that fails, so error names that one, and the half-filled
  // state is dropped.
  const bool read =
      ReadRows(*object, "stages", 2, stages, error) && ReadMembers(*object, "troops", s.troopCandidates, error) &&
      ReadMembers(*object, "commanders", s.commanderCandidates, error) &&
      ReadLobbyInt(*object, "troops_required", s.troopsRequired, error) &&
      ReadLobbyInt(*object, "commanders_required", s.commandersRequired, error) &&
      ReadLobbyInt(*object, "refresh_price", s.refreshPrice, error) &&
      ReadLobbyInt(*object, "refreshes_allowed", s.refreshesAllowed, error) &&
      ReadLobbyInt(*object, "wait_seconds", s.waitSeconds, error) &&
      ReadLobbyInt(*object, "entry_stage", s.entryStage, error) &&
      ReadLobbyInt(*object, "entry_price", s.entryPrice, error) &&
      ReadLobbyInt(*object, "entries_allowed", s.entriesAllowed, error);
  if (!read) return std::nullopt;
  // A row with only its first number leaves the stage's state at 0, which is open.
  for (const auto& r : stages) s.stages.push_back({r[0], r[1]});
  for (const auto* members : {&s.troopCandidates, &s.commanderCandidates}) {
    // Puts nextKey above every key in the data, so keys given out by Refresh cannot meet these:
    // with 4 and 9 present it becomes at least 10.
    for (const Member& m : *members) s.nextKey = std::max(s.nextKey, m.key + 1);
  }
  return s;
}

JsonData FakeGameServer::Lobby::Reply(int32_t command, const JsonData& params) {
  static const JsonObject kNoParams;
  const JsonObject* object = params.If<JsonObject>();
  // Held until the reply is built, because Answer gives the handlers a direct reference to state_
  // and they change it without locking themselves.
  std::lock_guard lock(mutex_);
  std::optional<JsonData> reply = Answer(command, object != nullptr ? *object : kNoParams);
  // A handler refuses by returning no value. A move the lobby's rules turn down, such as joining a
  // full line-up, is still an answer with code 0 and says so in its fields.
  return reply ? Element(0, std::move(*reply)) : Element(StageMode::kRefused);
}

namespace {

// The whole lobby as the state reply (410002) lays it out.
JsonObject FullState(const Lobby::State& s) {
  JsonObject o;
  // The line-up state, the seconds until the lobby opens (-1: open), the
  // waiting time, the paid entry, the troop size, points, the player's lobby
  // value and the commander size, in the head's order.
  const int32_t head[11] = {s.confirmed ? 1 : 0, -1, s.waitSeconds, s.entryStage, s.entryPrice, s.entriesAllowed,
                            s.entriesUsed, s.troopsRequired, 0, 0, s.commandersRequired};
  // Values and keys are paired by index alone, so a value added to or moved in head must match the
  // order of kLobbyHead.
  for (size_t i = 0; i < 11; ++i) Put(o, K::kLobbyHead[i], head[i]);
  // One price serves both kinds of candidates, so it is sent twice.
  Put(o, K::kLobbyModeValue1, s.refreshPrice);
  Put(o, K::kLobbyModeValue2, s.refreshPrice);
  Put(o, K::kStatus, 1);
  Put(o, K::kLobbyUnitPicks, ListOf(s.troopCandidates, &TroopPick));
  Put(o, K::kLobbyCommanderPicks, ListOf(s.commanderCandidates, &CommanderPick));
  Put(o, K::kLobbyUnitEntries, ListOf(s.troopLineup, &TroopEntry));
  Put(o, K::kLobbyCommanderEntries, ListOf(s.commanderLineup, &CommanderEntry));
  JsonList stages;
  for (size_t i = 0; i < s.stages.size(); ++i) {
    JsonObject stage;
    // Stages are numbered from 1 by their place in the list, and BattleReport and ClaimStage take
    // them with the same offset.
    Put(stage, K::kLobbyExtra1, static_cast<int32_t>(i + 1));
    Put(stage, K::kId, s.stages[i].row);
    // The state is 0 while the stage is open, 1 once its reward is ready and -1 after the claim.
    Put(stage, K::kLobbyExtra3, s.stages[i].state);
    stages.push_back(JsonData(std::move(stage)));
  }
  Put(o, K::kLobbyExtras, JsonData(std::move(stages)));
  // The allowance is shared by both kinds and sent twice; the used counts follow, commanders
  // before troops.
  const int32_t tail[4] = {s.refreshesAllowed, s.refreshesAllowed, s.commanderRefreshes, s.troopRefreshes};
  for (size_t i = 0; i < 4; ++i) Put(o, K::kLobbyTail[i], tail[i]);
  return o;
}

// One command's call: the lobby's state, the request's parameters and the
// wallet's change function (none: the wallet is left alone).
struct LobbyTurn {
  // The references are valid for one call of Answer, which keeps the lock's protection over the
  // state; a handler must not store them.
  Lobby::State& s;
  const JsonObject& params;
  const StageMode::WalletChange& change;
  void Spend(int32_t premium) const {
    if (change) change({0, 0, 0, -static_cast<int64_t>(premium)});
  }
};
using LobbyAnswer = std::optional<JsonData> (*)(LobbyTurn&);

// The schedule: the lobby open on its first open stage.
std::optional<JsonData> Schedule(LobbyTurn& t) {
  const auto open =
      std::find_if(t.s.stages.begin(), t.s.stages.end(), [](const Lobby::Stage& st) { return st.state == 0; });
  JsonObject o;
  // With no open stage the search stops at the end and the number is one past the last: three
  // stages, none open, give 4, and an empty list gives 1.
  Put(o, K::kLobbyFirst, static_cast<int32_t>(open - t.s.stages.begin()) + 1);
  return JsonData(std::move(o));
}

std::optional<JsonData> WholeState(LobbyTurn& t) { return JsonData(FullState(t.s)); }

// The line-ups start over, in the layout of 410011.
std::optional<JsonData> StartOver(LobbyTurn& t) {
  Lobby::State& s = t.s;
  // Must run before the line-ups are cleared, since their keys tell which candidates to free. A
  // candidate that is unavailable without being in the line-up keeps its flag.
  for (Lobby::Member& candidate : s.troopCandidates) {
    if (FindKey(s.troopLineup, candidate.key) != nullptr) candidate.unavailable = 0;
  }
  for (Lobby::Member& candidate : s.commanderCandidates) {
    if (FindKey(s.commanderLineup, candidate.key) != nullptr) candidate.unavailable = 0;
  }
  s.troopLineup.clear();
  s.commanderLineup.clear();
  // Confirming is possible again from here. The refreshes and entries used and the stages keep
  // their values, so starting over gives none of them back.
  s.confirmed = false;
  JsonObject o;
  const std::pair<std::string_view, int32_t> values[] = {
      {K::kLobbyOpen, 0},
      {K::kLobbyState1, -1},
      {K::kLobbyState2, s.entryStage},
      {K::kLobbyState3, s.entryPrice},
      {K::kLobbyState4, s.entriesAllowed},
      {K::kLobbyState5, s.entriesUsed},
      {K::kLobbyState6, s.troopsRequired},
      {K::kLobbyState7, s.commandersRequired},
      {K::kLobbyState8, s.refreshesAllowed},
      {K::kLobbyState9, s.refreshesAllowed},
      {K::kLobbyState10, s.commanderRefreshes},
      {K::kLobbyState11, s.troopRefreshes},
      {K::kLobbyTroopCounter, s.refreshPrice},
      {K::kLobbyCommanderCounter, s.refreshPrice},
  };
  for (const auto& [key, value] : values) Put(o, key, value);
  // Built after the clearing, so the lists copied from it show empty line-ups and freed
  // candidates.
  JsonObject full = FullState(s);
  for (std::string_view key : {K::kLobbyUnitPicks, K::kLobbyCommanderPicks, K::kLobbyUnitEntries,
                               K::kLobbyCommanderEntries, K::kLobbyExtras}) {
    // The lookup is dereferenced unchecked, which holds because FullState puts all five keys, even
    // for empty lists. A key added to this loop has to be put there too.
    Put(o, key, *full.find(key));
  }
  return JsonData(std::move(o));
}

// A fresh set of candidates of the kind, paid.
std::optional<JsonData> Refresh(LobbyTurn& t) {
  Lobby::State& s = t.s;
  // The kind is told by kYesText here, while SideOf compares the same parameter with
  // kLobbyUnitKind. Any other text, or none, means commanders.
  const bool troops = TextParam(t.params, K::kKind) == K::kYesText;
  // A reference, so that counting up below reaches the state's own counter for this kind.
  int32_t& used = troops ? s.troopRefreshes : s.commanderRefreshes;
  std::vector<Lobby::Member>& candidates = troops ? s.troopCandidates : s.commanderCandidates;
  JsonObject o;
  Put(o, K::kLobbyKindCounter, s.refreshPrice);
  // With the allowance used up, the reply reports a premium of 0 and no offers, and neither wallet
  // nor candidates change.
  if (used >= s.refreshesAllowed) {
    Put(o, K::kPremium, 0);
    return JsonData(std::move(o));
  }
  ++used;
  t.Spend(s.refreshPrice);
  // The same troops under new keys, the first moved to the end.
  if (!candidates.empty()) std::rotate(candidates.begin(), candidates.begin() + 1, candidates.end());
  // Keys 1, 2, 3 with nextKey at 4 are rotated to 2, 3, 1 and renumbered 4, 5, 6, leaving nextKey
  // at 7. Members already in a line-up keep their old keys, which then match no candidate.
  for (Lobby::Member& m : candidates) {
    m.key = s.nextKey++;
    m.unavailable = 0;
  }
  Put(o, K::kPremium, s.refreshPrice);
  Put(o, K::kLobbyOffers, ListOf(candidates, troops ? &TroopPick : &CommanderPick));
  return JsonData(std::move(o));
}

// The candidates and the line-up of the kind a request names.
struct LineupSide {
  bool troops;
  std::vector<Lobby::Member>& candidates;
  std::vector<Lobby::Member>& lineup;
  int32_t required;
};
LineupSide SideOf(LobbyTurn& t) {
  const bool troops = TextParam(t.params, K::kKind) == K::kLobbyUnitKind;
  Lobby::State& s = t.s;
  // Both branches of each choice are vectors of the state, so the references bind to them without
  // a copy and changes through the side reach the lobby.
  return {troops, troops ? s.troopCandidates : s.commanderCandidates, troops ? s.troopLineup : s.commanderLineup,
          troops ? s.troopsRequired : s.commandersRequired};
}

// Both lists are sent as they stand after the attempt, also when done is false, so a turned-down
// request still gets the current picture.
JsonData LineupReply(const LineupSide& side, bool done) {
  JsonObject o;
  Put(o, K::kLobbyNumber, done ? 1 : 0);
  Put(o, K::kLobbyEntries, ListOf(side.lineup, side.troops ? &TroopEntry : &CommanderEntry));
  Put(o, K::kLobbyPicks, ListOf(side.candidates, side.troops ? &TroopPick : &CommanderPick));
  return JsonData(std::move(o));
}

// A candidate joins the line-up of its kind.
std::optional<JsonData> JoinLineup(LobbyTurn& t) {
  const LineupSide side = SideOf(t);
  const std::optional<int32_t> key = KeyParam(t.params, K::kLobbySelectText);
  // A key that does not parse refuses the whole command; one that parses but matches no candidate
  // gets a normal reply with done at 0.
  if (!key) return std::nullopt;
  bool done = false;
  Lobby::Member* candidate = FindKey(side.candidates, *key);
  // Joining needs a free candidate, an unconfirmed line-up and room in it. The size is compared as
  // a signed number, so with 5 required a sixth is turned down, and a negative requirement lets
  // nobody in.
  if (candidate != nullptr && candidate->unavailable == 0 && !t.s.confirmed &&
      static_cast<int64_t>(side.lineup.size()) < side.required) {
    candidate->unavailable = 1;
    side.lineup.push_back(*candidate);
    // The copy was made after the candidate was marked as taken, so the mark is cleared on the
    // member.
    side.lineup.back().unavailable = 0;
    done = true;
  }
  return LineupReply(side, done);
}

// A member leaves it.
std::optional<JsonData> LeaveLineup(LobbyTurn& t) {
  const LineupSide side = SideOf(t);
  const std::optional<int32_t> key = KeyParam(t.params, K::kLobbyEntryId);
  if (!key) return std::nullopt;
  bool done = false;
  // Once confirmed, the line-up stays as it is and the reply carries done at 0.
  if (!t.s.confirmed) {
    const auto it =
        std::find_if(side.lineup.begin(), side.lineup.end(), [&](const Lobby::Member& m) { return m.key == *key; });
    if (it != side.lineup.end()) {
      side.lineup.erase(it);
      // After a refresh the candidate has a new key and is not found; the member then leaves
      // without freeing one.
      if (Lobby::Member* candidate = FindKey(side.candidates, *key)) candidate->unavailable = 0;
      done = true;
    }
  }
  return LineupReply(side, done);
}

// The line-ups are final once both are full.
std::optional<JsonData> Confirm(LobbyTurn& t) {
  Lobby::State& s = t.s;
  // The sizes must match exactly, and a requirement of 0 is met by an empty line-up. A failed
  // attempt does not undo an earlier confirmation.
  const bool full = static_cast<int64_t>(s.troopLineup.size()) == s.troopsRequired &&
                    static_cast<int64_t>(s.commanderLineup.size()) == s.commandersRequired;
  if (full) s.confirmed = true;
  JsonObject o;
  Put(o, K::kLobbyResult, full ? 1 : 0);
  return JsonData(std::move(o));
}

// A battle's report: phase 1 starts it, 2 runs, 3 ends it.
std::optional<JsonData> BattleReport(LobbyTurn& t) {
  Lobby::State& s = t.s;
  const std::optional<int32_t> phase = NumberParam(t.params, K::kStatus);
  const std::optional<int32_t> outcome = NumberParam(t.params, K::kOutcome);
  const std::optional<int32_t> stage = NumberParam(t.params, K::kLobbyStageNumber);
  // A report lacking one of the three numbers is refused whole. The stage bounds guard the index
  // below: with five stages, 5 reads index 4 and 6 is refused.
  if (!phase || *phase < 1 || *phase > 3 || !outcome || !stage || *stage < 1 ||
      static_cast<size_t>(*stage) > s.stages.size()) {
    return std::nullopt;
  }
  // A won battle readies its open stage's reward; the battle itself pays
  // nothing, and a lost one leaves the stage open.
  Lobby::Stage& played = s.stages[static_cast<size_t>(*stage) - 1];
  // Testing for state 0 keeps a claimed stage at -1 when it is won again, so its reward cannot be
  // readied a second time.
  if (*phase == 3 && *outcome == 1 && played.state == 0) played.state = 1;
  JsonObject o;
  Put(o, K::kStatus, std::to_string(*phase));
  if (t.change) {
    // An all-zero change, used to read the balances. Without a wallet function the reply holds the
    // phase alone.
    const StageMode::Wallet wallet = t.change({0, 0, 0, 0});
    const std::string_view keys[] = {K::kWallet1, K::kWallet2, K::kWallet3, K::kPremium};
    for (size_t i = 0; i < wallet.size(); ++i) Put(o, keys[i], std::to_string(wallet[i]));
  }
  return JsonData(std::move(o));
}

// A ready stage reward, claimed.
std::optional<JsonData> ClaimStage(LobbyTurn& t) {
  Lobby::State& s = t.s;
  const std::optional<int32_t> stage = KeyParam(t.params, K::kLobbyExtra1);
  // Stays empty when the number is missing, out of range or names a stage whose reward is not
  // ready; the client gets an empty list, not a refusal.
  JsonList rewards;
  if (stage && *stage >= 1 && static_cast<size_t>(*stage) <= s.stages.size() &&
      s.stages[static_cast<size_t>(*stage) - 1].state == 1) {
    // Set to -1 before the payment, so a repeated claim finds no ready reward and pays nothing.
    s.stages[static_cast<size_t>(*stage) - 1].state = -1;
    if (t.change) t.change({0, 0, 0, kStageRewardPremium});
    JsonObject reward;
    // The reward names the premium by its protocol key and gives the amount as text, "5", while
    // the kind is a number. It is listed even when there is no wallet to pay into.
    Put(reward, K::kId, std::string(K::kPremium));
    Put(reward, K::kDetailText, std::to_string(kStageRewardPremium));
    Put(reward, K::kKind, kRewardKind);
    rewards.push_back(JsonData(std::move(reward)));
  }
  return JsonData(std::move(rewards));
}

// The lobby may be entered.
std::optional<JsonData> MayEnter(LobbyTurn&) {
  JsonObject o;
  // The answer is the same whatever the lobby's state.
  Put(o, K::kLobbyResult, 1);
  return JsonData(std::move(o));
}

// A paid entry into the entry stage.
std::optional<JsonData> PaidEntry(LobbyTurn& t) {
  Lobby::State& s = t.s;
  // With 2 entries allowed, the third request neither counts nor costs anything, yet its reply has
  // the same form as a paid one.
  if (s.entriesUsed < s.entriesAllowed) {
    ++s.entriesUsed;
    t.Spend(s.entryPrice);
  }
  JsonObject o;
  Put(o, K::kLobbyPoints, 0);
  Put(o, K::kLobbyUnitEntries, ListOf(s.troopLineup, &TroopEntry));
  Put(o, K::kLobbyCommanderEntries, ListOf(s.commanderLineup, &CommanderEntry));
  return JsonData(std::move(o));
}

// Handlers are found by number, not by place in the table. A new command needs a row here and its
// number in Lobby::kCommands; the assertion below compares the two while compiling.
constexpr CommandRow<LobbyAnswer> kLobbyCommands[] = {
    {410001, &Schedule},
    {410002, &WholeState},
    {410003, &Refresh},
    {410004, &JoinLineup},
    {410005, &LeaveLineup},
    {410006, &Confirm},
    {410007, &BattleReport},
    {410008, &ClaimStage},
    {410011, &StartOver},
    {410012, &MayEnter},
    {410013, &PaidEntry},
};

static_assert(ListsCommands(kLobbyCommands, Lobby::kCommands), "the table answers the commands served");

}  // namespace

std::optional<JsonData> FakeGameServer::Lobby::Answer(int32_t command, const JsonObject& params) {
  const CommandRow<LobbyAnswer>* row = FindCommandRow(kLobbyCommands, command);
  // A command without a row is answered with an empty object and not refused.
  if (row == nullptr) return JsonData(JsonObject());
  LobbyTurn turn{state_, params, change_};
  return row->handler(turn);
}

void FakeGameServer::ServeLobby(std::shared_ptr<Lobby> lobby) {
  for (int32_t command : Lobby::kCommands) {
    // Each command's reply holds the same lobby, so a change made by one is seen by the next, and
    // the lobby lives as long as any of them is registered.
    SetReply(command, [lobby](const Command& c) { return lobby->Reply(c.command, c.params); });
  }
}

}  // namespace game
