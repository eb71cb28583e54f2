/*
 * Plays the server's part in a clan war: rules are read once at construction, and commands are
 * then answered from state kept in memory. Reply routes a command to its handler, and the handlers
 * work on two participant lists and a list of battles. The phase isn't stored but derived from the
 * search's start and the clock, so the war advances without a timer. A single mutex guards this
 * state: handlers take it, while helpers such as PhaseAt, OwnSide and StartLocked expect it held.
 * The wallet, points and clock callbacks must be attached before commands arrive.
 */
#include "tools/localserver/LocalClanWar.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/json/JsonCodec.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalClan.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

// The protocol keys are string views, while the reply objects are built from owning strings, so a
// key is copied through here.
std::string S(std::string_view text) { return std::string(text); }
// Numbers leave as JSON texts rather than JSON numbers: T(7) becomes "7".
JsonData T(int64_t value) { return JsonData(std::to_string(value)); }

// The ranks that may manage the clan's war: leader and co-leader.
constexpr int32_t kLeaderRank = 1;
constexpr int32_t kCoLeaderRank = 2;
// Upper bound for the stars of one attack and for the stars a participant can have lost.
constexpr int32_t kMaxStars = 3;
// The search answers: found, still searching at the size asked for.
constexpr int32_t kSearchFound = 1;
// Also answers the request that starts a search, so a first request and a repeated one look alike.
constexpr int32_t kSearchGoesOn = 4;
// Answered when the size asked for isn't one of the configured sizes; no search is started then.
constexpr int32_t kSearchEnded = -1;
// The attack check: allowed, refused.
constexpr int32_t kAttackAllowed = 1;
constexpr int32_t kAttackRefused = 2;
// The upgrade answers (the overview's codes).
constexpr int32_t kUpgradeDone = 1;
constexpr int32_t kUpgradeRefused = 2;
constexpr int32_t kUpgradeNoPremium = 3;
constexpr int32_t kUpgradeNoPoints = 4;
constexpr int32_t kPayPremium = 1;
// A purchase of this kind raises the first track. Any other kind means the second track and has to
// equal the war's size.
constexpr int32_t kTrack1Key = 1;
// Indexed like trackLevels_. Both tracks begin a war at level 1, so at most one step can be bought
// on the first and two on the second.
constexpr std::array<int32_t, 2> kTrackMaxLevels = {2, 3};
// A lineup change: taken, units full, commanders full, refused.
constexpr int32_t kChangeTaken = 1;
constexpr int32_t kUnitsFull = 2;
constexpr int32_t kCommandersFull = 3;
constexpr int32_t kChangeRefused = 4;
// The paid clan action: granted, premium short.
constexpr int32_t kActionGranted = 1;
constexpr int32_t kActionShort = 2;
// The battle log's two sides.
constexpr int32_t kOwnSide = 1;
// The outcomes of the outcome table: won, lost, level.
constexpr int32_t kOutcomeWon = 1;
constexpr int32_t kOutcomeLost = 2;
constexpr int32_t kOutcomeLevel = 3;
// The final one of a war attack's phase reports.
constexpr int32_t kFinalPhase = 3;
// Stands in for the player's name when no clan member entry carries the user id.
constexpr std::string_view kNoClan = "Player";
// Another player's base layout, by user id.
constexpr int32_t kBaseLayoutCommand = 140013;
// Another player's exchange lists, by user id.
constexpr int32_t kInventoryCommand = 370005;

// Ends loading with the offending file in the message. Because it never returns, callers may
// dereference the pointer they have just checked.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

// Gives null both for a missing value and for one of another type, so callers need a single check.
const JsonObject* Obj(const JsonData* value) { return value != nullptr ? value->If<JsonObject>() : nullptr; }

// Only a JSON number is accepted in the data files; a missing key fails in the same way as a wrong
// type.
int64_t Number(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const int64_t* number = value != nullptr ? value->If<int64_t>() : nullptr;
  if (number == nullptr) Fail(path, "\"" + S(key) + "\" is not a number");
  return *number;
}

// The range is checked before the cast, so 3000000000 stops the load instead of turning into a
// negative number.
int32_t Int(const JsonObject& from, std::string_view key, const std::string& path) {
  const int64_t value = Number(from, key, path);
  if (value < INT32_MIN || value > INT32_MAX) Fail(path, "\"" + S(key) + "\" is out of range");
  return static_cast<int32_t>(value);
}

std::string Text(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const std::string* text = value != nullptr ? value->If<std::string>() : nullptr;
  if (text == nullptr) Fail(path, "\"" + S(key) + "\" is not a text");
  return *text;
}

// The reference points into the parsed document, which has to outlive its use.
const JsonList& List(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonData* value = from.find(key);
  const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
  if (list == nullptr) Fail(path, "\"" + S(key) + "\" is not a list");
  return *list;
}

// One bad element fails the whole list, but an empty list passes, so callers that need a certain
// count check it themselves.
std::vector<int32_t> Ints(const JsonObject& from, std::string_view key, const std::string& path) {
  std::vector<int32_t> out;
  for (const JsonData& element : List(from, key, path)) {
    const int64_t* number = element.If<int64_t>();
    if (number == nullptr || *number < INT32_MIN || *number > INT32_MAX) Fail(path, "\"" + S(key) + "\" holds no number");
    out.push_back(static_cast<int32_t>(*number));
  }
  return out;
}

// The file's order is kept and matters, because HeadOf turns the position into the marker number.
// User ids should be unique within a side: FindIn stops at the first match.
std::vector<LocalClanWar::Participant> Participants(const JsonList& list, const std::string& path) {
  std::vector<LocalClanWar::Participant> out;
  for (const JsonData& element : list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) Fail(path, "a participant is not an object");
    LocalClanWar::Participant p;
    p.userId = Text(*e, "user_id", path);
    p.name = Text(*e, "name", path);
    p.level = Int(*e, "level", path);
    // Lets a war begin with stars already lost. They count for the other side, and a 5 in the file
    // is held to 3.
    if (e->contains("stars_lost")) p.starsLost = std::clamp(Int(*e, "stars_lost", path), 0, kMaxStars);
    // The layout is optional; for a participant without one, Base answers with an empty list.
    if (e->contains("base")) {
      for (const JsonData& row : List(*e, "base", path)) {
        const std::string* text = row.If<std::string>();
        if (text == nullptr) Fail(path, "a base row is not a text");
        p.base.push_back(*text);
      }
    }
    out.push_back(std::move(p));
  }
  return out;
}

LocalClanWar::Reward ReadReward(const JsonObject& from, std::string_view key, const std::string& path) {
  const JsonObject* r = Obj(from.find(key));
  if (r == nullptr) Fail(path, "\"" + S(key) + "\" is not an object");
  LocalClanWar::Reward out;
  out.premium = Int(*r, "premium", path);
  const std::vector<int32_t> resources = Ints(*r, "resources", path);
  // The copy below writes into a fixed-size array, so the count has to match first.
  if (resources.size() != out.resources.size()) Fail(path, "\"resources\" does not hold three amounts");
  std::copy(resources.begin(), resources.end(), out.resources.begin());
  out.capped = Int(*r, "capped", path);
  out.counter = Int(*r, "counter", path);
  return out;
}

// Each data row of a comma-separated table (lines starting with '#' are comments).
std::vector<std::vector<std::string>> Rows(const std::string& path) {
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Fail(path, "cannot be read");
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    // Lines ending in CRLF keep their carriage return after getline. Left in place, it would
    // become part of the last cell and a number there would read as "3\r".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string>& cells = rows.emplace_back();
    std::istringstream split(line);
    // getline yields no cell after a trailing comma: "1,2," gives two cells, while "1,,2" gives
    // three with an empty one in the middle.
    std::string cell;
    while (std::getline(split, cell, ',')) cells.push_back(cell);
  }
  return rows;
}

