/*
 * Loads buffs, tasks, points and a notice from a JSON file into one state object and answers a
 * fixed set of commands from it. ServeFeaturesA builds the object and registers a handler for each
 * command; the handlers share the object, so a claim made through one command shows in the next
 * list. Reply takes the state's lock and picks a helper, which reads or changes the state and
 * wraps its result as a reply element. Loading is strict and throws on a malformed file, while
 * request parameters are read leniently and a bad one leads to a refusal or an empty result.
 * Changes live in memory only, so a new object starts from the file again.
 */
#include "tools/localserver/LocalFeaturesA.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/text/NumberText.h"
#include "game/data/GameConstants.h"
#include "game/data/TablePacker.h"
#include "game/json/JsonCodec.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

using Task = std::array<int32_t, 5>;  // id, target, progress, reward points, state (-1 claimed)
constexpr int32_t kMaxRefreshes = 3;
constexpr int32_t kRefused = -1;
// Equal to kRefused but used apart from it: this one is stored in a task's state and sent with the
// task, the other stands in for a result.
constexpr int32_t kClaimedState = -1;
// A key of the data file alone; BuffListReply swaps it for an absolute start time before a buff is
// sent.
constexpr std::string_view kStartAgo = "start_ago";

// Being noreturn, it lets callers test a pointer, refuse, and use the pointer on the next line
// without an else.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw std::runtime_error("local server: " + path + ": " + what);
}

std::string S(std::string_view text) { return std::string(text); }

}  // namespace

// Defined here so that the header needs only a forward declaration. The constructor fills it
// without the lock, as no other thread can reach the object yet.
struct FeaturesAState {
  // Taken by the public methods, not by the helpers that receive the state. It is not recursive,
  // so a helper must not lock it again.
  std::mutex mutex;
  int32_t points = 0;
  int32_t refreshesUsed = 0;
  std::vector<Task> tasks;
  // Replacements for refreshes, matched by task id. They are copied and not used up, so the same
  // spare can be dealt again.
  std::vector<Task> spareTasks;
  // The points each milestone needs: the game constants' thresholds, which
  // the client reads from the same table.
  std::array<int32_t, 3> thresholds{};
  std::array<bool, 3> milestoneClaimed{};
  // One list serves all three milestones.
  JsonList milestoneRewards;
  JsonList buffs;
  // Only membership is tested, so an id claimed twice does no harm.
  std::vector<int32_t> claimedBuffs;
  JsonObject notice;
  std::function<int64_t()> now;
};

namespace {

using Features = FeaturesAState;

// Accepts an empty list but refuses an absent key, a value that is not a list, and a task without
// exactly five integers.
std::vector<Task> ReadTasks(const JsonObject& root, std::string_view key, const std::string& path) {
  std::vector<Task> out;
  const JsonData* value = root.find(key);
  const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
  if (list == nullptr) Refuse(path, "\"" + S(key) + "\" is not a list");
  for (const JsonData& item : *list) {
    const JsonList* values = item.If<JsonList>();
    if (values == nullptr || values->size() != 5) Refuse(path, "a task is not five numbers");
    Task task{};
    for (size_t i = 0; i < 5; ++i) {
      const int64_t* number = (*values)[i].If<int64_t>();
      // The range is checked before the cast, so 3000000000 is refused instead of wrapping to a
      // negative number.
      if (number == nullptr || *number < INT32_MIN || *number > INT32_MAX) Refuse(path, "a task value is not a number");
      task[i] = static_cast<int32_t>(*number);
    }
    out.push_back(task);
  }
  return out;
}

// Lenient on purpose of its callers: an absent key or another type gives 0. Text is parsed up to
// the first character that is not a digit, so "12x" gives 12, while "x" or a number too large for
// int32_t leaves 0. Callers cannot tell a 0 that was sent from one that was not.
int32_t IntOf(const JsonObject& object, std::string_view key) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return 0;
  if (const int64_t* number = value->If<int64_t>()) return static_cast<int32_t>(*number);
  if (const std::string* text = value->If<std::string>()) {
    int32_t parsed = 0;
    std::from_chars(text->data(), text->data() + text->size(), parsed);
    return parsed;
  }
  return 0;
}

