/*
 * Turns game events into achievement progress and keeps the local counts in step with the server
 * and the social platform. ReportEvent maps an event to achievement ids, updates their records and
 * sends what changed; the reply then overwrites the local counts with the server's. Register and
 * Load empty the records, and no progress or claim is accepted until a load reply has been read.
 * Requests go out through Post and set a bit in statusBits_ that a good reply clears; GetStatus
 * reduces these bits to idle, busy or failed.
 */
#include "game/platform/AchievementService.h"

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <span>
#include <utility>

#include "engine/platform/SocialPlatform.h"
#include "engine/text/NumberText.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/json/JsonCodec.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/NetworkManager.h"
#include "game/core/ServerConfig.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/platform/AccountSession.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/core/BuildConfig.h"
#include "game/models/PlayerWallet.h"
#include "game/ui/windows/PopupManager.h"
#include "game/core/EnumCode.h"
#include "game/platform/AchievementState.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// Platform callbacks look the service up here when they run and do nothing if the slot is empty by
// then.
std::unique_ptr<AchievementService>& InstanceSlot() { return ClientSession::Held<AchievementService>(); }

// ---- the event table ----

// One row: the achievement ids an event feeds and whether each gets 1 or
// the event's amount.
struct EventRow {
  // The list does not own its numbers. They live as long as the static table below, so a row built
  // from a short-lived list must not be kept.
  std::initializer_list<int32_t> ids;
  // With amount 3, event 5 adds 3 to each of the ids 11 to 14, while event 7 adds 1 to id 21.
  bool gainIsAmount = false;
};

// Events 1 to 55; events 1 and 4 pick their one id by kind (below), event
// 54 is a running total (below).
const std::array<EventRow, 56>& EventTable() {
  // The position is the event number, so a row must not be moved or removed; 56 entries cover 0 to
  // 55.
  static const std::array<EventRow, 56> table = {{
      {},                               // 0: none
      {},                               // 1: by kind
      {{10}},                           // 2
      {{10000}},                        // 3: no table row; the server gets the gain as it is
      {},                               // 4: by kind
      {{11, 12, 13, 14}, true},         // 5
      {{15, 16, 17, 18}, true},         // 6
      {{21}},                           // 7
      {{22}},                           // 8
      {{23}},                           // 9
      {{24}},                           // 10: 1 whatever the reporter passes
      {{25}, true},                     // 11
      {{26}, true},                     // 12
      {{27}, true},                     // 13
      {{28}, true},                     // 14
      {{29}, true},                     // 15
      {{91}, true},                     // 16
      {{92}, true},                     // 17
      {{93}, true},                     // 18
      {{94}, true},                     // 19
      {{95}, true},                     // 20
      {{30}},                           // 21
      {{31}},                           // 22
      {{32, 33, 34, 35}, true},         // 23
      {{36, 37, 38, 39}, true},         // 24
      {{40, 41, 42, 43, 44, 45, 46, 47}, true},  // 25
      {{48}, true},                     // 26
      {{49}, true},                     // 27
      {{50}, true},                     // 28
      {{51}, true},                     // 29
      {{52, 53, 54}, true},             // 30
      {{55, 56, 57}, true},             // 31
      {{58, 59}, true},                 // 32
      {{60, 61}, true},                 // 33
      {{62, 63}, true},                 // 34
      {{64, 65}, true},                 // 35
      {{66, 67}, true},                 // 36
      {{68, 69}, true},                 // 37
      {{70, 71}, true},                 // 38
      {{72, 73}, true},                 // 39
      {{74, 75}, true},                 // 40
      {{76, 77, 78}, true},             // 41
      {{79, 80, 81}, true},             // 42
      {{82, 83, 84}, true},             // 43
      {{85, 86, 87}, true},             // 44
      {{88, 89, 90}, true},             // 45
      {{96, 97, 98}, true},             // 46
      {{99, 100, 101}, true},           // 47
      {{102, 103, 104}, true},          // 48
      {{105, 106, 107}, true},          // 49
      {{108, 109, 110}, true},          // 50
      {{111, 112, 113, 114, 115}, true},  // 51
      {{116, 117, 118, 119, 120}, true},  // 52
      {{121, 122, 123, 124, 125}, true},  // 53
      {{126, 127, 128, 129, 130}, true},  // 54: running total
      {{131, 132, 133, 134, 135}, true},  // 55
  }};
  return table;
}