// The rows of a table of four numbers a row (a pair key, then two values).
std::vector<std::array<int32_t, 4>> FourNumberRows(const std::string& path) {
  std::vector<std::array<int32_t, 4>> out;
  for (const auto& cells : Rows(path)) {
    std::array<int32_t, 4>& v = out.emplace_back();
    for (size_t i = 0; i < v.size(); ++i) {
      // Cells past the fourth are ignored. A short row such as "3,1,50" fails at its missing
      // fourth number.
      if (i >= cells.size() || !engine::TryParseInt32(cells[i], v[i])) Fail(path, "a row is not four numbers");
    }
  }
  return out;
}

// Empty both for a missing key and for params that aren't an object, so callers can't tell these
// apart from an empty value.
std::string TextParam(const JsonData& params, std::string_view key) {
  if (const JsonObject* object = params.If<JsonObject>()) {
    if (const JsonData* value = object->find(key)) return game::ReplyReader::TextForm(*value);
  }
  return {};
}

// Missing and unreadable numbers both become 0. Callers depend on that: a size of 0 matches no
// configured war size, whereas a price of 0 in PaidAction asks for the free action.
int32_t IntParam(const JsonData& params, std::string_view key) {
  int32_t value = 0;
  return engine::TryParseInt32(TextParam(params, key), value) ? value : 0;
}

// Wraps a payload in a reply with code 0; Refuse answers with kRefused and no payload.
JsonData Ok(JsonObject payload) { return FakeGameServer::Element(0, JsonData(std::move(payload))); }

}  // namespace

// Loads everything up front and throws at the first problem, so an instance that exists has its
// rules complete. The callbacks are not set here; Attach does that.
LocalClanWar::LocalClanWar(const std::string& dataDir, const LocalClan& clans) : clans_(clans) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Fail(path, "cannot be read");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* war = root.If<JsonObject>();
  if (war == nullptr) Fail(path, "not a JSON object");
  sizes_ = Ints(*war, "sizes", path);
  // BeginForSetup takes the first size, so the list can't be empty. Sizes of at least 1 also keep
  // a request without a size, which reads as 0, from matching.
  if (sizes_.empty() || std::any_of(sizes_.begin(), sizes_.end(), [](int32_t s) { return s < 1; })) {
    Fail(path, "\"sizes\" holds no war size");
  }
  lengths_.search = Int(*war, "search_seconds", path);
  const std::vector<int32_t> phases = Ints(*war, "phase_seconds", path);
  // With every phase at least a second long, BeginForSetup can set the clock to a phase's first
  // second and be sure to land inside it.
  if (phases.size() != 3 || std::any_of(phases.begin(), phases.end(), [](int32_t s) { return s < 1; })) {
    Fail(path, "\"phase_seconds\" does not hold three lengths");
  }
  lengths_.preparation = phases[0];
  lengths_.battle = phases[1];
  lengths_.result = phases[2];
  pollSeconds_ = Int(*war, "poll_seconds", path);
  attacksPerMember_ = Int(*war, "attacks_per_member", path);
  rewardPercent_ = Int(*war, "reward_percent", path);
  options_ = Ints(*war, "options", path);
  const std::vector<int32_t> squad = Ints(*war, "squad_capacity", path);
  if (squad.size() != 2) Fail(path, "\"squad_capacity\" does not hold two places");
  // The first place limits units, the second commanders; LineupChange and the lineup replies rely
  // on this order.
  squadCapacity_ = {squad[0], squad[1]};
  const JsonObject* opponent = Obj(war->find("opponent"));
  if (opponent == nullptr) Fail(path, "\"opponent\" is not an object");
  opponent_.clanId = Int(*opponent, "clan_id", path);
  opponent_.name = Text(*opponent, "name", path);
  opponent_.emblem = Int(*opponent, "emblem", path);
  // Both lists serve as templates. A war works on copies of them, so stars lost or lineups set in
  // one war don't carry over into the next.
  opponentsFile_ = Participants(List(*opponent, "participants", path), path);
  alliesFile_ = Participants(List(*war, "allies", path), path);
  const JsonObject* rewards = Obj(war->find("rewards"));
  if (rewards == nullptr) Fail(path, "\"rewards\" is not an object");
  wonReward_ = ReadReward(*rewards, "won", path);
  lostReward_ = ReadReward(*rewards, "lost", path);

  // A row reads: kind, level to reach, premium price, points price. The row 1,2,50,300 prices the
  // first track's step from level 1 to 2 at 50 premium before the percentage, or at 300 points. A
  // later row with the same pair replaces the earlier one.
  for (const auto& v : FourNumberRows(engine::PathCombine(dataDir, kScoreTable))) {
    trackPrices_[{v[0], v[1]}] = {v[2], v[3]};
  }
  // A row reads: war size, outcome, percentage of the reward, premium. The outcome numbers are
  // those of the kOutcome constants.
  for (const auto& v : FourNumberRows(engine::PathCombine(dataDir, kOutcomeTable))) {
    outcomeRewards_[{v[0], v[1]}] = {v[2], v[3]};
  }
  const std::string constants = engine::PathCombine(dataDir, kConstantsTable);
  for (const auto& cells : Rows(constants)) {
    // Short rows and unknown names are passed over, and a constant the table doesn't name keeps
    // the member's initial value.
    if (cells.size() < 2) continue;
    // The name has to be compared first: the parse writes straight into the member, so run on
    // another row it would overwrite the price.
    if (cells[0] == "premium_action_cost" && !engine::TryParseInt32(cells[1], paidActionPrice_)) {
      Fail(constants, "premium_action_cost is not a number");
    }
    if (cells[0] == "clan_action_interval_seconds" && !engine::TryParseInt32(cells[1], freeActionInterval_)) {
      Fail(constants, "clan_action_interval_seconds is not a number");
    }
  }
}

// Handlers call these three without testing them, so this has to happen before the first command.
// It is separate from Serve so that the object can also be driven without a server.
void LocalClanWar::Attach(ChangeWallet changeWallet, ChangePoints changePoints, Clock clock) {
  std::lock_guard lock(mutex_);
  changeWallet_ = std::move(changeWallet);
  changePoints_ = std::move(changePoints);
  clock_ = std::move(clock);
}

void LocalClanWar::Serve(FakeGameServer& server, ChangeWallet changeWallet, ChangePoints changePoints, Clock clock) {
  // Comes before the registrations, so no registered reply can run while the callbacks are unset.
  Attach(std::move(changeWallet), std::move(changePoints), std::move(clock));
  for (int32_t command = 320001; command <= 320023; ++command) {
    // Reply has no case for this command, and registering it would put the empty default answer in
    // place of the server's own.
    if (command == 320019) continue;
    // The lambdas hold a bare pointer to this object, which must therefore outlive the replies
    // registered on the server.
    server.SetReply(command, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.params, c.userId); });
  }
  server.SetReply(220020, [this](const FakeGameServer::Command& c) { return Reply(c.command, c.params, c.userId); });
  // Any other player's layout stays the empty list the server answers by default.
  server.SetReply(kBaseLayoutCommand, [this](const FakeGameServer::Command& c) {
    return Base(c.params).value_or(FakeGameServer::Element(0, JsonData(JsonList{})));
  });
  server.SetReply(kInventoryCommand, [this](const FakeGameServer::Command& c) {
    return Inventory(c.params).value_or(FakeGameServer::Element(0, JsonData(JsonList{})));
  });
}

// Takes no lock itself, since the handlers lock on their own. The two short cases written out here
// need their own lock for the same reason.
JsonData LocalClanWar::Reply(int32_t command, const JsonData& params, const std::string& userId) {
  switch (command) {
    case 320001: return Status(userId);
    case 320002: return Search(params, userId);
    case 320003: return CancelSearch(userId);
    case 320004: {
      std::lock_guard lock(mutex_);
      // The allies always count as registered and the player only after registering: with four
      // allies the answer is 4 or 5.
      const size_t count = registered_ ? 1 + alliesFile_.size() : alliesFile_.size();
      return Ok({{S(K::kWarRegisteredCount), T(static_cast<int64_t>(count))},
                                 {S(K::kRegistrationFlag), T(registered_ ? 1 : 0)}});
    }
    case 320005: {
      std::lock_guard lock(mutex_);
      // Only an explicit 1 registers; a missing or unreadable flag takes the registration back.
      registered_ = IntParam(params, K::kRegistrationFlag) == 1;
      return FakeGameServer::Element(0);
    }
    case 320006: return Sides(userId);
    case 320007: return Scores();
    case 320008: return BuyUpgrade(params);
    case 320009: return LineupChange(params, userId);
    case 320010: return LineupValues(userId);
    case 320011: return Lineup(params, userId);
    // Acknowledged without any change of state.
    case 320012: return FakeGameServer::Element(0);
    // The last argument decides whether the attack begins. 320020 asks the same question with
    // false and leaves everything as it was.
    case 320013: return AttackCheck(params, userId, true);
    case 320014: return AttackReport(params, userId);
    case 320015: return KeepReport(params);
    case 320016: return MemberStats(params, userId);
    case 320017: return SideStats(userId);
    case 320018: return BattleLog(params, userId);
    case 320020: return AttackCheck(params, userId, false);
    case 320021: return Claim(userId);
    case 320022: return ChooseOption(params);
    case 320023: return Progress(userId);
    case 220020: return PaidAction(params);
    default: return FakeGameServer::Element(0);
  }
}