JsonData BuffListReply(Features& f) {
  const int64_t now = f.now();
  JsonList buffs;
  for (const JsonData& item : f.buffs) {
    // A copy, so that the stored buff keeps its start_ago for the next list. The dereference
    // relies on the constructor having checked that each buff is an object.
    JsonObject buff = *item.If<JsonObject>();
    const int32_t id = IntOf(buff, K::kBuildingId);
    const int64_t ago = IntOf(buff, kStartAgo);
    buff.erase(kStartAgo);
    // The start moves with the clock: with now at 1900000000 and start_ago 3600 the text sent is
    // "1899996400".
    buff.insert_or_assign(S(K::kBuffStart), JsonData(std::to_string(now - ago)));
    const bool claimed = std::find(f.claimedBuffs.begin(), f.claimedBuffs.end(), id) != f.claimedBuffs.end();
    // The same key means different things by place: here "1" for claimed and "2" for unclaimed, in
    // a task its state, and at the top of the reply the three milestone flags.
    buff.insert_or_assign(S(K::kBuffIds), JsonData(std::string(claimed ? "1" : "2")));
    buffs.emplace_back(std::move(buff));
  }
  // The task records in their wire form: five numbers under their keys.
  std::string slotText = "[";
  for (const Task& t : f.tasks) {
    // The text starts as "[", so a length above 1 means a record is already there and a comma is
    // due. Without tasks the result is the valid "[]". The values are integers and need no
    // escaping.
    if (slotText.size() > 1) slotText += ",";
    slotText += "{\"" + S(K::kSlot) + "\":" + std::to_string(t[0]) + ",\"" + S(K::kValue) + "\":" +
                std::to_string(t[1]) + ",\"" + S(K::kSecondValue) + "\":" + std::to_string(t[2]) + ",\"" +
                S(K::kFourthValue) + "\":" + std::to_string(t[3]) + ",\"" + S(K::kBuffIds) + "\":" +
                std::to_string(t[4]) + "}";
  }
  JsonData slots = game::JsonCodec::Deserialize(slotText + "]");
  // The tasks renew at the next midnight of the run's clock.
  const int64_t toMidnight = 86400 - now % 86400;
  JsonObject settings;
  settings.insert_or_assign(S(K::kSlotList), JsonData(std::move(slots)));
  settings.insert_or_assign(S(K::kRatio), JsonData(std::to_string(toMidnight)));
  settings.insert_or_assign(S(K::kBuffMode), JsonData(int64_t{f.refreshesUsed}));
  JsonList claims;
  for (bool claimed : f.milestoneClaimed) claims.emplace_back(int64_t{claimed ? 1 : 0});
  JsonObject reply;
  reply.insert_or_assign(S(K::kFirstNumber), JsonData(std::to_string(f.points)));
  reply.insert_or_assign(S(K::kBuffIds), JsonData(std::move(claims)));
  reply.insert_or_assign(S(K::kBuffSettings), JsonData(std::move(settings)));
  reply.insert_or_assign(S(K::kBuffList), JsonData(std::move(buffs)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData TaskClaimReply(Features& f, const JsonData& params) {
  const JsonObject* p = params.If<JsonObject>();
  const int32_t id = p != nullptr ? IntOf(*p, K::kId) : 0;
  // Stays refused unless a task pays out. The element's own status is 0 either way, so the client
  // learns of a refusal from the total.
  int32_t total = kRefused;
  for (Task& t : f.tasks) {
    // A task pays only if its progress has reached its target and its state is still 0. Setting
    // the state to claimed is what makes a second claim fail: 35 points and a reward of 10 give 45
    // once, then -1.
    if (t[0] != id || t[2] < t[1] || t[4] != 0) continue;
    t[4] = kClaimedState;
    f.points += t[3];
    total = f.points;
    break;
  }
  JsonObject reply;
  reply.insert_or_assign(S(K::kPointTotal), JsonData(int64_t{total}));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

JsonData TaskRefreshReply(Features& f, const JsonData& params) {
  const JsonObject* p = params.If<JsonObject>();
  const int32_t id = p != nullptr ? IntOf(*p, K::kBuffEntry) : 0;
  if (f.refreshesUsed < kMaxRefreshes) {
    for (Task& t : f.tasks) {
      // A claimed task is not replaced, and neither that case nor an unknown id uses up a refresh.
      if (t[0] != id || t[4] != 0) continue;
      for (const Task& spare : f.spareTasks) {
        // Replaces the whole record, progress and state included. The loop runs on, so the last
        // spare with the id wins. The refresh is counted even if no spare matches.
        if (spare[0] == id) t = spare;
      }
      ++f.refreshesUsed;
      break;
    }
  }
  std::string entryText = "[";
  for (const Task& t : f.tasks) {
    if (entryText.size() > 1) entryText += ",";
    // The same five numbers as in the buff list, in the same order but under other keys. The full
    // task list is sent whether or not a refresh took place, so a fourth request repeats the tasks
    // with the count still at 3.
    entryText += "{\"" + S(K::kBuffEntry) + "\":" + std::to_string(t[0]) + ",\"" + S(K::kBuffValue1) + "\":" +
                 std::to_string(t[1]) + ",\"" + S(K::kBuffValue2) + "\":" + std::to_string(t[2]) + ",\"" +
                 S(K::kBuffValue3) + "\":" + std::to_string(t[3]) + ",\"" + S(K::kBuffValue4) + "\":" +
                 std::to_string(t[4]) + "}";
  }
  JsonData entries = game::JsonCodec::Deserialize(entryText + "]");
  JsonObject box;
  box.insert_or_assign(S(K::kBuffEntries), JsonData(std::move(entries)));
  box.insert_or_assign(S(K::kListState), JsonData(int64_t{f.refreshesUsed}));
  JsonObject reply;
  reply.insert_or_assign(S(K::kBuffBox), JsonData(std::move(box)));
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// A milestone's rewards while its points are reached and it is not
// claimed; none otherwise.
JsonData MilestoneReply(Features& f, const JsonData& params, bool claim) {
  const JsonObject* p = params.If<JsonObject>();
  const int32_t step = p != nullptr ? IntOf(*p, K::kStep) : 0;
  JsonObject reply;
  // The range test comes first because the later terms index with step - 1; a missing step reads
  // as 0 and stops there. Reaching the threshold exactly is enough, so 100 points open a milestone
  // that needs 100.
  const bool open = step >= 1 && step <= 3 && f.points >= f.thresholds[step - 1] && !f.milestoneClaimed[step - 1];
  // Filled in before the claim is recorded, so the claiming reply still carries the rewards.
  reply.insert_or_assign(S(K::kRewardList), JsonData(open ? f.milestoneRewards : JsonList{}));
  if (open && claim) {
    f.milestoneClaimed[step - 1] = true;
    // Every milestone claimed starts the track again.
    if (f.milestoneClaimed[0] && f.milestoneClaimed[1] && f.milestoneClaimed[2]) {
      // Points are not spent by single claims; they drop to 0 when the last of the three is
      // claimed, and any surplus goes with them.
      f.milestoneClaimed = {};
      f.points = 0;
    }
  }
  return FakeGameServer::Element(0, JsonData(std::move(reply)));
}

// The milestones' thresholds of the game constants table beside the file;
// without the table, the constants' defaults.
void ReadThresholds(const std::string& dataDir, std::array<int32_t, 3>& thresholds) {
  const game::GameConstants defaults;
  // Set before the table is read, so a threshold without a row keeps its default.
  thresholds = {defaults.ListThreshold1, defaults.ListThreshold2, defaults.ListThreshold3};
  const std::string path = engine::PathCombine(dataDir, kConstantsFile);
  if (!engine::FileIO::Exists(path)) return;
  constexpr std::string_view kKeys[] = {"list_threshold1", "list_threshold2", "list_threshold3"};
  for (const std::vector<std::string>& cells : game::TablePacker::ReadTableFile(path)) {
    if (cells.size() < 2) continue;
    for (size_t i = 0; i < thresholds.size(); ++i) {
      // The parse writes straight into the threshold, so a matching row takes effect inside this
      // condition and only a failed parse enters the branch. Rows with other names are passed
      // over, and a repeated name overwrites the earlier value.
      if (cells[0] == kKeys[i] && !engine::TryParseInt32(cells[1], thresholds[i])) {
        Refuse(path, S(kKeys[i]) + " is not a number");
      }
    }
  }
}

JsonData BuffClaimReply(Features& f, const JsonData& params) {
  const JsonObject* p = params.If<JsonObject>();
  // The id is recorded without a look at the buff list, and the reply is the same empty object in
  // each case; the claim shows in the next list.
  if (p != nullptr) f.claimedBuffs.push_back(IntOf(*p, K::kBuffFifth));
  return FakeGameServer::Element(0, JsonData(JsonObject()));
}

}  // namespace

LocalFeaturesA::LocalFeaturesA(const std::string& dataDir, std::function<int64_t()> now)
    : state_(std::make_unique<FeaturesAState>()) {
  const std::string path = engine::PathCombine(dataDir, kFeaturesAFile);
  const std::optional<std::string> text = engine::FileIO::ReadAllText(path);
  if (!text) Refuse(path, "cannot be read");
  const JsonData root = game::JsonCodec::Deserialize(*text);
  const JsonObject* object = root.If<JsonObject>();
  if (object == nullptr) Refuse(path, "not a JSON object");
  Features* f = state_.get();
  f->now = std::move(now);
  f->points = IntOf(*object, "points");
  f->refreshesUsed = IntOf(*object, "refreshes_used");
  f->tasks = ReadTasks(*object, "tasks", path);
  f->spareTasks = ReadTasks(*object, "spare_tasks", path);
  // Both lists get the same check, and all elements are tested before the list is stored.
  // BuffListReply depends on this when it dereferences each buff.
  for (const auto& [key, target] : {std::pair{"milestone_rewards", &f->milestoneRewards}, {"buffs", &f->buffs}}) {
    const JsonData* value = object->find(key);
    const JsonList* list = value != nullptr ? value->If<JsonList>() : nullptr;
    if (list == nullptr) Refuse(path, "\"" + std::string(key) + "\" is not a list");
    for (const JsonData& item : *list) {
      if (item.If<JsonObject>() == nullptr) Refuse(path, "an element of \"" + std::string(key) + "\" is not an object");
    }
    *target = *list;
  }
  ReadThresholds(dataDir, f->thresholds);
  const JsonData* notice = object->find("notice");
  if (notice == nullptr || notice->If<JsonObject>() == nullptr) Refuse(path, "\"notice\" is not an object");
  f->notice = *notice->If<JsonObject>();
}

// Defaulted here and not in the header because unique_ptr needs the complete FeaturesAState to
// delete it.
LocalFeaturesA::~LocalFeaturesA() = default;

JsonData LocalFeaturesA::Reply(int32_t command, const JsonData& params) {
  Features& f = *state_;
  // Held for the whole command, so a check and the change that follows it, as in a claim, cannot
  // interleave with another request.
  std::lock_guard lock(f.mutex);
  switch (command) {
    case 350001: return BuffListReply(f);
    case 350002: return BuffClaimReply(f, params);
    case 350003: return MilestoneReply(f, params, true);
    case 350004: return MilestoneReply(f, params, false);
    case 350005: return TaskClaimReply(f, params);
    case 350006: return TaskRefreshReply(f, params);
    case 270002: {
      JsonObject reply;
      // Taken from the stored notice itself, so the latest id and the notice sent by 270003 cannot
      // disagree.
      reply.insert_or_assign(S(K::kLatestId), JsonData(std::to_string(IntOf(f.notice, K::kNoticeId))));
      return FakeGameServer::Element(0, JsonData(std::move(reply)));
    }
    case 270003: return FakeGameServer::Element(0, JsonData(f.notice));
    default: return FakeGameServer::Element(kRefused);
  }
}

// Leaves the milestone flags alone, so a claimed milestone stays claimed whatever points are set.
int32_t LocalFeaturesA::SetPointsForSetup(int32_t points) {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->points, points);
}

// A false result can mean either unclaimed or out of range. Marking all three claimed here does
// not restart the track; only a claim through MilestoneReply does.
bool LocalFeaturesA::SetMilestoneClaimedForSetup(int32_t step, bool claimed) {
  std::lock_guard lock(state_->mutex);
  if (step < 1 || step > static_cast<int32_t>(state_->milestoneClaimed.size())) return false;
  return std::exchange(state_->milestoneClaimed[static_cast<size_t>(step - 1)], claimed);
}

int32_t LocalFeaturesA::MilestoneThreshold(int32_t step) const {
  std::lock_guard lock(state_->mutex);
  if (step < 1 || step > static_cast<int32_t>(state_->thresholds.size())) return 0;
  return state_->thresholds[static_cast<size_t>(step - 1)];
}

std::shared_ptr<LocalFeaturesA> ServeFeaturesA(FakeGameServer& server, const std::string& dataDir,
                                               std::function<int64_t()> now) {
  // Built before any handler is registered, so a file that does not read throws with the server's
  // replies untouched.
  auto features = std::make_shared<LocalFeaturesA>(dataDir, std::move(now));
  for (int32_t command : LocalFeaturesA::kCommands) {
    // Each handler holds its own shared_ptr, which keeps the state alive for as long as the server
    // keeps the handler, even if the caller drops the returned pointer.
    server.SetReply(command, [features](const FakeGameServer::Command& c) { return features->Reply(c.command, c.params); });
  }
  return features;
}

}  // namespace localserver
