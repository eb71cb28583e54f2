/*
 * Serves a seven-day reward calendar: what each day gives, which days are taken and which day it
 * is now. The constructor reads it from the JSON file and refuses a malformed one. Reply then
 * either records a claim of the current day or answers with the whole calendar. The current day
 * comes from the clock, counted from the first call that asks for it. The two setup functions
 * change the same State under the same mutex, so the next reply shows their effect.
 */
#include "tools/localserver/LocalFeaturesE.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

#include "engine/io/Paths.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalParams.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
using params::ListOf;
using params::Refuse;
using params::S;
using params::Text;
using params::Whole;
namespace K = game::ProtocolKeys;

// The file must list exactly this many days, and a claim is accepted only for days 1 to 7.
constexpr size_t kCalendarDays = 7;
// The kind of a day's reward as the client reads it: an item, else a commander.
constexpr int32_t kItemReward = 1, kCommanderReward = 0;

}  // namespace

struct LocalFeaturesE::State {
  struct Day {
    int64_t reward = 0, count = 0;
    bool item = false;
  };
  std::mutex mutex;
  std::function<int64_t()> now;
  std::vector<Day> days;
  int64_t startDay = 1;
  // Holds day numbers counted from 1, while the days vector is indexed from 0.
  std::set<int64_t> claimed;
  // The server time of the first request; the calendar's days count from it.
  int64_t firstRequest = -1;

  // The caller holds the mutex, as the first call also stores the starting time.
  int64_t CurrentDay() {
    const int64_t at = now();
    if (firstRequest < 0) firstRequest = at;
    // Only whole days count: from a startDay of 3, two and a half days later gives 5. A clock that
    // went back counts as no time passed. The result has no upper limit and can pass 7.
    return startDay + std::max<int64_t>(at - firstRequest, 0) / kDaySeconds;
  }
};

LocalFeaturesE::LocalFeaturesE(const std::string& dataDir, std::function<int64_t()> now)
    : state_(std::make_unique<State>()) {
  const std::string path = engine::PathCombine(dataDir, kFile);
  const JsonData file = params::ReadObjectFile(path);
  const JsonData* calendar = file.If<JsonObject>()->find("calendar");
  const JsonObject* c = calendar != nullptr ? calendar->If<JsonObject>() : nullptr;
  if (c == nullptr) Refuse(path, "\"calendar\" is not an object");
  State& s = *state_;
  s.now = std::move(now);
  for (const JsonData& entry : ListOf(*c, "days", path)) {
    const JsonObject* day = entry.If<JsonObject>();
    if (day == nullptr) Refuse(path, "a calendar day is not an object");
    s.days.push_back({Whole(*day, "reward", path), Whole(*day, "count", path), Whole(*day, "item", path) != 0});
  }
  if (s.days.size() != kCalendarDays) Refuse(path, "the calendar has not seven days");
  s.startDay = Whole(*c, "day", path);
  if (s.startDay < 1) Refuse(path, "\"day\" is below 1");
  for (const JsonData& day : ListOf(*c, "claimed", path)) {
    const int64_t* number = day.If<int64_t>();
    if (number == nullptr) Refuse(path, "a claimed day is not a number");
    s.claimed.insert(*number);
  }
}

LocalFeaturesE::~LocalFeaturesE() = default;

JsonData LocalFeaturesE::Reply(int32_t command, const JsonData& params) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  // Worked out before the command is looked at, so a claim can also be the call that starts the
  // count.
  const int64_t today = s.CurrentDay();
  if (command == 360008) {
    const int32_t day = params::IntParam(params, K::kData);
    // Only the current day can be claimed. A past or future day, or any day once the calendar has
    // passed 7, changes nothing and gets the same empty answer. A repeated claim leaves the set as
    // it is.
    if (day == today && day >= 1 && day <= static_cast<int64_t>(kCalendarDays)) s.claimed.insert(day);
    return JsonData(JsonObject{});
  }
  JsonList values, entries;
  for (size_t i = 0; i < s.days.size(); ++i) {
    const State::Day& day = s.days[i];
    // Index 0 is day 1, hence the added 1.
    values.push_back(Text(s.claimed.count(static_cast<int64_t>(i) + 1) > 0 ? 1 : 0));
    entries.push_back(JsonData(JsonObject{{S(K::kSlotEntryId), Text(day.reward)},
                                          {S(K::kSlotCount), Text(day.count)},
                                          {S(K::kKind), Text(day.item ? kItemReward : kCommanderReward)}}));
  }
  return JsonData(JsonObject{{S(K::kSlotFirst), Text(0)},
                             {S(K::kSlotSecond), Text(0)},
                             {S(K::kSlotThird), Text(today)},
                             {S(K::kSlotFourth), Text(s.claimed.count(today) > 0 ? 1 : 0)},
                             {S(K::kSlotFifth), Text(0)},
                             {S(K::kSlotValues), JsonData(std::move(values))},
                             {S(K::kSlotEntries), JsonData(std::move(entries))}});
}

// Returns whether today was taken before, so that a caller can put it back.
bool LocalFeaturesE::SetTodayTakenForSetup(bool taken) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  const int64_t today = s.CurrentDay();
  const bool before = s.claimed.count(today) > 0;
  if (taken) {
    s.claimed.insert(today);
  } else {
    s.claimed.erase(today);
  }
  return before;
}

int64_t LocalFeaturesE::SetCurrentDayForSetup(int64_t day) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  const int64_t before = s.CurrentDay();
  // Shifts the start instead of the clock's origin. With a startDay of 1 and two days passed, the
  // day is 3; asking for 5 makes startDay 3, and 3 + 2 gives 5.
  s.startDay += day - before;
  return before;
}

std::shared_ptr<LocalFeaturesE> ServeFeaturesE(FakeGameServer& server, const std::string& dataDir,
                                               std::function<int64_t()> now) {
  auto features = std::make_shared<LocalFeaturesE>(dataDir, std::move(now));
  for (int32_t command : LocalFeaturesE::kCommands) {
    // The handlers share ownership, so the calendar lives as long as any of them does.
    server.SetReply(command, [features](const FakeGameServer::Command& c) {
      return FakeGameServer::Element(0, features->Reply(c.command, c.params));
    });
  }
  return features;
}

}  // namespace localserver