// ---- the war's clock ----

LocalClanWar::Phase LocalClanWar::PhaseAt(int64_t now) const {
  if (!searchStart_) return Phase::None;
  // A held search ignores the clock, so it stays in this phase until a new start or a cancel
  // clears the flag.
  if (searchHeld_) return Phase::Searching;
  // Takes each length off the elapsed time until one is longer than what remains. With lengths of
  // 10, 100, 200 and 50 seconds and 130 elapsed, 130 - 10 = 120, then 120 - 100 = 20, and 20 < 200
  // gives Battle. Ends are exclusive: at exactly 110 seconds the battle has begun.
  int64_t t = now - *searchStart_;
  for (const auto& [length, phase] : {std::pair{lengths_.search, Phase::Searching},
                                      std::pair{lengths_.preparation, Phase::Preparation},
                                      std::pair{lengths_.battle, Phase::Battle}, std::pair{lengths_.result, Phase::Result}}) {
    if (t < length) return phase;
    t -= length;
  }
  return Phase::Over;
}

// Gives the seconds left in preparation, battle and result: the full length for a phase still to
// come, the remainder for the running one and -1 for one that has ended. With lengths of 10, 100,
// 200 and 50 and 130 seconds elapsed, the result is -1, 180, 50.
std::array<int32_t, 3> LocalClanWar::PhaseTimes(int64_t now) const {
  std::array<int32_t, 3> times{-1, -1, -1};
  // No phase runs while the search does: the client takes a phase's time
  // above 0 for a war under way and stops showing the search.
  if (!searchStart_ || PhaseAt(now) == Phase::Searching) return times;
  int64_t end = *searchStart_ + lengths_.search;
  const std::array<int32_t, 3> lengths = {lengths_.preparation, lengths_.battle, lengths_.result};
  for (size_t i = 0; i < times.size(); ++i) {
    const int64_t start = end;
    end += lengths[i];
    times[i] = now < start ? lengths[i] : static_cast<int32_t>(std::clamp<int64_t>(end - now, INT32_MIN, INT32_MAX));
    if (times[i] <= 0) times[i] = -1;  // an ended phase runs no more
  }
  return times;
}

// Never yields 0: a search that is over or absent gives -1. A held search gives at least 1, so it
// goes on looking unfinished after its time has passed.
int32_t LocalClanWar::SearchLeft(int64_t now) const {
  if (!searchStart_) return -1;
  const int64_t left = *searchStart_ + lengths_.search - now;
  if (searchHeld_) return static_cast<int32_t>(std::max<int64_t>(left, 1));
  return left > 0 ? static_cast<int32_t>(left) : -1;
}

// Takes the lock itself, so code that already holds it uses PhaseAt with the clock instead.
LocalClanWar::Phase LocalClanWar::PhaseNow() const {
  std::lock_guard lock(mutex_);
  return PhaseAt(clock_());
}

// Counts from the start of the search rather than of the war, and keeps growing while a search is
// held.
std::optional<int64_t> LocalClanWar::Elapsed() const {
  std::lock_guard lock(mutex_);
  if (!searchStart_) return std::nullopt;
  return clock_() - *searchStart_;
}

// ---- who asks ----

int32_t LocalClanWar::RankOf(const std::string& userId) const {
  const int32_t id = clans_.ClanOf(userId);
  for (const auto& clan : clans_.clans()) {
    if (clan.id != id) continue;
    for (const auto& member : clan.members) {
      if (member.userId == userId) return member.rank;
    }
  }
  // Rank 0 covers a player without a clan as well as one missing from the member list, and it
  // passes for neither leader nor co-leader.
  return 0;
}

// The pointer leads into the vector itself, so it is good only while the lock is held and the side
// isn't rebuilt.
LocalClanWar::Participant* LocalClanWar::FindIn(std::vector<Participant>& side, const std::string& userId) {
  const auto it = std::find_if(side.begin(), side.end(), [&](const Participant& p) { return p.userId == userId; });
  return it != side.end() ? &*it : nullptr;
}

// Builds the side on first use and hands out the member itself, so changes made through the
// reference last. Without a search it returns an empty list, in which FindIn finds nobody. Once
// built, the side stays as it is, whichever user asks later.
std::vector<LocalClanWar::Participant>& LocalClanWar::OwnSide(const std::string& userId) {
  if (own_.empty() && searchStart_) {
    Participant player;
    player.userId = userId;
    player.name = S(kNoClan);
    const int32_t id = clans_.ClanOf(userId);
    for (const auto& clan : clans_.clans()) {
      if (clan.id != id) continue;
      for (const auto& member : clan.members) {
        if (member.userId == userId) {
          player.name = member.nickname;
          player.level = member.level;
        }
      }
    }
    // The player goes in first and so gets marker number 1; the allies follow in the file's order.
    own_.push_back(std::move(player));
    own_.insert(own_.end(), alliesFile_.begin(), alliesFile_.end());
  }
  return own_;
}

// The clan's stars are those its opponents have lost. As AttackReport keeps the best result per
// defender, attacks of 1 and 3 stars on the same opponent add 3 here, not 4.
int32_t LocalClanWar::OwnStars() const {
  int32_t stars = 0;
  for (const Participant& p : opponents_) stars += p.starsLost;
  return stars;
}

// Needs strictly more stars than the other side, so a level score isn't a win.
bool LocalClanWar::Won() const {
  int32_t taken = 0;
  for (const Participant& p : own_) taken += p.starsLost;
  return OwnStars() > taken;
}

// Without a win this is the lost reward, which therefore also serves as the base for a level
// score.
const LocalClanWar::Reward& LocalClanWar::CurrentReward() const { return Won() ? wonReward_ : lostReward_; }

// Starts from the base reward and adjusts it by the outcome table's row for the war's size. A
// level score has its own row there, even though its base is the lost reward. Where the table has
// no row, the base is paid unchanged.
LocalClanWar::Reward LocalClanWar::ClaimedReward() const {
  int32_t taken = 0;
  for (const Participant& p : own_) taken += p.starsLost;
  const int32_t outcome = OwnStars() > taken ? kOutcomeWon : OwnStars() < taken ? kOutcomeLost : kOutcomeLevel;
  Reward reward = CurrentReward();
  const auto row = outcomeRewards_.find({size_, outcome});
  if (row == outcomeRewards_.end()) return reward;
  // In single precision, as the client scales them.
  const auto scale = [percent = static_cast<float>(row->second[0])](int32_t amount) {
    // Fractions round up: 30 percent of 55 is 16.5 and pays 17.
    return static_cast<int32_t>(std::ceil(percent * static_cast<float>(amount) / 100.0f));
  };
  // The premium is replaced by the table's amount, not scaled like the rest.
  reward.premium = row->second[1];
  for (int32_t& amount : reward.resources) amount = scale(amount);
  reward.capped = scale(reward.capped);
  reward.counter = scale(reward.counter);
  return reward;
}

JsonData LocalClanWar::Refuse(const std::string& why) const {
  (void)why;  // the code says it; the client shows its own text
  return FakeGameServer::Element(kRefused);
}

// ---- timing and search ----