constexpr int32_t kRunningTotalEvent = 54;

// Event 1: kind 5 and 10. Event 4: kinds 1 to 10 but 8.
int32_t KindedId(int32_t eventType, int32_t kind) {
  // (kind, achievement id) pairs of each event.
  static constexpr std::array<std::pair<int32_t, int32_t>, 2> kEvent1 = {{{5, 19}, {10, 20}}};
  // The ids do not simply follow the kinds: kind 4 gives id 5 and kind 5 gives id 4, and 6 and 7
  // are crossed the same way.
  static constexpr std::array<std::pair<int32_t, int32_t>, 9> kEvent4 = {
      {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 4}, {6, 7}, {7, 6}, {9, 8}, {10, 9}}};
  const auto find = [kind](const auto& pairs) {
    for (const auto& [k, id] : pairs) {
      if (k == kind) return id;
    }
    // No achievement has id 0 here; MapEvent takes it as no match and drops the event, as for
    // event 4 with kind 8.
    return 0;
  };
  // Any event but 1 reads the second table, so callers must pass only 1 or 4.
  return eventType == 1 ? find(kEvent1) : find(kEvent4);
}

// ---- reply reading ----

// The reply's list under the list key, or none when the reply is not an
// object holding one.
const JsonData* ReplyList(const JsonData& reply, bool wantList) {
  // The returned pointer reaches into the reply, so the caller has to keep the parsed reply alive
  // while it reads the list.
  const JsonObject* object = reply.If<JsonObject>();
  if (object == nullptr) return nullptr;
  const JsonData* list = object->find(K::kList);
  if (list == nullptr) return nullptr;
  // Load and progress replies carry a list under this key, claim and score replies an object;
  // wantList says which shape the caller can read.
  if (wantList ? !list->IsList() : !list->IsObject()) return nullptr;
  return list;
}

// A parse error ends here as an empty value, so the handlers meet bad text in their shape checks
// and need no exception handling of their own.
JsonData ParseReply(const std::string& text) {
  try {
    return JsonCodec::Deserialize(text, ServerConfig::ReplyReadOptions());
  } catch (const std::exception&) {
    return JsonData();
  }
}

// A decimal text (or a whole number) of the element; 0 when missing or bad.
int32_t IntOf(const JsonObject& object, std::string_view key) {
  const JsonData* value = object.find(key);
  if (value == nullptr) return 0;
  int32_t out = 0;
  if (const std::string* text = value->If<std::string>()) {
    if (!engine::TryParseInt32(*text, out)) return 0;
    return out;
  }
  if (const int64_t* number = value->If<int64_t>()) {
    // A number that does not fit is read as 0 and not cut down to 32 bits: 3000000000 gives 0.
    if (*number >= INT32_MIN && *number <= INT32_MAX) return static_cast<int32_t>(*number);
  }
  return 0;
}

// One element of a load or progress reply: id, state and count.
struct ReplyRecord {
  int32_t id = 0;
  AchievementState state = AchievementState::InProgress;
  int32_t count = 0;
};

// Only the first entry of the values list is read. An element without one still yields its id, as
// in progress with count 0.
ReplyRecord ReadElement(const JsonObject& element) {
  ReplyRecord r;
  r.id = IntOf(element, K::kId);
  const JsonData* values = element.find(K::kAchievementValues);
  if (values == nullptr || !values->IsList() || values->Get<JsonList>().empty()) return r;
  const JsonObject* first = values->Get<JsonList>().front().If<JsonObject>();
  if (first == nullptr) return r;
  // Clamped before the cast to the enum, so -1 is read as 0 and 300 as 255.
  r.state = static_cast<AchievementState>(std::clamp(IntOf(*first, K::kState), 0, 255));
  r.count = IntOf(*first, K::kCount);
  return r;
}

// Some ids have no row, such as 10000 from event 3, so the result has to be tested before use.
std::shared_ptr<const AchievementRow> Row(int32_t id) { return GameDataRegistry::Instance().GetAchievementRow(id); }

