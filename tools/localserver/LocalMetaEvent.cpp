/*
 * Keeps one clan event in memory for the run and answers the server's three event commands from
 * it. The constructor fills the state from the JSON file, Serve ties the commands to the handlers,
 * and each handler first turns away a player without a clan. TaskAction adds to score, points and
 * the pending gain; StateReply reports these and clears the gain; Claim checks the same score and
 * points before giving the item. One state serves whichever player asks, and the mutex guards it
 * in the handlers. Nothing is written back to the file.
 */
#include "tools/localserver/LocalMetaEvent.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalClan.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

std::string S(std::string_view text) { return std::string(text); }

// Reads a number leniently: an integer as it is, a double cut towards zero (2.9 gives 2). A
// missing key or another type, numeric text included, gives the fallback instead of an error.
int64_t Number(const JsonObject& o, std::string_view key, int64_t fallback = 0) {
  const JsonData* value = o.find(key);
  if (value == nullptr) return fallback;
  if (const int64_t* n = value->If<int64_t>()) return *n;
  if (const double* d = value->If<double>()) return static_cast<int64_t>(*d);
  return fallback;
}

// The element's own code stays 0 even for a refusal; the result is told in the payload's status
// alone.
JsonData Status(int64_t status) {
  JsonObject reply;
  // As decimal text, which the client reads as it reads a number.
  reply.insert_or_assign(S(K::kStatus), JsonData(std::to_string(status)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData N(int64_t n) { return JsonData(n); }

}  // namespace

// A missing number takes its default, but an unreadable file, a root that is not an object or a
// malformed task throws, so no half-read event is served. The clan object is held by reference and
// must outlive this one.
LocalMetaEvent::LocalMetaEvent(const std::string& dataDir, const LocalClan& clans, std::function<int64_t()> now)
    : clans_(clans), now_(std::move(now)) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) throw std::runtime_error("local server: " + path + ": missing");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* o = root.If<JsonObject>();
  if (o == nullptr) throw std::runtime_error("local server: " + path + ": not a JSON object");
  state_.points = static_cast<int32_t>(Number(*o, "points"));
  state_.phase = static_cast<int32_t>(Number(*o, "phase", 1));
  state_.phaseSeconds = Number(*o, "phase_seconds");
  state_.cooldown = static_cast<int32_t>(Number(*o, "cooldown"));
  state_.score = static_cast<int32_t>(Number(*o, "score"));
  state_.claimThreshold = static_cast<int32_t>(Number(*o, "claim_threshold"));
  if (const JsonData* item = o->find("reward_item"); item != nullptr && item->If<std::string>()) {
    state_.rewardItem = *item->If<std::string>();
  }
  if (const JsonData* tasks = o->find("tasks")) {
    const JsonList* list = tasks->If<JsonList>();
    if (list == nullptr) throw std::runtime_error("local server: " + path + ": tasks is not a list");
    for (const JsonData& element : *list) {
      const JsonObject* t = element.If<JsonObject>();
      if (t == nullptr) throw std::runtime_error("local server: " + path + ": a task that is not an object");
      Task task{.id = static_cast<int32_t>(Number(*t, "id")),
                .current = static_cast<int32_t>(Number(*t, "current")),
                .target = static_cast<int32_t>(Number(*t, "target", 1)),
                .value = static_cast<int32_t>(Number(*t, "value")),
                .multiplier = static_cast<int32_t>(Number(*t, "multiplier", 1))};
      // With a target of 0 a fresh task would already meet TaskAction's check for a finished one
      // and could never be worked on.
      if (task.id <= 0 || task.target <= 0) throw std::runtime_error("local server: " + path + ": a task without id or target");
      state_.tasks.push_back(task);
    }
  }
  if (const JsonData* scores = o->find("scores"); scores != nullptr && scores->If<JsonObject>()) {
    for (const auto& [user, value] : *scores->If<JsonObject>()) {
      // A score that is not an integer is passed over, and the ranking then counts that member as
      // 0.
      if (const int64_t* n = value.If<int64_t>()) state_.scores[user] = static_cast<int32_t>(*n);
    }
  }
}

// The handlers capture this object, so it must outlive the server's use of them.
void LocalMetaEvent::Serve(FakeGameServer& server) {
  server.SetReply(460001, [this](const FakeGameServer::Command& c) { return StateReply(c.userId); });
  server.SetReply(460002, [this](const FakeGameServer::Command& c) { return Claim(c.userId); });
  server.SetReply(460003, [this](const FakeGameServer::Command& c) { return TaskAction(c.params, c.userId); });
}

// The caller must hold mutex_, since this may write phaseEnds. The first call fixes the end of the
// phase: at 1000 with 86400 seconds to run it becomes 87400, and later calls leave it alone.
// Without a clock the time is 0.
int64_t LocalMetaEvent::NowLocked() {
  const int64_t now = now_ ? now_() : 0;
  if (state_.phaseEnds < 0) state_.phaseEnds = now + state_.phaseSeconds;
  return now;
}

// Returns a copy made under the lock, so the caller can read it while commands go on changing the
// event.
LocalMetaEvent::State LocalMetaEvent::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