JsonData LocalClanWar::Status(const std::string& userId) {
  const bool inClan = clans_.ClanOf(userId) > 0;
  std::lock_guard lock(mutex_);
  const int64_t now = clock_();
  const Phase phase = PhaseAt(now);
  // A war that is over still counts as one here, which lets the client show its result; the flag
  // in the reply tells the two apart.
  const bool war = inClan && phase != Phase::None;
  // Times of 40, 200 and 50 go out as 40, 240 and 50, because the second value includes the first
  // while preparation runs. Once preparation has ended, -1, 180 and 50 go out unchanged.
  const std::array<int32_t, 3> times = war ? PhaseTimes(now) : std::array<int32_t, 3>{-1, -1, -1};
  // The second time goes out up to the second phase's end: the client takes
  // the first time off it while the first phase runs.
  const int32_t second = times[0] > 0 && times[1] > 0 ? times[0] + times[1] : times[1];
  // Without a war every value is negative: the client reads that as a
  // schedule that is over, from which a new search may start.
  return Ok({{S(K::kStatus), T(war ? 1 : -1)},
                             {S(K::kWarFlag), T(phase == Phase::Over ? 1 : 0)},
                             {S(K::kWarValue3), T(war ? size_ : -1)},
                             {S(K::kWarValue4), T(war ? SearchLeft(now) : -1)},
                             {S(K::kWarValue5), T(times[0])},
                             {S(K::kWarValue6), T(second)},
                             {S(K::kWarValue7), T(times[2])},
                             {S(K::kWarPhase3Length), T(war ? lengths_.result : -1)},
                             {S(K::kWarValue8), T(pollSeconds_)},
                             {S(K::kWarValue9), T(0)}});
}

JsonData LocalClanWar::Search(const JsonData& params, const std::string& userId) {
  // The exchange reads the delay and clears it in one step, so a set delay holds back just one
  // answer. The wait comes before the lock, so other commands are still answered meanwhile.
  if (const int64_t hold = searchAnswerHoldMs_.exchange(0); hold > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(hold));
  }
  const int32_t rank = RankOf(userId);
  if (clans_.ClanOf(userId) == 0 || (rank != kLeaderRank && rank != kCoLeaderRank)) {
    return Refuse("only a clan's leader or co-leader starts its war");
  }
  std::lock_guard lock(mutex_);
  const int64_t now = clock_();
  const Phase phase = PhaseAt(now);
  // A finished war gives way to a new search just as no war does. StartLocked then drops the old
  // battles, and a reward that hasn't been claimed goes with them.
  if (phase == Phase::None || phase == Phase::Over) {
    const int32_t size = IntParam(params, K::kWarSize);
    if (std::find(sizes_.begin(), sizes_.end(), size) == sizes_.end()) {
      return Ok({{S(K::kResult), T(kSearchEnded)}, {S(K::kWarSize), T(size)}, {S(K::kWarLowerSize), T(0)}});
    }
    StartLocked(now, size, userId);
    return Ok({{S(K::kResult), T(kSearchGoesOn)}, {S(K::kWarSize), T(size_)}});
  }
  // Asking again while the search runs neither restarts it nor changes the size; the reply names
  // the size already being searched.
  if (phase == Phase::Searching) {
    return Ok({{S(K::kResult), T(kSearchGoesOn)}, {S(K::kWarSize), T(size_)}});
  }
  // Reached from preparation to result. The opponent's name, emblem and id are revealed only here.
  return Ok({{S(K::kResult), T(kSearchFound)},
                             {S(K::kWarSize), T(size_)},
                             {S(K::kWarLowerSize), T(0)},
                             {S(K::kClanName), JsonData(opponent_.name)},
                             {S(K::kClanEmblem), T(opponent_.emblem)},
                             {S(K::kClanId), T(opponent_.clanId)}});
}

// The caller holds the mutex. The start may lie in the past, which is how BeginForSetup drops the
// war into a later phase.
void LocalClanWar::StartLocked(int64_t start, int32_t size, const std::string& userId) {
  searchStart_ = start;
  searchHeld_ = false;
  size_ = size;
  // A fresh copy, so that stars lost in the last war don't show in this one.
  opponents_ = opponentsFile_;
  own_.clear();
  // nextBattleId_ isn't reset along with the battles, so an id from an earlier war doesn't come to
  // name a new battle.
  battles_.clear();
  claimed_ = false;
  trackLevels_ = {1, 1};
  selectedOption_ = 0;
  // Has to come after searchStart_ is set and own_ is cleared, since OwnSide builds the list only
  // under those two conditions.
  OwnSide(userId);
}

// Puts the war at the start of a phase by dating the search back. With lengths of 10, 100, 200 and
// 50 seconds, Result starts the search 10 + 100 + 200 = 310 seconds ago. The comparisons rely on
// the enum listing the phases in the order they run.
void LocalClanWar::BeginForSetup(const std::string& userId, Phase phase) {
  std::lock_guard lock(mutex_);
  int64_t elapsed = phase == Phase::Searching ? lengths_.search - 1 : lengths_.search;
  if (phase >= Phase::Battle) elapsed += lengths_.preparation;
  if (phase >= Phase::Result) elapsed += lengths_.battle;
  registered_ = true;
  StartLocked(clock_() - elapsed, sizes_.front(), userId);
  // Set after StartLocked, which clears the flag. It keeps the last second of the search from
  // running out.
  searchHeld_ = phase == Phase::Searching;
}

void LocalClanWar::EndForSetup() {
  // Search reads this value before taking the lock, so it is cleared outside the lock here as
  // well.
  searchAnswerHoldMs_ = 0;
  std::lock_guard lock(mutex_);
  searchStart_.reset();
  searchHeld_ = false;
  size_ = 0;
  registered_ = false;
  opponents_.clear();
  own_.clear();
  battles_.clear();
  claimed_ = false;
  trackLevels_ = {1, 1};
  selectedOption_ = 0;
}

JsonData LocalClanWar::CancelSearch(const std::string& userId) {
  const int32_t rank = RankOf(userId);
  if (rank != kLeaderRank && rank != kCoLeaderRank) return Refuse("only a leader or co-leader cancels the search");
  std::lock_guard lock(mutex_);
  // Once the opponent is found there is nothing left to cancel: the reply is 0 and the war goes
  // on.
  if (PhaseAt(clock_()) != Phase::Searching) return Ok({{S(K::kResult), T(0)}});
  searchStart_.reset();
  searchHeld_ = false;
  // Cleared together with the start, so the next search builds the side anew for whoever begins
  // it.
  own_.clear();
  opponents_.clear();
  return Ok({{S(K::kResult), T(1)}});
}

// ---- the sides ----

namespace {

// The fields both sides have in common. Positions count from 0 and numbers from 1, so the first
// participant gets 1 as marker and as participant number.
JsonObject HeadOf(const LocalClanWar::Participant& p, size_t index) {
  return JsonObject{{S(K::kWarMemberId), JsonData(p.userId)},
                    {S(K::kWarMarkerNumber), T(static_cast<int64_t>(index + 1))},
                    {S(K::kWarMemberName), JsonData(p.name)},
                    {S(K::kAvatar), JsonData(S(""))},
                    {S(K::kWarMemberValueA), T(p.level)},
                    {S(K::kWarMemberValueB), T(p.percentLost)},
                    {S(K::kWarAttacksUsed), T(p.attacksUsed)},
                    {S(K::kWarParticipantNumber), T(static_cast<int64_t>(index + 1))}};
}

}  // namespace