// The row's requirements map is read here as reward amounts by reward kind; a kind it does not
// list is worth 0.
int32_t RewardOf(const AchievementRow& row, int32_t kind) {
  const int32_t* amount = row.requirements.find(kind);
  return amount ? *amount : 0;
}

}  // namespace

AchievementService& AchievementService::Instance() {
  auto& slot = InstanceSlot();
  // Built on first use, and again on the first use after ResetToStart.
  if (!slot) slot.reset(new AchievementService());
  return *slot;
}

void AchievementService::ResetToStart() {
  InstanceSlot().reset();
  // The suffix is static and would outlive the instance, so it is cleared separately.
  SigningSuffix.clear();
}

void AchievementService::ReportEvent(int32_t eventType, int32_t kind, int32_t amount) {
  // The lists must be emptied first, or the previous event's changes would be sent a second time.
  // Event 6 with amount 2 then queues the value 2 for ids 15 to 18, and Flush sends them in one
  // request.
  ClearChanges();
  MapEvent(eventType, kind, amount);
  Flush();
}

void AchievementService::ClearChanges() {
  changedIds_.clear();
  changedValues_.clear();
  platformIds_->clear();  // the same list a sign-in in flight holds
}

void AchievementService::MapEvent(int32_t eventType, int32_t kind, int32_t amount) {
  // Without loaded records there is no count to build on, so events before the load reply are
  // dropped, not stored for later.
  if (!loaded_) return;
  // Also keeps the table index below within its 56 rows.
  if (eventType < 1 || eventType > 55) return;
  if (eventType == 1 || eventType == 4) {
    // These two events count 1 each time, whatever amount was passed.
    if (const int32_t id = KindedId(eventType, kind); id != 0) AddProgress(id, 1);
    return;
  }
  const EventRow& row = EventTable()[static_cast<size_t>(eventType)];
  for (const int32_t id : row.ids) {
    if (eventType == kRunningTotalEvent) {
      // A record the load did not list counts from 0.
      const AchievementProgress* record = records_.find(id);
      // The amount is the whole total so far, and only the part above the server's count is added:
      // a total of 12 against 9 adds 3, and a total of 9 or less adds nothing. The subtraction is
      // done in 64 bits so that it cannot overflow.
      const int64_t difference = static_cast<int64_t>(amount) - (record ? record->serverCount : 0);
      if (difference > 0) AddProgress(id, static_cast<int32_t>(difference));
      continue;
    }
    AddProgress(id, row.gainIsAmount ? amount : 1);
  }
}

void AchievementService::QueuePlatform(int32_t id) {
  // Each id is listed once, since ReportToPlatform sends the current percentage and not single
  // gains.
  if (std::find(platformIds_->begin(), platformIds_->end(), id) == platformIds_->end()) platformIds_->push_back(id);
}

