/*
 * Reads the confirmation state into optional fields, so that the model can tell a value the reply
 * gave from one it left out. ReadReply takes the groups in a fixed order: entries, summary,
 * current result, counters. ReadEntries, ReadSummary and ReadCurrent each fill their part through
 * the same reader. The first failure ends the reading, and what was stored up to then stays in the
 * request.
 */
#include "game/net/messages/confirmation/ConfirmationStateRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"

namespace game {

namespace {

constexpr int32_t kTextType = ConfirmationEntry::kCommander;
// The kind given to a current result that is a single item.
constexpr int32_t kSingleType = ConfirmationEntry::kItem;

// An optional number: none when the key is missing, and when it does not read.
bool OptionalInt(ReplyReader& r, const JsonObject& from, std::string_view key, std::optional<int32_t>& out) {
  // A missing key leaves the target untouched, so a default set by the caller beforehand survives.
  if (!from.contains(key)) return r.ok();
  int32_t value = 0;
  if (!r.Int(from, key, value)) return false;
  // Stored only after a good read, so a failed one does not alter the target.
  out = value;
  return true;
}

// The texts of an entry of type 101: the name, and the note when present.
bool ReadTexts(ReplyReader& r, const JsonObject& e, ConfirmationEntry& entry) {
  // The second name is optional in the reply; cleared first, it is empty when no note was sent.
  entry.secondName.clear();
  return r.TextForm(e, ProtocolKeys::kName, entry.name, KeyUse::Untested) &&
         r.TextForm(e, ProtocolKeys::kNote, entry.secondName, KeyUse::Optional);
}

// The group is an object whose keys are the entry ids in decimal: {"12": {...}} gives an entry
// with entryId 12. Entries are added one at a time, so a bad one fails the reply but leaves those
// before it in the list.
bool ReadEntries(ReplyReader& r, const JsonObject& group, std::vector<ConfirmationEntry>& entries) {
  for (const auto& [key, value] : group) {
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
    // The kind has to be read before this point, as it decides whether the entry has texts.
    if (entry.kind == kTextType && !ReadTexts(r, *e, entry)) return false;
    if (!(r.Int(*e, ProtocolKeys::kConfirmOrder, entry.value56, KeyUse::Untested) &&
          r.Int(*e, ProtocolKeys::kId, entry.contentId, KeyUse::Untested) &&
          r.Int(*e, ProtocolKeys::kExtraValue, entry.value64, KeyUse::Optional))) {
      return false;
    }
    entry.entryId = entryId;
    entries.push_back(std::move(entry));
  }
  return true;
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
  const JsonObject* group = nullptr;
  if (p->contains(ProtocolKeys::kConfirmEntries)) {
    // Created before the group is read: an empty group gives an empty list, which replaces the
    // model's pool, while a missing key leaves none and the pool as it is.
    entries.emplace();
    if (!r.Object(*p, ProtocolKeys::kConfirmEntries, group) || !ReadEntries(r, *group, *entries)) return false;
  }
  if (p->contains(ProtocolKeys::kConfirmSummary)) {
    if (!r.Object(*p, ProtocolKeys::kConfirmSummary, group) || !ReadSummary(r, *group)) return false;
  }
  if (p->contains(ProtocolKeys::kConfirmCurrent)) {
    if (!r.Object(*p, ProtocolKeys::kConfirmCurrent, group) || !ReadCurrent(r, *group)) return false;
  }
  if (!OptionalInt(r, *p, ProtocolKeys::kConfirmCounter1, resetPrice)) return false;
  if (!OptionalInt(r, *p, ProtocolKeys::kConfirmCounter2, offerCSeconds)) return false;
  if (p->contains(ProtocolKeys::kConfirmCounter3)) {
    int32_t value = 0;
    if (!r.Int(*p, ProtocolKeys::kConfirmCounter3, value)) return false;
    // A sent 60 becomes 65 and a sent 0 stays 0. The sum is made in 64 bits and held at INT32_MAX,
    // as adding 5 to a value near the top of the 32-bit range would overflow.
    offerDSeconds = value != 0 ? static_cast<int32_t>(std::min<int64_t>(int64_t{value} + 5, INT32_MAX)) : 0;
  }
  return true;
}

// Everything here is optional except the list of recent results: a summary without it fails, after
// the price, countdown and discount have already been stored.
bool ConfirmationStateRequest::ReadSummary(ReplyReader& r, const JsonObject& s) {
  if (!OptionalInt(r, s, ProtocolKeys::kTimerValue, drawPrice)) return false;
  if (s.contains(ProtocolKeys::kConfirmCountdown)) {
    // Set before the number is read, since it records only that the key came.
    drawCountdownArrived = true;
    if (!OptionalInt(r, s, ProtocolKeys::kConfirmCountdown, drawCountdownSeconds)) return false;
  }
  // A summary without the key means a discount of 0; the field stays none only when no summary was
  // read.
  discountPercent = 0;
  if (!OptionalInt(r, s, ProtocolKeys::kExtraValue, discountPercent)) return false;
  const JsonData* list = s.find(ProtocolKeys::kConfirmList);
  if (list == nullptr || list->If<JsonList>() == nullptr) {
    r.Fail(ProtocolKeys::kConfirmList, "missing or not a list");
    return false;
  }
  // From here the field is set even for an empty list, which is thus distinct from a reply without
  // a summary.
  recentResults.emplace();
  return r.ForEachObject(list->Get<JsonList>(), ProtocolKeys::kConfirmList, [&](const JsonObject& e) {
    int32_t values[4] = {};
    const std::string_view keys[] = {ProtocolKeys::kRewardId, ProtocolKeys::kAmount, ProtocolKeys::kBuildingId,
                                     ProtocolKeys::kRewardCount};
    // The order of the keys is the order of the parts in the joined text: values 700, 2, 0 and 102
    // give "700_2_0_102".
    for (size_t i = 0; i < 4; ++i) {
      if (!r.Int(e, keys[i], values[i], KeyUse::Untested)) return false;
    }
    recentResults->push_back(std::to_string(values[0]) + "_" + std::to_string(values[1]) + "_" +
                             std::to_string(values[2]) + "_" + std::to_string(values[3]));
    return true;
  });
}

// Reads the price value, status and countdown first, then the detail object that says what the
// result is. Without a detail the content id, amount, kind and names stay none.
bool ConfirmationStateRequest::ReadCurrent(ReplyReader& r, const JsonObject& c) {
  // The current result is changed field by field: what the reply leaves out stays.
  if (!OptionalInt(r, c, ProtocolKeys::kTimerValue, currentValue52)) return false;
  if (c.contains(ProtocolKeys::kConfirmNumber)) {
    int32_t number = 0;
    if (!r.Int(c, ProtocolKeys::kConfirmNumber, number)) return false;
    // Only the comparison with -1 is kept: -1 gives 1, any other number 0.
    currentValue56 = number == -1 ? 1 : 0;
  }
  // Unlike the fields above, this one becomes 0 when the key is missing.
  currentValue64 = 0;
  if (!OptionalInt(r, c, ProtocolKeys::kExtraValue, currentValue64)) return false;
  if (c.contains(ProtocolKeys::kConfirmCountdown)) {
    offerAArrived = true;
    if (!OptionalInt(r, c, ProtocolKeys::kConfirmCountdown, offerASeconds)) return false;
  }
  // Selector 1 carries the result's detail; any other is one item.
  int32_t selector = 1;
  // A reply without a selector is read as selector 1.
  if (!r.Int(c, ProtocolKeys::kKind, selector, KeyUse::Optional)) return false;
  const JsonObject* detail = nullptr;
  if (!r.Object(c, ProtocolKeys::kConfirmDetail, detail, KeyUse::Optional)) return false;
  if (detail == nullptr) return true;
  int32_t value = 0;
  if (!r.Int(*detail, ProtocolKeys::kRewardId, value, KeyUse::Untested)) return false;
  currentContentId = value;
  // With selector 1 the amount and kind come from the detail; with any other they are fixed at 1
  // and 102, whatever the detail says.
  if (selector == 1) {
    if (!r.Int(*detail, ProtocolKeys::kAmount, value, KeyUse::Untested)) return false;
    currentAmount = value;
    if (!r.Int(*detail, ProtocolKeys::kRewardCount, value, KeyUse::Untested)) return false;
    currentKind = value;
  } else {
    currentAmount = 1;
    currentKind = kSingleType;
  }
  // An empty name counts as given, so a result without texts does not leave the previous name in
  // the model.
  currentName = std::string();
  int32_t type = 0;
  // Whether texts follow depends on the detail's own type, not on the selector, so it is read in
  // both cases.
  if (!r.Int(*detail, ProtocolKeys::kRewardCount, type, KeyUse::Untested)) return false;
  if (type != kTextType) return true;
  // Set only for type 101; for other types the second name stays none.
  currentSecondName = std::string();
  if (!r.TextForm(*detail, ProtocolKeys::kName, *currentName, KeyUse::Untested)) return false;
  return r.TextForm(*detail, ProtocolKeys::kNote, *currentSecondName, KeyUse::Optional);
}

}  // namespace game
