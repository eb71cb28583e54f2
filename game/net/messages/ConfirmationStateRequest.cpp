/*
 * Decodes the reply to the state command into the shared ConfirmationRequestModel. ReadReply takes
 * the entries, the summary, the current result and the counters in turn, handing the first three
 * to ReadEntries, ReadSummary and ReadCurrent, which share one ReplyReader. The first value that
 * does not read ends the reading with false, and what was stored before it stays in the model. A
 * group whose key is absent leaves its part of the model as it was.
 */
#include "game/net/messages/ConfirmationStateRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"

namespace game {

namespace {

// Entries of this kind have their texts read; kSingleType below is the kind given to a current
// result sent as one item.
constexpr int32_t kTextType = ConfirmationEntry::kCommander;
constexpr int32_t kSingleType = ConfirmationEntry::kItem;

// The texts of an entry of type 101: the name, and the note when present.
bool ReadTexts(ReplyReader& r, const JsonObject& e, ConfirmationEntry& entry) {
  // The note is optional, and ReadCurrent passes the model's long-lived result, so without this an
  // absent note would leave the previous result's note in place.
  entry.secondName.clear();
  return r.TextForm(e, ProtocolKeys::kName, entry.name, KeyUse::Untested) &&
         r.TextForm(e, ProtocolKeys::kNote, entry.secondName, KeyUse::Optional);
}

// Keys are the entry ids as decimal text. Each entry is built in a local and stored only once its
// fields have read, so a bad one does not reach the model, though those before it do.
bool ReadEntries(ReplyReader& r, const JsonObject& entries, ConfirmationRequestModel& model) {
  for (const auto& [key, value] : entries) {
    int32_t entryId = 0;
    if (!engine::TryParseInt32(key, entryId)) {
      r.Fail(ProtocolKeys::kConfirmEntries, "an entry id is not a decimal integer");
      return false;
    }
    const JsonObject* e = value.If<JsonObject>();
    if (e == nullptr) {
      r.Fail(ProtocolKeys::kConfirmEntries, "an entry is not an object");
      return false;
    }
    ConfirmationEntry entry;
    if (!(r.Int(*e, ProtocolKeys::kKind, entry.kind, KeyUse::Untested) &&
          r.Int(*e, ProtocolKeys::kItemCount, entry.amount, KeyUse::Untested) &&
          r.Int(*e, ProtocolKeys::kConfirmNumber, entry.value48, KeyUse::Untested) &&
          r.Int(*e, ProtocolKeys::kTimerValue, entry.value52, KeyUse::Untested))) {
      return false;
    }
    if (entry.kind == kTextType && !ReadTexts(r, *e, entry)) return false;
    if (!(r.Int(*e, ProtocolKeys::kConfirmOrder, entry.value56, KeyUse::Untested) &&
          r.Int(*e, ProtocolKeys::kId, entry.contentId, KeyUse::Untested) &&
          r.Int(*e, ProtocolKeys::kExtraValue, entry.value64, KeyUse::Optional))) {
      return false;
    }
    entry.entryId = entryId;
    model.entries.insert_or_assign(entryId, std::move(entry));
  }
  return true;
}

bool ReadSummary(ReplyReader& r, const JsonObject& s, ConfirmationRequestModel& model) {
  if (!r.Int(s, ProtocolKeys::kTimerValue, model.drawPrice, KeyUse::Optional)) return false;
  if (s.contains(ProtocolKeys::kConfirmCountdown)) {
    model.drawCountdownStamp = engine::Time::realtimeSinceStartup();
    if (!r.Int(s, ProtocolKeys::kConfirmCountdown, model.drawCountdownSeconds)) return false;
    // A countdown of 0 is stored as the kNoCountdown marker, while 30 stays 30.
    if (model.drawCountdownSeconds == 0) model.drawCountdownSeconds = ConfirmationRequestModel::kNoCountdown;
  }
  // Set first because the key is optional: a summary without it means 0, not the last discount.
  model.discountPercent = 0;
  const JsonData* list = nullptr;
  if (!(r.Int(s, ProtocolKeys::kExtraValue, model.discountPercent, KeyUse::Optional))) return false;
  list = s.find(ProtocolKeys::kConfirmList);
  // The list is required once a summary is sent. The check comes before the clear below, so a
  // missing list leaves the recent results untouched.
  if (list == nullptr || list->If<JsonList>() == nullptr) {
    r.Fail(ProtocolKeys::kConfirmList, "missing or not a list");
    return false;
  }
  model.recentResults.clear();
  return r.ForEachObject(list->Get<JsonList>(), ProtocolKeys::kConfirmList, [&](const JsonObject& e) {
    int32_t values[4] = {};
    const std::string_view keys[] = {ProtocolKeys::kRewardId, ProtocolKeys::kAmount, ProtocolKeys::kBuildingId,
                                     ProtocolKeys::kRewardCount};
    for (size_t i = 0; i < 4; ++i) {
      if (!r.Int(e, keys[i], values[i], KeyUse::Untested)) return false;
    }
    // Joined in key order: reward id 5, amount 2, building id 7 and reward count 1 give "5_2_7_1".
    model.recentResults.push_back(std::to_string(values[0]) + "_" + std::to_string(values[1]) + "_" +
                                std::to_string(values[2]) + "_" + std::to_string(values[3]));
    return true;
  });
}

bool ReadCurrent(ReplyReader& r, const JsonObject& c, ConfirmationRequestModel& model) {
  // The current result is filled in place, field by field.
  ConfirmationEntry& entry = model.lastResult;
  if (!r.Int(c, ProtocolKeys::kTimerValue, entry.value52, KeyUse::Optional)) return false;
  if (c.contains(ProtocolKeys::kConfirmNumber)) {
    int32_t number = 0;
    if (!r.Int(c, ProtocolKeys::kConfirmNumber, number)) return false;
    // -1 gives 1 and another number, such as 0 or 3, gives 0; without the key value56 is kept.
    entry.value56 = number == -1 ? 1 : 0;
  }
  entry.value64 = 0;
  if (!r.Int(c, ProtocolKeys::kExtraValue, entry.value64, KeyUse::Optional)) return false;
  if (c.contains(ProtocolKeys::kConfirmCountdown)) {
    model.offerAStamp = engine::Time::realtimeSinceStartup();
    if (!r.Int(c, ProtocolKeys::kConfirmCountdown, model.offerASeconds)) return false;
  }
  // Selector 1 carries the result's detail; any other is one item.
  int32_t selector = 1;
  if (!r.Int(c, ProtocolKeys::kKind, selector, KeyUse::Optional)) return false;
  const JsonObject* detail = nullptr;
  if (!r.Object(c, ProtocolKeys::kConfirmDetail, detail, KeyUse::Optional)) return false;
  // Without a detail the content id, amount, kind and texts stay those of the earlier result.
  if (detail == nullptr) return true;
  if (!r.Int(*detail, ProtocolKeys::kRewardId, entry.contentId, KeyUse::Untested)) return false;
  if (selector == 1) {
    if (!(r.Int(*detail, ProtocolKeys::kAmount, entry.amount, KeyUse::Untested) &&
          r.Int(*detail, ProtocolKeys::kRewardCount, entry.kind, KeyUse::Untested))) {
      return false;
    }
  } else {
    entry.amount = 1;
    entry.kind = kSingleType;
  }
  entry.name.clear();
  int32_t type = 0;
  if (!r.Int(*detail, ProtocolKeys::kRewardCount, type, KeyUse::Untested)) return false;
  // The texts go by the type sent, not by entry.kind: under a selector other than 1 entry.kind is
  // kSingleType, yet a detail of type kTextType still has its texts read.
  return type != kTextType || ReadTexts(r, *detail, entry);
}

}  // namespace

ConfirmationStateRequest::ConfirmationStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ConfirmationStateRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  ConfirmationRequestModel& model = ConfirmationRequestModel::Instance();
  const JsonObject* group = nullptr;
  if (p->contains(ProtocolKeys::kConfirmEntries)) {
    // Cleared here because the sent entries replace the old ones, and ReadEntries itself only
    // adds.
    model.entries.clear();
    if (!r.Object(*p, ProtocolKeys::kConfirmEntries, group) || !ReadEntries(r, *group, model)) return false;
  }
  if (p->contains(ProtocolKeys::kConfirmSummary)) {
    if (!r.Object(*p, ProtocolKeys::kConfirmSummary, group) || !ReadSummary(r, *group, model)) return false;
  }
  if (p->contains(ProtocolKeys::kConfirmCurrent)) {
    if (!r.Object(*p, ProtocolKeys::kConfirmCurrent, group) || !ReadCurrent(r, *group, model)) return false;
  }
  if (!r.Int(*p, ProtocolKeys::kConfirmCounter1, model.resetPrice, KeyUse::Optional)) return false;
  if (p->contains(ProtocolKeys::kConfirmCounter2)) {
    if (!r.Int(*p, ProtocolKeys::kConfirmCounter2, model.offerCSeconds)) return false;
    model.offerCStamp = engine::Time::realtimeSinceStartup();
  }
  if (p->contains(ProtocolKeys::kConfirmCounter3)) {
    int32_t value = 0;
    if (!r.Int(*p, ProtocolKeys::kConfirmCounter3, value)) return false;
    // Adds 5 to a nonzero value, in 64 bits so the sum cannot overflow, then caps it: 30 gives 35,
    // 2147483647 stays 2147483647, and 0 stays 0 without the addition.
    model.offerDSeconds = value != 0 ? static_cast<int32_t>(std::min<int64_t>(int64_t{value} + 5, INT32_MAX)) : 0;
    model.offerDStamp = engine::Time::realtimeSinceStartup();
  }
  return true;
}

}  // namespace game