// Applies a gain, or a value reached, to the local record at once and queues what the server
// should be told. Progress therefore shows before the reply comes, and OnProgressReply later
// replaces the count.
void AchievementService::AddProgress(int32_t id, int32_t amount) {
  AchievementProgress* record = records_.find(id);
  // A finished achievement takes no more progress and sends nothing to the server; it is only
  // offered to the platform again.
  if (record != nullptr && (record->state != AchievementState::InProgress || record->done)) {
    QueuePlatform(id);
    return;
  }
  if (record == nullptr) {
    AchievementProgress fresh;
    fresh.id = id;
    records_.insert_or_assign(id, fresh);
    // The map holds a copy of the new record, so it is looked up again to change the stored one.
    record = records_.find(id);
  }
  const auto row = Row(id);
  // Without a row neither branch below applies, and the amount is queued for the server unchanged.
  const int32_t type = row ? row->kind : 0;
  int32_t value = amount;
  if (type == kCountingType) {
    if (amount == 0) return;
    const int32_t target = row->targetCount;
    // A negative amount is a reset, not a subtraction: the local count falls to 0 and the negative
    // value itself goes to the server.
    if (amount < 0) {
      record->count = 0;
      record->percent = 0.0f;
    } else if (static_cast<int64_t>(record->count) + amount >= target) {
      // Only the missing part is sent, and it must be worked out before the count is overwritten:
      // with target 10, count 8 and amount 5, the value is 2 and the count ends at 10.
      value = target - record->count;
      record->done = true;
      record->count = target;
      record->percent = 100.0f;
    } else {
      record->count += amount;
      // A count of 3 out of 12 gives 25. The count becomes a float before it is multiplied, so a
      // large one cannot overflow an integer.
      const float percent = target != 0 ? static_cast<float>(record->count) * 100.0f / static_cast<float>(target) : 0.0f;
      // A count taken from a server reply can be negative, which would otherwise give a percentage
      // below 0.
      record->percent = percent < 0.0f ? 0.0f : percent;
    }
    QueuePlatform(id);
  } else if (type == kReachValueType) {
    // Here the amount is a value reached, not a gain. With target 50 and count 20, an amount of 30
    // sets the count to 30 and sends 30, and 50 or more completes it.
    const int32_t target = row->targetCount;
    if (amount >= target) {
      record->count = target;
      record->done = true;
      record->percent = 100.0f;
      value = target;
      QueuePlatform(id);
    } else if (record->serverCount >= amount || record->count >= amount) {
      // A value that beats neither the local nor the server count is no news, so nothing is
      // queued.
      return;
    } else {
      record->count = amount;
      record->percent = 0.0f;  // no partial percentage for a value to reach
    }
  }

  // changedIds_ and changedValues_ run in parallel: the same index belongs to the same
  // achievement, so both must always grow together.
  const auto at = std::find(changedIds_.begin(), changedIds_.end(), id);
  if (at == changedIds_.end()) {
    changedIds_.push_back(id);
    changedValues_.push_back(value);
    return;
  }
  // An id met again before the lists are cleared is merged into its queued value. For a counting
  // achievement, 2 then 3 gives 5, and 4 then -1 gives -1.
  int32_t& queued = changedValues_[static_cast<size_t>(at - changedIds_.begin())];
  if (type == kCountingType) {
    // Increments add up; a reset, or the first increment after one, replaces.
    queued = queued > 0 && value > 0 ? queued + value : value;
  } else if (type == kReachValueType) {
    // The newer value is the higher one, because lower or equal values have already returned
    // above.
    queued = value;
  }
}

// The two lists are independent: a value still short of its target goes to the server alone, and a
// finished achievement to the platform alone.
void AchievementService::Flush() {
  if (!changedIds_.empty()) SendProgress(changedIds_, changedValues_);
  if (!platformIds_->empty()) FlushToPlatform(platformIds_);
}

// Common way out for all requests. It returns whether a request was queued, and callers set their
// status bit only then.
bool AchievementService::Post(std::string_view path, void (AchievementService::*handler)(GenericServerRequest&),
                              std::vector<std::pair<std::string_view, std::string>> parameters) {
  GenericParameters form;
  // Keys arrive as views and are copied into owned strings, while the values can be moved because
  // the list was passed by value.
  for (auto& [key, value] : parameters) form.insert_or_assign(std::string(key), std::move(value));
  // The service outlives every request: it is kept for the process.
  auto request = NetworkManager::Instance().SendGeneric(
      ServerConfig::GetAchievementUrls(), path, std::move(form), SigningSuffix,
      [this, handler](GenericServerRequest& reply) { (this->*handler)(reply); }, kRequestKind);
  if (request == nullptr) DebugLog::Warning("AchievementService: no achievement endpoint");
  return request != nullptr;
}

// The result says only that records were loaded; it is also true when no request could be queued.
bool AchievementService::SendProgress(const std::vector<int32_t>& ids, const std::vector<int32_t>& values) {
  if (!loaded_) return false;
  JsonList data;
  // Stops at the shorter list, so an id without a value is not sent.
  for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
    JsonObject value{{std::string(K::kName), JsonData(kProgressName)},
                     {std::string(K::kValue), JsonData(std::to_string(values[i]))}};
    // Ids and values travel as decimal text, and the value sits in a list of one object, the same
    // nesting that ReadElement unpacks from replies.
    data.emplace_back(JsonObject{{std::string(K::kId), JsonData(std::to_string(ids[i]))},
                                 {std::string(K::kAchievementValues), JsonData(JsonList{JsonData(std::move(value))})}});
  }
  // A bit is set only for a request that was queued: none would clear it.
  if (Post(kProgressPath, &AchievementService::OnProgressReply,
           {{K::kUserId, AccountSession::Instance().GetUserId()},
            {K::kClientCode, BuildConfig::ClientCode},
            {K::kData, JsonCodec::Serialize(JsonData(std::move(data)))}})) {
    statusBits_ |= kProgressBit;
  }
  return true;
}