JsonData LocalClanWar::Sides(const std::string& userId) {
  const int32_t clanId = clans_.ClanOf(userId);
  std::lock_guard lock(mutex_);
  const Phase phase = PhaseAt(clock_());
  // Nothing about either side goes out during the search, so the opponent isn't shown before
  // Search reveals it.
  if (clanId == 0 || phase == Phase::None || phase == Phase::Searching) {
    return Ok({{S(K::kResult), T(0)}});
  }
  std::vector<Participant>& own = OwnSide(userId);
  // The reward for the score as it stands, before the outcome table is applied; Claim does that
  // when it pays. It can change with each attack reported.
  const Reward& reward = CurrentReward();
  JsonList offered;
  for (int32_t option : options_) offered.push_back(T(option));
  // Each own participant's two attacks: the target and its stars, from the
  // battles kept.
  JsonList ownList;
  int32_t ownAttacks = 0;
  for (size_t i = 0; i < own.size(); ++i) {
    const Participant& p = own[i];
    JsonObject e = HeadOf(p, i);
    // The reply has two fixed attack slots per participant. A slot left null is filled with empty
    // texts and zeros below.
    std::array<const Battle*, 2> attacks{};
    size_t n = 0;
    for (const Battle& b : battles_) {
      // Stars stay negative until the final report arrives, so an attack still being fought isn't
      // listed.
      if (b.attackerId == p.userId && b.stars >= 0 && n < attacks.size()) attacks[n++] = &b;
    }
    const auto attack = [&](size_t k, std::string_view textA, std::string_view valueA, std::string_view valueB,
                            std::string_view textB, std::string_view valueC) {
      const Battle* b = attacks[k];
      e.insert_or_assign(S(textA), JsonData(b != nullptr ? b->defenderId : S("")));
      e.insert_or_assign(S(valueA), T(b != nullptr ? b->stars : 0));
      e.insert_or_assign(S(valueB), T(b != nullptr ? b->percent : 0));
      e.insert_or_assign(S(textB), JsonData(b != nullptr ? std::to_string(b->battleId) : S("")));
      e.insert_or_assign(S(valueC), T(b != nullptr ? 1 : 0));
    };
    attack(0, K::kWarAttack1TextA, K::kWarAttack1ValueA, K::kWarAttack1ValueB, K::kWarAttack1TextB, K::kWarAttack1ValueC);
    attack(1, K::kWarAttack2TextA, K::kWarAttack2ValueA, K::kWarAttack2ValueB, K::kWarAttack2TextB, K::kWarAttack2ValueC);
    e.insert_or_assign(S(K::kWarDefenceTextB), JsonData(S("")));
    e.insert_or_assign(S(K::kWarStarsLost), T(p.starsLost));
    e.insert_or_assign(S(K::kWarDefenceValue), T(p.percentLost));
    e.insert_or_assign(S(K::kWarDefenceTextA), JsonData(S("")));
    e.insert_or_assign(S(K::kWarValue), T(p.level));
    // Counts attacks begun, not attacks finished, so the total can be higher than the number of
    // attacks listed.
    ownAttacks += p.attacksUsed;
    ownList.push_back(JsonData(std::move(e)));
  }
  JsonList opponentList;
  for (size_t i = 0; i < opponents_.size(); ++i) {
    const Participant& p = opponents_[i];
    JsonObject e = HeadOf(p, i);
    e.insert_or_assign(S(K::kWarDefenceTextA), JsonData(S("")));
    e.insert_or_assign(S(K::kWarDefenceTextB), JsonData(S("")));
    e.insert_or_assign(S(K::kWarStarsLost), T(p.starsLost));
    e.insert_or_assign(S(K::kWarDefenceValue), JsonData(std::to_string(p.percentLost)));
    for (std::string_view key : {K::kWarOpponentValue1, K::kWarOpponentValue2, K::kWarOpponentValue3,
                                 K::kWarOpponentValue4}) {
      e.insert_or_assign(S(key), T(0));
    }
    e.insert_or_assign(S(K::kWarValue), T(p.level));
    opponentList.push_back(JsonData(std::move(e)));
  }
  int32_t taken = 0;
  for (const Participant& p : own) taken += p.starsLost;
  // The stars cross over: each side is credited with what the other has lost. The attacks possible
  // follow from the side's size, so 10 participants with 2 attacks each give 20. The opponent's
  // attacks made stay at 0 because none are played for it.
  return Ok(
      {{S(K::kResult), T(1)},
       {S(K::kWarSelectedOption), T(selectedOption_)},
       {S(K::kWarOfferedOptions), JsonData(std::move(offered))},
       {S(K::kWarRewards), JsonData(JsonObject{{S(K::kPremium), T(reward.premium)},
                                               {S(K::kWallet1), T(reward.resources[0])},
                                               {S(K::kWallet2), T(reward.resources[1])},
                                               {S(K::kWallet3), T(reward.resources[2])},
                                               {S(K::kWarRewardCapped), T(reward.capped)},
                                               {S(K::kCounterPoints), T(reward.counter)},
                                               {S(K::kWarRewardFlag), T(claimed_ ? 1 : 0)}})},
       {S(K::kWarOwnSide), JsonData(JsonObject{{S(K::kWarSideValueA), T(ownAttacks)},
                                               {S(K::kWarSideValueB), T(static_cast<int64_t>(own.size()) * attacksPerMember_)},
                                               {S(K::kWarSideStars), T(OwnStars())},
                                               {S(K::kWarTieBreak), T(0)},
                                               {S(K::kWarOwnParticipants), JsonData(std::move(ownList))}})},
       {S(K::kWarOpponentSide),
        JsonData(JsonObject{{S(K::kClanId), T(opponent_.clanId)},
                            {S(K::kClanName), JsonData(opponent_.name)},
                            {S(K::kClanEmblem), T(opponent_.emblem)},
                            {S(K::kWarSideValueA), T(0)},
                            {S(K::kWarSideValueB), T(static_cast<int64_t>(opponents_.size()) * attacksPerMember_)},
                            {S(K::kWarSideStars), T(taken)},
                            {S(K::kWarTieBreak), T(0)},
                            {S(K::kWarOpponentParticipants), JsonData(std::move(opponentList))}})}});
}

// A lighter companion to Sides, carrying only the times, the totals and the state of the
// opponents. It answers during the search too, with all three times at -1.
JsonData LocalClanWar::Progress(const std::string& userId) {
  const bool inClan = clans_.ClanOf(userId) > 0;
  std::lock_guard lock(mutex_);
  const int64_t now = clock_();
  const Phase phase = PhaseAt(now);
  if (!inClan || phase == Phase::None) return Ok({{S(K::kResult), T(0)}});
  const std::array<int32_t, 3> times = PhaseTimes(now);
  JsonList updates;
  for (const Participant& p : opponents_) {
    updates.push_back(JsonData(JsonObject{{S(K::kWarMemberId), JsonData(p.userId)},
                                          {S(K::kWarAttacksUsed), T(p.attacksUsed)},
                                          {S(K::kWarStarsLost), T(p.starsLost)},
                                          {S(K::kWarDefenceValue), JsonData(std::to_string(p.percentLost))}}));
  }
  int32_t taken = 0;
  // own_ can be read directly here, since StartLocked filled it when the search began.
  for (const Participant& p : own_) taken += p.starsLost;
  return Ok({{S(K::kResult), T(1)},
                             {S(K::kWarPhaseTime1), T(times[0])},
                             {S(K::kWarPhaseTime2), T(times[1])},
                             {S(K::kWarPhaseTime3), T(times[2])},
                             {S(K::kWarNewsBlock), JsonData(JsonObject{{S(K::kWarOwnStars), T(OwnStars())},
                                                                       {S(K::kWarOpponentStars), T(taken)},
                                                                       {S(K::kWarOpponentUpdates), JsonData(std::move(updates))}})}});
}

// ---- upgrades and the option ----

JsonData LocalClanWar::Scores() const {
  std::lock_guard lock(mutex_);
  // The percentage goes along because BuyUpgrade applies it to the premium prices and expects the
  // client to send the resulting amount.
  return Ok({{S(K::kBoostCount), T(trackLevels_[0])},
                             {S(K::kWarSecondBoostCount), T(trackLevels_[1])},
                             {S(K::kWarRewardPercent), T(rewardPercent_)}});
}