JsonData LocalMetaEvent::StateReply(const std::string& userId) {
  const int32_t clanId = clans_.ClanOf(userId);
  if (clanId == 0) return Status(kNoClan);
  struct Ranked {
    std::string userId, name;
    int32_t rank = 0, score = 0;
  };
  std::vector<Ranked> ranked;
  // Held until the gain is cleared below; otherwise a task finished between building the reply and
  // clearing would be lost untold.
  std::lock_guard lock(mutex_);
  for (const LocalClan::Clan& clan : clans_.clans()) {
    if (clan.id != clanId) continue;
    for (const LocalClan::Member& m : clan.members) {
      const auto listed = state_.scores.find(m.userId);
      // The asking player's score is the one kept by TaskAction, even if the file lists that user
      // too; another member's comes from the file, or is 0.
      const int32_t score = m.userId == userId ? state_.score : listed != state_.scores.end() ? listed->second : 0;
      ranked.push_back({m.userId, m.nickname, m.rank, score});
    }
  }
  // Highest score first; the stable sort leaves members with equal scores in the clan's own order.
  // The place sent below is the index plus one, so equal scores still get different places.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
  JsonList players;
  for (size_t i = 0; i < ranked.size(); ++i) {
    players.push_back(JsonData(JsonObject{{S(K::kPlayerId), JsonData(ranked[i].userId)},
                                          {S(K::kText2), JsonData(ranked[i].name)},
                                          {S(K::kValue1), N(ranked[i].rank)},
                                          {S(K::kValue2), N(ranked[i].score)},
                                          {S(K::kValue3), N(static_cast<int64_t>(i + 1))}}));
  }
  JsonList tasks;
  JsonObject progress{{S(K::kMetaProgressValue), N(state_.score)},
                      {S(K::kMetaProgressFlag), N(state_.claimed ? 1 : 0)}};
  // At most ten tasks go out. A task's value is sent apart from its entry, in the progress object
  // under its position counted from 1, so the first task's value is under "1".
  for (size_t i = 0; i < state_.tasks.size() && i < 10; ++i) {
    const Task& t = state_.tasks[i];
    tasks.push_back(JsonData(JsonObject{{S(K::kMetaEntryId), N(t.id)},
                                        {S(K::kValue1), N(t.current)},
                                        {S(K::kValue2), N(t.target)},
                                        {S(K::kMetaLast), N(t.multiplier)}}));
    progress.insert_or_assign(std::to_string(i + 1), N(t.value));
  }
  const int64_t now = NowLocked();
  JsonList completed;
  for (int32_t n : state_.completed) completed.push_back(N(n));
  // Both countdowns are seconds left, held at 0 once past: an end of 87400 at time 1100 gives
  // 86300.
  JsonObject reply{{S(K::kStatus), N(kDone)},
                   {S(K::kMetaCounter1), N(state_.points)},
                   {S(K::kMetaCounter2), N(state_.phase)},
                   {S(K::kMetaCounter3), N(std::max<int64_t>(state_.phaseEnds - now, 0))},
                   {S(K::kMetaCounter4), N(std::max<int64_t>(state_.cooldownEnds - now, 0))},
                   {S(K::kMetaEntries), JsonData(std::move(tasks))},
                   {S(K::kMetaProgress), JsonData(std::move(progress))},
                   {S(K::kMetaPlayers), JsonData(std::move(players))},
                   {S(K::kMetaFurther), N(state_.gain)}};
  // What was gained is told once.
  if (!state_.completed.empty()) reply.insert_or_assign(S(K::kMetaIds), JsonData(std::move(completed)));
  state_.gain = 0;
  state_.completed.clear();
  return FakeGameServer::Element(0, std::move(reply));
}

// The checks run from the event to the task to the clock, and the first that fails decides the
// answer: a finished task is reported as done even during the cooldown. A refused action changes
// nothing but may start the phase's countdown.
JsonData LocalMetaEvent::TaskAction(const JsonData& params, const std::string& userId) {
  if (clans_.ClanOf(userId) == 0) return Status(kNoClan);
  const JsonObject* p = params.If<JsonObject>();
  const int64_t number = p != nullptr ? Number(*p, K::kMetaEntryId) : 0;
  std::lock_guard lock(mutex_);
  const int64_t now = NowLocked();
  if (state_.phase != 1) return Status(kTaskPhaseOver);
  // The number is a position in the task list counted from 1, not looked up by the task's id.
  // Missing parameters give 0 and end here, and testing for below 1 first keeps a negative number
  // out of the unsigned cast.
  if (number < 1 || static_cast<size_t>(number) > state_.tasks.size()) return Status(kTaskNotOpen);
  Task& task = state_.tasks[static_cast<size_t>(number - 1)];
  if (task.current >= task.target) return Status(kTaskDone);
  if (now < state_.cooldownEnds) return Status(kTaskCooling);
  ++task.current;
  // Reached once per task, because a finished one is refused above, so its value is added a single
  // time.
  if (task.current == task.target) {
    state_.score += task.value;
    state_.points += task.value;
    state_.gain += task.value;
    state_.completed.push_back(static_cast<int32_t>(number));
  }
  // The cooldown is shared by all tasks. An action at 1000 with 600 seconds blocks until 1599 and
  // is open again at 1600.
  state_.cooldownEnds = now + state_.cooldown;
  return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), N(kDone)}, {S(K::kMetaValue), N(state_.cooldown)}});
}

// The claimed flag is tested before score and points, so a second claim is told it was already
// made. Claiming spends neither of them.
JsonData LocalMetaEvent::Claim(const std::string& userId) {
  if (clans_.ClanOf(userId) == 0) return Status(kNoClan);
  std::lock_guard lock(mutex_);
  if (state_.phase != 2) return Status(kClaimNotOpen);
  if (state_.claimed) return Status(kClaimedAlready);
  if (state_.score <= 0) return Status(kClaimNoScore);
  if (state_.points < state_.claimThreshold) return Status(kClaimLevelNotReached);
  state_.claimed = true;
  return FakeGameServer::Element(0, JsonObject{{S(K::kStatus), N(kDone)}, {S(K::kMetaText), JsonData(state_.rewardItem)}});
}

}  // namespace localserver