void AchievementService::FlushToPlatform(const std::shared_ptr<std::vector<int32_t>>& ids) {
  // The callback shares the id list and does not copy it, so ids and percentages are read as they
  // stand when the sign-in ends.
  engine::SocialPlatform::Authenticate([ids](bool success, const std::string&) {
    if (!success) {
      DebugLog::Log("AchievementService: platform sign-in failed");
      return;
    }
    if (InstanceSlot()) InstanceSlot()->ReportToPlatform(*ids);
  });
}

void AchievementService::ReportToPlatform(const std::vector<int32_t>& ids) {
  for (const int32_t id : ids) {
    const AchievementProgress* record = records_.find(id);
    const auto row = Row(id);
    // Nothing is reported at 0 percent, which covers a count that was just reset.
    if (record == nullptr || row == nullptr || !(record->percent > 0.0f)) continue;
    engine::SocialPlatform::ReportProgress(row->platformId, static_cast<double>(record->percent));
  }
}

void AchievementService::AuthenticatePlatformUser() {
  // The flag is set before the call and not cleared on failure, so each instance starts this
  // sign-in once at most.
  if (platformSignInStarted_) return;
  platformSignInStarted_ = true;
  engine::SocialPlatform::Authenticate([](bool success, const std::string&) {
    if (InstanceSlot()) InstanceSlot()->platformSignedIn_ = success;
  });
}

bool AchievementService::Register() {
  // Has to come before Post: Reset clears all status bits and would wipe the register bit set
  // below.
  Reset();
  if (Post(kRegisterPath, &AchievementService::OnRegisterReply,
           {{K::kUserId, AccountSession::Instance().GetUserId()}, {K::kClientCode, BuildConfig::ClientCode}})) {
    statusBits_ |= kRegisterBit;
  }
  return true;
}

void AchievementService::Load() {
  const std::string& userId = AccountSession::Instance().GetUserId();
  if (userId.empty()) return;
  const bool posted =
      Post(kLoadPath, &AchievementService::OnLoaded, {{K::kUserId, userId}, {K::kClientCode, BuildConfig::ClientCode}});
  // The old records go even when no request was queued, and loaded_ stays false until OnLoaded, so
  // progress and claims are refused in between.
  records_.clear();
  loaded_ = false;
  // ReadRecords adds to these counters, so they must start from 0 for each load.
  completedCount_ = 0;
  claimableCount_ = 0;
  if (posted) statusBits_ |= kLoadBit;
}

// Uses the same path as Load, but the reply fills otherRecords_ and leaves the player's own
// records, counters and loaded_ alone.
void AchievementService::LoadOther(const std::string& userId) {
  if (userId.empty()) return;
  otherUserId_ = userId;
  const bool posted = Post(kLoadPath, &AchievementService::OnOtherLoaded,
                           {{K::kUserId, userId}, {K::kClientCode, BuildConfig::ClientCode}});
  otherRecords_.clear();
  if (posted) statusBits_ |= kLoadBit;
}

bool AchievementService::ClaimReward(int32_t id) {
  if (!loaded_) return false;
  const AchievementProgress* record = records_.find(id);
  // Only a completed achievement that is not yet claimed passes. The record changes and the reward
  // is paid in OnClaimReply, not here.
  if (record == nullptr || record->state != AchievementState::Completed) return false;
  if (Post(kClaimPath, &AchievementService::OnClaimReply,
           {{K::kUserId, AccountSession::Instance().GetUserId()},
            {K::kClientCode, BuildConfig::ClientCode},
            {K::kId, std::to_string(id)},
            {K::kName, std::string(kProgressName)}})) {
    statusBits_ |= kClaimBit;
  }
  return true;
}

// Needs no loaded records; the number arrives later in score_.
bool AchievementService::RequestScore() {
  if (Post(kScorePath, &AchievementService::OnScoreReply, {{K::kUserId, AccountSession::Instance().GetUserId()}})) {
    statusBits_ |= kScoreBit;
  }
  return true;
}

void AchievementService::Reset() {
  statusBits_ = 0;
  completedCount_ = 0;
  claimableCount_ = 0;
  loaded_ = false;
  records_.clear();
}