JsonData LocalClanWar::BuyUpgrade(const JsonData& params) {
  const int32_t key = IntParam(params, K::kKind);
  const bool byPremium = IntParam(params, K::kWarBoostFlag) == kPayPremium;
  const int32_t price = IntParam(params, K::kWarBoostValue);
  std::lock_guard lock(mutex_);
  // Captures by reference and reads the levels when it is called, so the last answer already shows
  // the level just bought.
  const auto answer = [&](int32_t result, const Wallet& wallet, const Points& points) {
    return Ok({{S(K::kResult), T(result)},
                               {S(K::kPremium), T(wallet[3])},
                               {S(K::kCounterPoints), T(points[1])},
                               {S(K::kBoostCount), T(trackLevels_[0])},
                               {S(K::kWarSecondBoostCount), T(trackLevels_[1])}});
  };
  // An empty change adds nothing to the balances; the call serves to read them. Refusals return
  // them too, so the client's figures stay current.
  const Wallet wallet = changeWallet_({});
  const Points points = changePoints_({});
  const size_t track = key == kTrack1Key ? 0 : 1;
  const Phase phase = PhaseAt(clock_());
  // Prices are listed under the level being bought: a track at level 1 looks up the row for level
  // 2.
  const auto row = trackPrices_.find({key, trackLevels_[track] + 1});
  // Upgrades are sold only during preparation. The second track is priced by war size, hence the
  // comparison with size_. A missing row has to be turned away here because its prices are read
  // right below.
  if ((track == 1 && key != size_) || phase != Phase::Preparation || trackLevels_[track] >= kTrackMaxLevels[track] ||
      row == trackPrices_.end()) {
    return answer(kUpgradeRefused, wallet, points);
  }
  // The premium price at the war's percent, rounded up as the client shows it.
  const int32_t premium = static_cast<int32_t>(
      std::ceil(static_cast<float>(rewardPercent_) / 100.0f * static_cast<float>(row->second[0])));
  // The client sends the price it displayed, and a purchase at any other price is refused. At 50
  // percent a premium price of 25 becomes 12.5 and is rounded up to 13, so 13 must be sent. The
  // points price isn't scaled.
  const int32_t expected = byPremium ? premium : row->second[1];
  if (price != expected) return answer(kUpgradeRefused, wallet, points);
  if (byPremium && wallet[3] < expected) return answer(kUpgradeNoPremium, wallet, points);
  if (!byPremium && points[1] < expected) return answer(kUpgradeNoPoints, wallet, points);
  // Only the currency chosen is charged; the other keeps the balance read above. Every check has
  // passed by now, so nothing has to be paid back.
  const Wallet after = byPremium ? changeWallet_({0, 0, 0, -expected}) : wallet;
  const Points pointsAfter = byPremium ? points : changePoints_({0, -expected});
  ++trackLevels_[track];
  return answer(kUpgradeDone, after, pointsAfter);
}

// An option that isn't offered, or one sent outside preparation, leaves the earlier choice in
// place. The reply always names the option in force, which shows the client whether its choice was
// taken.
JsonData LocalClanWar::ChooseOption(const JsonData& params) {
  const int32_t option = IntParam(params, K::kWarOptionChoice);
  std::lock_guard lock(mutex_);
  if (std::find(options_.begin(), options_.end(), option) != options_.end() &&
      PhaseAt(clock_()) == Phase::Preparation) {
    selectedOption_ = option;
  }
  return Ok({{S(K::kWarSelectedOption), T(selectedOption_)}});
}

// ---- lineups ----

namespace {

// Pairs of filled and available places: units first, then commanders.
JsonObject LineupValuesOf(const LocalClanWar::Participant& p, const std::array<int32_t, 2>& capacity) {
  return JsonObject{{S(K::kWarLineupValue1), T(static_cast<int64_t>(p.units.size()))},
                    {S(K::kWarLineupValue2), T(capacity[0])},
                    {S(K::kWarLineupValue3), T(static_cast<int64_t>(p.commanders.size()))},
                    {S(K::kWarLineupValue4), T(capacity[1])}};
}

}  // namespace

JsonData LocalClanWar::LineupChange(const JsonData& params, const std::string& userId) {
  // Despite its name, this key carries the participant whose lineup changes, and that participant
  // is looked up on the player's own side.
  const std::string target = TextParam(params, K::kOpponentId);
  std::lock_guard lock(mutex_);
  Participant* p = FindIn(OwnSide(userId), target);
  const auto answer = [&](int32_t result, const std::string& entry) {
    // Built when the answer is given, so an entry just taken is already counted. For an unknown
    // participant only the result and the entry text go out.
    JsonObject reply = p != nullptr ? LineupValuesOf(*p, squadCapacity_) : JsonObject{};
    reply.insert_or_assign(S(K::kWarChangeResult), T(result));
    reply.insert_or_assign(S(K::kWarEntryText), JsonData(entry));
    return Ok(std::move(reply));
  };
  if (p == nullptr || PhaseAt(clock_()) != Phase::Preparation) return answer(kChangeRefused, "");
  const JsonObject* values = params.If<JsonObject>();
  // The presence of the commander key decides what is being added, so a request that holds both
  // kinds is handled as a commander.
  if (const JsonData* ids = values != nullptr ? values->find(K::kCommanderId) : nullptr) {
    const JsonList* list = ids->If<JsonList>();
    int32_t id = 0;
    if (list == nullptr || list->size() != 1 || !engine::TryParseInt32(game::ReplyReader::TextForm(list->front()), id) ||
        id <= 0) {
      return answer(kChangeRefused, "");
    }
    // Checked after the id, so a malformed request is refused as such even when the places are
    // full.
    if (static_cast<int32_t>(p->commanders.size()) >= squadCapacity_[1]) return answer(kCommandersFull, "");
    p->commanders.push_back(id);
    // Lineup builds the same text from the stored id, so an entry can be recognised by it later.
    return answer(kChangeTaken, "c" + std::to_string(id));
  }
  const JsonObject* units = Obj(values != nullptr ? values->find(K::kWarUnitsUsed) : nullptr);
  int32_t unit = 0;
  // The unit's id is the object's key, not its value, and one unit is taken per request. The size
  // test has to come before begin() is dereferenced.
  if (units == nullptr || units->size() != 1 || !engine::TryParseInt32(units->begin()->get<0>(), unit) || unit <= 0) {
    return answer(kChangeRefused, "");
  }
  if (static_cast<int32_t>(p->units.size()) >= squadCapacity_[0]) return answer(kUnitsFull, "");
  p->units.push_back(unit);
  return answer(kChangeTaken, "u" + std::to_string(unit));
}

JsonData LocalClanWar::LineupValues(const std::string& userId) {
  std::lock_guard lock(mutex_);
  JsonList list;
  // Without a war the reply is an empty list rather than a refusal.
  if (PhaseAt(clock_()) != Phase::None) {
    for (const Participant& p : OwnSide(userId)) {
      JsonObject e = LineupValuesOf(p, squadCapacity_);
      e.insert_or_assign(S(K::kOpponentId), JsonData(p.userId));
      list.push_back(JsonData(std::move(e)));
    }
  }
  return FakeGameServer::Element(0, JsonData(std::move(list)));
}

JsonData LocalClanWar::Lineup(const JsonData& params, const std::string& userId) {
  const std::string target = TextParam(params, K::kOpponentId);
  std::lock_guard lock(mutex_);
  const Participant* p = FindIn(OwnSide(userId), target);
  // An unknown participant gets a successful reply with an empty object.
  if (p == nullptr) return Ok({});
  JsonObject reply = LineupValuesOf(*p, squadCapacity_);
  JsonList units;
  for (size_t i = 0; i < p->units.size(); ++i) {
    units.push_back(JsonData(JsonObject{{S(K::kId), T(p->units[i])},
                                        {S(K::kOpponentId), JsonData(userId)},
                                        {S(K::kWarEntryText), JsonData("u" + std::to_string(p->units[i]))}}));
  }
  JsonList commanders;
  for (int32_t id : p->commanders) {
    commanders.push_back(JsonData(JsonObject{{S(K::kCommanderId), T(id)},
                                             {S(K::kOpponentId), JsonData(userId)},
                                             {S(K::kWarEntryText), JsonData("c" + std::to_string(id))}}));
  }
  reply.insert_or_assign(S(K::kWarUnitsUsed), JsonData(std::move(units)));
  reply.insert_or_assign(S(K::kWarCommanderIds), JsonData(std::move(commanders)));
  return Ok(std::move(reply));
}

// ---- attacks ----

JsonData LocalClanWar::AttackCheck(const JsonData& params, const std::string& userId, bool start) {
  const std::string target = TextParam(params, K::kOpponentId);
  std::lock_guard lock(mutex_);
  Participant* attacker = FindIn(OwnSide(userId), userId);
  Participant* defender = FindIn(opponents_, target);
  // The attacker must be listed on the own side as well as the defender on the other: being in the
  // clan isn't enough. With 2 attacks per member, a third is refused.
  const bool allowed = PhaseAt(clock_()) == Phase::Battle && attacker != nullptr && defender != nullptr &&
                       attacker->attacksUsed < attacksPerMember_;
  if (!start) return Ok({{S(K::kResult), T(allowed ? kAttackAllowed : kAttackRefused)}});
  // No opponent to fight: a text payload instead of the defender.
  if (!allowed) return FakeGameServer::Element(0, JsonData(S("none")));
  // The attack is spent when it starts, so one that is never reported still counts as used.
  ++attacker->attacksUsed;
  Battle battle;
  battle.battleId = nextBattleId_++;
  battle.attackerId = userId;
  battle.defenderId = target;
  battle.time = clock_();
  // Recorded before any result exists. AttackReport looks it up by the id sent below and fills in
  // the rest.
  battles_.push_back(battle);
  const Wallet wallet = changeWallet_({});
  return Ok({{S(K::kBattleId), T(battle.battleId)},
                             {S(K::kOpponentId), JsonData(defender->userId)},
                             {S(K::kName), JsonData(defender->name)},
                             {S(K::kAvatar), JsonData(S(""))},
                             {S(K::kLevel), T(defender->level)},
                             {S(K::kFlowValue), T(0)},
                             {S(K::kClanName), JsonData(opponent_.name)},
                             {S(K::kWallet1), T(wallet[0])},
                             {S(K::kWallet2), T(wallet[1])},
                             {S(K::kPremium), T(wallet[3])},
                             {S(K::kStockRecords), JsonData(JsonList{})}});
}

// Takes the reports of a running attack; only the last one records a result. The war's phase isn't
// checked, so an attack begun in time can still be reported after the battle phase has ended.
JsonData LocalClanWar::AttackReport(const JsonData& params, const std::string& userId) {
  const int32_t phase = IntParam(params, K::kResult);
  int64_t battleId = 0;
  // Whether the id could be read is kept separately, so that an unreadable one doesn't match a
  // battle by its leftover value.
  const bool idRead = engine::TryParseInt64(TextParam(params, K::kBattleId), battleId);
  std::lock_guard lock(mutex_);
  const auto battle = std::find_if(battles_.begin(), battles_.end(), [&](const Battle& b) {
    return idRead && b.battleId == battleId && b.attackerId == userId;
  });
  if (battle == battles_.end() || phase < 1 || phase > kFinalPhase) return Refuse("no attack of that battle id");
  const Wallet wallet = changeWallet_({});
  const Points points = changePoints_({});
  JsonObject reply{{S(K::kResult), T(phase)},
                   {S(K::kWallet1), T(wallet[0])},
                   {S(K::kWallet2), T(wallet[1])},
                   {S(K::kWallet3), T(wallet[2])},
                   {S(K::kCappedPoints), T(points[0])},
                   {S(K::kPremium), T(wallet[3])}};
  // Earlier phases only get the current balances. A final report sent twice gets the same short
  // answer, and the first result stands.
  if (phase != kFinalPhase || battle->stars >= 0) return Ok(std::move(reply));
  // Clamping to at least 0 is also what marks the battle as finished, since a negative count means
  // it is still open.
  battle->stars = std::clamp(IntParam(params, K::kStars), 0, kMaxStars);
  battle->percent = std::clamp(IntParam(params, K::kPercent), 0, 100);
  battle->clientVersion = TextParam(params, K::kPhaseClientVersion);
  if (Participant* defender = FindIn(opponents_, battle->defenderId)) {
    // The best stars and the best percentage are kept independently: attacks of 2 stars at 60
    // percent and 1 star at 80 percent leave the defender with 2 and 80.
    defender->starsLost = std::max(defender->starsLost, battle->stars);
    defender->percentLost = std::max(defender->percentLost, battle->percent);
  }
  // A war attack brings no loot of its own, so the block goes out with zeros and the balances
  // above remain right.
  reply.insert_or_assign(S(K::kWarLootBlock), JsonData(JsonObject{{S(K::kWallet1), T(0)},
                                                                  {S(K::kWallet2), T(0)},
                                                                  {S(K::kWallet3), T(0)}}));
  // A single star is enough for the battle to count as won.
  reply.insert_or_assign(S(K::kBattleEntry),
                         JsonData(JsonObject{{S(K::kBattleId), T(battle->battleId)},
                                             {S(K::kPlayerId), JsonData(battle->defenderId)},
                                             {S(K::kStars), T(battle->stars)},
                                             {S(K::kPercent), T(battle->percent)},
                                             {S(K::kWon), JsonData(S(battle->stars > 0 ? K::kYesText : K::kNoText))},
                                             {S(K::kBattleTime), T(battle->time)}}));
  return Ok(std::move(reply));
}

JsonData LocalClanWar::KeepReport(const JsonData& params) {
  int64_t battleId = 0;
  if (!engine::TryParseInt64(TextParam(params, K::kBattleId), battleId)) return Refuse("no battle id");
  std::lock_guard lock(mutex_);
  const auto battle = std::find_if(battles_.begin(), battles_.end(), [&](const Battle& b) { return b.battleId == battleId; });
  if (battle == battles_.end()) return Refuse("no attack of that battle id");
  // Replaces the version AttackReport stored, so Replay sends the report with the version that
  // came with it.
  battle->clientVersion = TextParam(params, K::kReportClientVersion);
  battle->report = TextParam(params, K::kReportText);
  return FakeGameServer::Element(0);
}

// Gives nothing for an unreadable id, an unknown battle or one without a stored report, which
// leaves the answer to the caller.
std::optional<JsonData> LocalClanWar::Replay(const JsonData& params) const {
  int64_t battleId = 0;
  if (!engine::TryParseInt64(TextParam(params, K::kBattleId), battleId)) return std::nullopt;
  std::lock_guard lock(mutex_);
  for (const Battle& b : battles_) {
    if (b.battleId != battleId || b.report.empty()) continue;
    return Ok({{S(K::kReportClientVersion), JsonData(b.clientVersion)},
                               {S(K::kBattleId), T(b.battleId)},
                               {S(K::kReportText), JsonData(b.report)}});
  }
  return std::nullopt;
}

// The player isn't in any of these lists, so the callers return nothing for the player's own id.
// As with FindIn, the pointer is good only while the lock is held.
const LocalClanWar::Participant* LocalClanWar::FindAny(const std::string& userId) const {
  // The revealed war's opponents, else the file's (a visit before the reveal).
  for (const std::vector<Participant>* side : {&opponents_, &opponentsFile_, &alliesFile_}) {
    for (const Participant& p : *side) {
      if (p.userId == userId) return &p;
    }
  }
  return nullptr;
}

// No value means the id belongs to no participant; an empty list means a known participant without
// a layout. Serve turns the first case into an empty list as well.
std::optional<JsonData> LocalClanWar::Base(const JsonData& params) const {
  std::lock_guard lock(mutex_);
  const Participant* p = FindAny(TextParam(params, K::kPlayerId));
  if (p == nullptr) return std::nullopt;
  JsonList rows;
  for (const std::string& row : p->base) rows.push_back(JsonData(row));
  return FakeGameServer::Element(0, JsonData(std::move(rows)));
}

// A known participant gets an empty object, while anyone else falls back to the empty list set in
// Serve.
std::optional<JsonData> LocalClanWar::Inventory(const JsonData& params) const {
  std::lock_guard lock(mutex_);
  if (FindAny(TextParam(params, K::kPlayerId)) == nullptr) return std::nullopt;
  return FakeGameServer::Element(0, JsonData(JsonObject{}));
}

// ---- statistics and logs ----