int32_t AchievementService::GetStatus() {
  // A failed handler leaves its own request bit set beside kErrorBit. Clearing all bits makes the
  // failure show once as 2 and the next call return 0, where the leftover bit would otherwise read
  // as busy.
  if (statusBits_ & kErrorBit) {
    statusBits_ = 0;
    return 2;
  }
  return statusBits_ != 0 ? 1 : 0;
}

std::vector<std::shared_ptr<const AchievementRow>> AchievementService::GetSortedRows() const {
  std::vector<std::shared_ptr<const AchievementRow>> rows;
  const auto table = GameDataRegistry::Instance().GetAchievementTable();
  if (!table) return rows;
  // Counts the completed rows already placed at the front. Each new one goes in behind them, so
  // both groups keep the table's order: rows 1, 2, 3, 4 with 2 and 4 completed come out as 2, 4,
  // 1, 3.
  size_t front = 0;
  for (const auto& [id, row] : table->rows()) {
    // This row is left out while the Facebook bridge is not available.
    if (id == kSocialAchievementId && !FacebookGameBridge::IsAvailable()) continue;
    const AchievementProgress* record = records_.find(id);
    if (record != nullptr && record->state == AchievementState::Completed) {
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(front++), row);
    } else {
      rows.push_back(row);
    }
  }
  return rows;
}

namespace {

// Adds up one reward kind over the records that pass the test; a record without a table row adds
// nothing.
int32_t RewardSum(const AchievementService::Records& records, int32_t kind, bool (*counts)(const AchievementProgress&)) {
  int32_t sum = 0;
  for (const auto& [id, record] : records) {
    if (!counts(record)) continue;
    if (const auto row = Row(id)) sum += RewardOf(*row, kind);
  }
  return sum;
}

}  // namespace

int32_t AchievementService::GetClaimedPremiumTotal() const {
  return RewardSum(records_, kPremiumRewardKind,
                   [](const AchievementProgress& r) { return r.state == AchievementState::Claimed; });
}
int32_t AchievementService::GetTotalKind1Reward() const {
  // Sums over the records held, not over the whole table, so an achievement without a record is
  // not included.
  return RewardSum(records_, kKind1Reward, [](const AchievementProgress&) { return true; });
}
int32_t AchievementService::GetEarnedKind1Reward() const {
  if (!loaded_) return 0;
  // Completed and claimed achievements both count as earned.
  return RewardSum(records_, kKind1Reward,
                   [](const AchievementProgress& r) { return r.state != AchievementState::InProgress; });
}
int32_t AchievementService::GetOtherEarnedKind1Reward() const {
  return RewardSum(otherRecords_, kKind1Reward,
                   [](const AchievementProgress& r) { return r.state != AchievementState::InProgress; });
}

void AchievementService::OnProgressReply(GenericServerRequest& request) {
  const JsonData reply = ParseReply(request.GetReplyText());
  if (const JsonData* list = ReplyList(reply, true)) {
    for (const JsonData& element : list->Get<JsonList>()) {
      const JsonObject* object = element.If<JsonObject>();
      if (object == nullptr) continue;
      const ReplyRecord r = ReadElement(*object);
      // An id of 0 means it was missing or unreadable.
      if (r.id == 0) continue;
      AchievementProgress* record = records_.find(r.id);
      if (record == nullptr) {
        AchievementProgress fresh;
        fresh.id = r.id;
        records_.insert_or_assign(r.id, fresh);
        record = records_.find(r.id);
      }
      record->state = r.state;
      // The server's count replaces the local one, so later comparisons and gains start from the
      // confirmed number.
      record->serverCount = r.count;
      record->count = r.count;
      record->done = r.state != AchievementState::InProgress;
      if (r.state == AchievementState::InProgress) continue;
      ++completedCount_;
      // A claimed achievement counts as completed but brings no notice and nothing to claim.
      if (r.state != AchievementState::Completed) continue;
      ++claimableCount_;
      if (const auto row = Row(r.id)) {
        PopupManager::Instance().ShowAchievementNotice(
            row->GetName(), ResourceLoader::Instance().LoadCategory20SuffixedIcon(row->iconName),
            RewardOf(*row, kPremiumRewardKind));
      }
      // The count is raised before this point, so the event's number includes the achievement just
      // completed. It is sent even when the id has no row.
      AnalyticsBridge::TrackCustomEvent(kCompletedEvent, {{std::string(K::kId), std::to_string(r.id)},
                                                          {std::string(K::kCount), std::to_string(completedCount_)}});
    }
  }
  // An unreadable reply also ends the request and sets no error; the local counts then stay as
  // they are.
  statusBits_ &= ~kProgressBit;
}

// Fails only when the reply holds no list; an empty list is a good reply. The counters may be
// null, as for another player's records.
bool AchievementService::ReadRecords(const std::string& replyText, Records& into, int32_t* completed,
                                     int32_t* claimable) {
  const JsonData reply = ParseReply(replyText);
  const JsonData* list = ReplyList(reply, true);
  if (list == nullptr) return false;
  for (const JsonData& element : list->Get<JsonList>()) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    const ReplyRecord r = ReadElement(*object);
    if (into.find(r.id) != nullptr) continue;  // the first element of an id wins
    AchievementProgress record;
    record.id = r.id;
    record.state = r.state;
    record.serverCount = r.count;
    record.count = r.count;
    into.insert_or_assign(r.id, record);
    if (completed != nullptr && r.state != AchievementState::InProgress) ++*completed;
    if (claimable != nullptr && r.state == AchievementState::Completed) ++*claimable;
  }
  return true;
}

void AchievementService::OnLoaded(GenericServerRequest& request) {
  if (!ReadRecords(request.GetReplyText(), records_, &completedCount_, &claimableCount_)) {
    // The load bit stays set as well; GetStatus clears both when it reports the failure.
    statusBits_ |= kErrorBit;
    return;
  }
  loaded_ = true;
  statusBits_ &= ~kLoadBit;
}

void AchievementService::OnOtherLoaded(GenericServerRequest& request) {
  if (!ReadRecords(request.GetReplyText(), otherRecords_, nullptr, nullptr)) {
    statusBits_ |= kErrorBit;
    return;
  }
  statusBits_ &= ~kLoadBit;
}

void AchievementService::OnClaimReply(GenericServerRequest& request) {
  const JsonData reply = ParseReply(request.GetReplyText());
  const JsonData* claimed = ReplyList(reply, false);
  if (claimed == nullptr || !claimed->Get<JsonObject>().contains(K::kId)) {
    statusBits_ |= kErrorBit;
    return;
  }
  // The id comes from the reply, so the record that changes is the one the server names.
  const int32_t id = IntOf(claimed->Get<JsonObject>(), K::kId);
  if (AchievementProgress* record = records_.find(id)) {
    record->state = AchievementState::Claimed;
    --claimableCount_;
    if (const auto row = Row(id)) {
      // The amount comes from the table row, not from the reply. The lookup tests whether the kind
      // is listed at all, so a listed amount of 0 is still tracked.
      if (const int32_t premium = RewardOf(*row, kPremiumRewardKind); row->requirements.find(kPremiumRewardKind)) {
        PlayerWallet::AddPremiumResource(premium);
        AnalyticsBridge::TrackEvent(kClaimEvent, "", "", premium, std::string(kClaimEventPrefix) + std::to_string(id));
      }
    }
  }
  statusBits_ &= ~kClaimBit;
}

void AchievementService::OnRegisterReply(GenericServerRequest& request) {
  // Any JSON object counts as success; its contents are not read.
  if (!ParseReply(request.GetReplyText()).IsObject()) {
    statusBits_ |= kErrorBit;
    return;
  }
  statusBits_ &= ~kRegisterBit;
}

void AchievementService::OnScoreReply(GenericServerRequest& request) {
  const JsonData reply = ParseReply(request.GetReplyText());
  const JsonData* score = ReplyList(reply, false);
  if (score == nullptr) {
    statusBits_ |= kErrorBit;
    return;
  }
  // An object without a score is still a good reply and leaves the earlier score_ in place, while
  // an unreadable score sets it to 0.
  if (score->Get<JsonObject>().contains(K::kScore)) score_ = IntOf(score->Get<JsonObject>(), K::kScore);
  statusBits_ &= ~kScoreBit;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::AchievementService, &AchievementService::ResetToStart);
}  // namespace

}  // namespace game