JsonData LocalClanWar::MemberStats(const JsonData& params, const std::string& userId) {
  // Any kind other than 1, a missing one included, selects the opponent's side.
  const bool own = IntParam(params, K::kKind) == kOwnSide;
  std::lock_guard lock(mutex_);
  JsonList members;
  if (PhaseAt(clock_()) != Phase::None) {
    // Both branches are lvalues of the same type, so this binds to the stored side without copying
    // it.
    const std::vector<Participant>& side = own ? OwnSide(userId) : opponents_;
    for (size_t i = 0; i < side.size(); ++i) {
      const Participant& p = side[i];
      members.push_back(JsonData(JsonObject{{S(K::kWarMemberId), JsonData(p.userId)},
                                            {S(K::kWarMarkerNumber), T(static_cast<int64_t>(i + 1))},
                                            {S(K::kLevel), T(p.level)},
                                            {S(K::kWarFirstMemberValue), T(p.attacksUsed)},
                                            {S(K::kWarSecondMemberValue), T(p.starsLost)}}));
    }
  }
  return Ok({{S(K::kWarMemberList), JsonData(std::move(members))}});
}

JsonData LocalClanWar::SideStats(const std::string& userId) {
  std::lock_guard lock(mutex_);
  const std::vector<Participant>& own = OwnSide(userId);
  const auto statistics = [](const std::vector<Participant>& side, int32_t stars) {
    int32_t attacks = 0;
    int32_t threeStars = 0;
    for (const Participant& p : side) {
      attacks += p.attacksUsed;
      if (p.starsLost == kMaxStars) ++threeStars;
    }
    JsonObject out;
    const std::array<int32_t, 3> values = {stars, attacks, threeStars};
    for (size_t i = 0; i < values.size(); ++i) {
      // The key's number is the position plus one, so the order of the values above is part of the
      // protocol: the first key carries the stars, the second the attacks.
      out.insert_or_assign(S(K::kWarStatisticPrefix) + std::to_string(i + 1), T(values[i]));
    }
    return JsonData(std::move(out));
  };
  int32_t taken = 0;
  for (const Participant& p : own) taken += p.starsLost;
  return Ok({{S(K::kWarValue), T(OwnStars())},
                             {S(K::kWarOpponentWarValue), T(taken)},
                             {S(K::kWarOwnStatistics), statistics(own, OwnStars())},
                             {S(K::kWarOpponentStatistics), statistics(opponents_, taken)}});
}

JsonData LocalClanWar::BattleLog(const JsonData& params, const std::string& userId) {
  const bool own = IntParam(params, K::kKind) == kOwnSide;
  std::lock_guard lock(mutex_);
  JsonList list;
  // The player's clan's attacks are the battles kept; the opponent's attacks
  // are not played here.
  if (own) {
    // Battles are appended as they start, so walking backwards lists the newest first.
    for (auto it = battles_.rbegin(); it != battles_.rend(); ++it) {
      // Still being fought: there is no result to log yet.
      if (it->stars < 0) continue;
      const Participant* defender = FindIn(opponents_, it->defenderId);
      list.push_back(JsonData(JsonObject{{S(K::kBattleId), T(it->battleId)},
                                         {S(K::kWarAttackerId), JsonData(it->attackerId)},
                                         {S(K::kWarAttackerValue), T(1)},
                                         {S(K::kPlayerId), JsonData(it->defenderId)},
                                         {S(K::kName), JsonData(defender != nullptr ? defender->name : S(""))},
                                         {S(K::kStars), T(it->stars)},
                                         {S(K::kPercent), T(it->percent)},
                                         {S(K::kWon), JsonData(S(it->stars > 0 ? K::kYesText : K::kNoText))},
                                         {S(K::kBattleTime), T(it->time)},
                                         {S(K::kPhaseClientVersion), JsonData(it->clientVersion)}}));
    }
  }
  (void)userId;
  return FakeGameServer::Element(0, JsonData(std::move(list)));
}

// ---- rewards and the paid action ----

JsonData LocalClanWar::Claim(const std::string& userId) {
  std::lock_guard lock(mutex_);
  const Phase phase = PhaseAt(clock_());
  // The reward can be claimed once per war, from the result phase on and for as long as no new
  // search has replaced the war. own_ is searched as it stands, so a user not on the side built at
  // the start is refused.
  if (clans_.ClanOf(userId) == 0 || (phase != Phase::Result && phase != Phase::Over) || claimed_ ||
      FindIn(own_, userId) == nullptr) {
    return Refuse("nothing to claim");
  }
  // Set before the payout and under the same lock, so a repeated request is refused instead of
  // paid again.
  claimed_ = true;
  const Reward reward = ClaimedReward();
  // The wallet's order is the three resources and then premium, which is why premium is read at
  // index 3 throughout. The call returns the balances after the change.
  const Wallet wallet = changeWallet_({reward.resources[0], reward.resources[1], reward.resources[2], reward.premium});
  // The points hold the capped amount first and the counter second, in the change as well as in
  // the result.
  const Points points = changePoints_({reward.capped, reward.counter});
  return Ok({{S(K::kWallet1), T(wallet[0])},
                             {S(K::kWallet2), T(wallet[1])},
                             {S(K::kWallet3), T(wallet[2])},
                             {S(K::kPremium), T(wallet[3])},
                             {S(K::kCounterPoints), T(points[1])},
                             {S(K::kWarRewardCapped), T(points[0])}});
}

JsonData LocalClanWar::PaidAction(const JsonData& params) {
  const int32_t price = IntParam(params, K::kPremium);
  const int32_t unit = IntParam(params, K::kUnitId);
  const int32_t commander = IntParam(params, K::kCommanderId);
  std::lock_guard lock(mutex_);
  const int64_t now = clock_();
  // The first request at price 0 is free, and later ones only once the interval has passed: with
  // an interval of 3600 and the last one at 1000, the next is free from 4600. Asked too early, a
  // price of 0 isn't free and falls to the refusal below.
  const bool free = price == 0 && (!lastFreeAction_ || now >= *lastFreeAction_ + freeActionInterval_);
  // A paid request names both a troop and a commander, at the table's price.
  if (!free && (price != paidActionPrice_ || price <= 0 || unit <= 0 || commander <= 0)) {
    return Refuse("the price is not the table's");
  }
  const Wallet wallet = changeWallet_({});
  // A short balance is a normal reply with its own result code, not a refusal, and nothing is
  // charged.
  if (!free && wallet[3] < price) {
    return Ok({{S(K::kResultKind), T(kActionShort)}});
  }
  const Wallet after = free ? wallet : changeWallet_({0, 0, 0, -price});
  // Only a free action restarts the interval; paying doesn't push the next free one back.
  if (free) lastFreeAction_ = now;
  return Ok({{S(K::kResultKind), T(kActionGranted)},
                             {S(K::kSquadValues[1]), T(squadCapacity_[0])},
                             {S(K::kPremium), T(after[3])},
                             {S(K::kSquadValues[3]), T(squadCapacity_[1])},
                             {S(K::kSquadFirst), T(now)}});
}

// ---- for tests and the run ----

std::vector<LocalClanWar::Participant> LocalClanWar::opponents() const {
  // These getters hand out copies made under the lock, so callers can read them at leisure but
  // won't see later changes.
  std::lock_guard lock(mutex_);
  return opponents_;
}

// The list as loaded, which stays the same through a war; opponents() shows the stars lost in it.
std::vector<LocalClanWar::Participant> LocalClanWar::opponentsOnFile() const {
  std::lock_guard lock(mutex_);
  return opponentsFile_;
}

// Returns the whole own side, the player at the front included. It is empty when no search has
// been started.
std::vector<LocalClanWar::Participant> LocalClanWar::allies() const {
  std::lock_guard lock(mutex_);
  return own_;
}

// Includes attacks not yet finished, recognisable by their negative stars.
std::vector<LocalClanWar::Battle> LocalClanWar::battles() const {
  std::lock_guard lock(mutex_);
  return battles_;
}

bool LocalClanWar::claimed() const {
  std::lock_guard lock(mutex_);
  return claimed_;
}

// The first and second track in that order, each at 1 when a war starts.
std::array<int32_t, 2> LocalClanWar::trackLevels() const {
  std::lock_guard lock(mutex_);
  return trackLevels_;
}

}  // namespace localserver
