/*
 * Turns the reply into buff entries, task records and a few settings for the buff model. ReadReply
 * works from the top-level numbers to the settings and then to the buff list, handing each buff to
 * ReadBuff, which reads the shared fields and leaves the category's own values to
 * ReadCategoryValues. Display names and descriptions come from localized texts for some
 * categories, and texts in the reply replace them. Results go straight into the request's fields,
 * so the order of reading decides what remains after a failure.
 */
#include "game/net/messages/buffs/TimedBuffListRequest.h"

#include <algorithm>
#include <string>

#include "engine/text/NumberText.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/net/messages/buffs/BuffSwitchState.h"

namespace game {

namespace {

// Buff types that name a building (or commander) row.
constexpr int32_t kRowTypes[] = {2, 3, 10, 11, 20, 21, 28, 33, 34, 35, 38, 42, 68, 69};
// Besides its row id, this type reads a commander id, kept in value3.
constexpr int32_t kCommanderType = 11;
// The one type in category 3 that carries a percent and gets localized texts.
constexpr int32_t kPercentType = 49;
constexpr int32_t kSecondsPerHour = 3600;

// The key must be present, since the found value is used without a null test; the caller checks
// with contains first. Ids are appended one by one, so those before a bad element stay in out.
bool ReadIntList(ReplyReader& r, const JsonObject& p, std::string_view key, std::vector<int32_t>& out) {
  const JsonData* value = p.find(key);
  const JsonList* list = value->If<JsonList>();
  if (list == nullptr) {
    r.Fail(key, "not a list");
    return false;
  }
  for (const JsonData& element : *list) {
    int32_t id = 0;
    if (!r.IntValue(element, id, key)) return false;
    out.push_back(id);
  }
  return true;
}

// Reads the tasks, then the countdown, then the premium mode. A countdown that does not parse
// therefore leaves the tasks in place and the mode unset.
bool ReadSettings(ReplyReader& r, const JsonObject& s, TimedBuffListRequest& out) {
  if (s.contains(ProtocolKeys::kSlotList)) {
    const JsonList* slots = s.find(ProtocolKeys::kSlotList)->If<JsonList>();
    if (slots == nullptr) {
      r.Fail(ProtocolKeys::kSlotList, "not a list");
      return false;
    }
    const bool read = r.ForEachObject(*slots, ProtocolKeys::kSlotList, [&](const JsonObject& e) {
      BuffTaskEntry task;
      // The order of the keys fixes each number's index in values. The last key must stay fifth,
      // because State() reads index 4.
      const std::string_view keys[] = {ProtocolKeys::kSlot, ProtocolKeys::kValue, ProtocolKeys::kSecondValue,
                                       ProtocolKeys::kFourthValue, ProtocolKeys::kBuffIds};
      for (size_t i = 0; i < 5; ++i) {
        if (!r.Int(e, keys[i], task.values[i], KeyUse::Untested)) return false;
      }
      out.tasks.push_back(task);
      return true;
    });
    if (!read) return false;
  }
  std::string ratio;
  if (!r.TextForm(s, ProtocolKeys::kRatio, ratio, KeyUse::Untested)) return false;
  float seconds = 0.0f;
  if (!engine::TryParseFloat(ratio, seconds)) {
    r.Fail(ProtocolKeys::kRatio, "not a decimal number");
    return false;
  }
  // Assigned only after parsing succeeds, so an empty optional tells the model that no countdown
  // was read.
  out.countdownSeconds = seconds;
  int32_t mode = 0;
  if (!r.Int(s, ProtocolKeys::kBuffMode, mode, KeyUse::Untested)) return false;
  out.premiumMode = mode;
  return true;
}

// A switch state: on sets the flag, off clears it, anything else leaves it.
bool ReadState(ReplyReader& r, const JsonObject& e, std::string_view key, bool& flag) {
  int32_t state = 0;
  if (!e.contains(key)) return true;
  if (!r.IntText(e, key, state)) return false;
  if (Is(state, BuffSwitchState::On)) flag = true;
  if (Is(state, BuffSwitchState::Off)) flag = false;
  return true;
}

// An unknown type gives an empty string, so a description is still built, just without the name.
std::string RowName(int32_t typeId) {
  const auto row = GameDataRegistry::Instance().GetBuildingTypeRow(typeId);
  return row ? row->GetName() : std::string();
}

// Needs b.type and b.category to be read already: the category selects the branch, and category 3
// also depends on the type.
bool ReadCategoryValues(ReplyReader& r, const JsonObject& e, TimedBuffEntry& b) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  switch (b.category) {
    case 3:
      // Other types in this category take no values from the reply, even if it carries them.
      if (b.type != kPercentType) {
        b.percent = 0, b.value2 = 0;
        return true;
      }
      if (!r.IntText(e, ProtocolKeys::kValue, b.percent, KeyUse::Optional)) return false;
      b.name = texts.GetText(4901);
      b.description = SafeFormat::Format(texts.GetText(4902), b.percent);
      return true;
    case 4: {
      std::optional<std::string> text;
      if (!r.Text(e, ProtocolKeys::kCategoryText, text, KeyUse::Optional)) return false;
      // A key that is present but yields no text sets an empty string; an absent key leaves the
      // field alone.
      if (e.contains(ProtocolKeys::kCategoryText)) b.categoryText = text.value_or("");
      return r.FloatText(e, ProtocolKeys::kCategoryRatio, b.categoryNumber, KeyUse::Optional);
    }
    case 6:
      if (!(r.IntText(e, ProtocolKeys::kBuildingCount, b.categoryCount, KeyUse::Optional) &&
            r.IntText(e, ProtocolKeys::kBuildingType, b.refId, KeyUse::Optional) &&
            r.IntText(e, ProtocolKeys::kValue, b.percent, KeyUse::Optional) &&
            r.IntText(e, ProtocolKeys::kSecondValue, b.value2, KeyUse::Optional))) {
        return false;
      }
      b.name = texts.GetText(4899);
      // The row name is passed twice, as the first and the fourth argument, around the count and
      // the percent.
      b.description =
          SafeFormat::FormatArgs(texts.GetText(4900), {RowName(b.refId), b.categoryCount, b.percent, RowName(b.refId)});
      return true;
    default:
      return r.IntText(e, ProtocolKeys::kValue, b.percent, KeyUse::Optional) &&
             r.IntText(e, ProtocolKeys::kSecondValue, b.value2, KeyUse::Optional);
  }
}

// Fills one buff in a fixed order: id, type and category first because later steps branch on them,
// then texts, rewards, times and switch states. It returns false at the first value that fails,
// and the caller then drops the whole entry.
bool ReadBuff(ReplyReader& r, const JsonObject& e, int32_t displayHours, TimedBuffEntry& b) {
  if (!(r.IntText(e, ProtocolKeys::kBuildingId, b.id, KeyUse::Optional) &&
        r.IntText(e, ProtocolKeys::kEffectKind, b.type, KeyUse::Optional) &&
        r.IntText(e, ProtocolKeys::kCategory, b.category, KeyUse::Optional) && ReadCategoryValues(r, e, b))) {
    return false;
  }
  // Category 6 has already read refId for its description. For a type outside the table the id is
  // cleared again here, while the finished description keeps the row name.
  if (std::find(std::begin(kRowTypes), std::end(kRowTypes), b.type) != std::end(kRowTypes)) {
    if (!r.IntText(e, ProtocolKeys::kBuildingType, b.refId, KeyUse::Optional)) return false;
    if (b.type == kCommanderType && !r.IntText(e, ProtocolKeys::kCommanderId, b.value3, KeyUse::Optional)) return false;
  } else {
    b.refId = 0;
  }
  std::optional<std::string> title;
  std::optional<std::string> description;
  if (!(r.Text(e, ProtocolKeys::kTitle, title, KeyUse::Optional) &&
        r.Text(e, ProtocolKeys::kDescription, description, KeyUse::Optional))) {
    return false;
  }
  // Runs after the category step so that the reply's own title and description win over the
  // localized ones. Without these keys the localized texts stay.
  if (e.contains(ProtocolKeys::kTitle)) b.name = title.value_or("");
  if (e.contains(ProtocolKeys::kDescription)) b.description = description.value_or("");
  const JsonList* rewards = nullptr;
  if (!r.List(e, ProtocolKeys::kBuffRewards, rewards, KeyUse::Optional)) return false;
  if (rewards != nullptr) {
    const bool read = r.ForEachObject(*rewards, ProtocolKeys::kBuffRewards, [&](const JsonObject& reward) {
      int32_t id = 0;
      int32_t count = 0;
      if (!(r.Int(reward, ProtocolKeys::kRewardId, id, KeyUse::Untested) &&
            r.Int(reward, ProtocolKeys::kAmount, count, KeyUse::Untested))) {
        return false;
      }
      // Reward id 12 with amount 3 is stored as "12_3".
      b.pairs.push_back(std::to_string(id) + "_" + std::to_string(count));
      return true;
    });
    if (!read) return false;
  }
  int32_t start = 0;
  if (!r.IntText(e, ProtocolKeys::kBuffStart, start, KeyUse::Optional)) return false;
  if (e.contains(ProtocolKeys::kBuffStart)) b.startTime = start;
  // The start must be read first, as the end is derived from it. Start 1000, duration 7200 and
  // displayHours 2 give an end of 8200 and a display end of 15400. Without a duration, both ends
  // stay 0 even when a start was sent.
  if (e.contains(ProtocolKeys::kDuration)) {
    int32_t duration = 0;
    if (!r.IntText(e, ProtocolKeys::kDuration, duration)) return false;
    b.duration = duration;
    b.endTime = b.startTime + b.duration;
    // The 64-bit factor keeps the product from overflowing: in 32 bits, 3600 times anything above
    // 596523 hours would not fit.
    b.displayEnd = b.endTime + int64_t{kSecondsPerHour} * displayHours;
  }
  // The key that names the id list at the top level of the reply holds a switch state inside a
  // buff.
  return ReadState(r, e, ProtocolKeys::kActive, b.active) && ReadState(r, e, ProtocolKeys::kBuffIds, b.flag2) &&
         r.IntText(e, ProtocolKeys::kBuffLast, b.extraValue, KeyUse::Optional);
}

}  // namespace

TimedBuffListRequest::TimedBuffListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedBuffListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kFirstNumber, firstNumber, KeyUse::Optional)) return false;
  // The test guards ReadIntList, which needs the key to exist. Without the key, ids from before
  // are kept; with it, the list is replaced.
  if (p->contains(ProtocolKeys::kBuffIds)) {
    buffIds.clear();
    if (!ReadIntList(r, *p, ProtocolKeys::kBuffIds, buffIds)) return false;
  }
  // Set before the settings are looked at, so a reply without settings still gives the model an
  // empty task list. A failure in the first number or the id list returns earlier and leaves the
  // flag unchanged.
  settingsReached = true;
  tasks.clear();
  const JsonObject* settings = nullptr;
  if (!r.Object(*p, ProtocolKeys::kBuffSettings, settings, KeyUse::Optional)) return false;
  if (settings != nullptr && !ReadSettings(r, *settings, *this)) return false;
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kBuffList, list, KeyUse::Optional)) return false;
  if (list == nullptr) return true;
  return r.ForEachObject(*list, ProtocolKeys::kBuffList, [&](const JsonObject& e) {
    TimedBuffEntry buff;
    // displayHours must be set before the reply is read, because each buff's display end is
    // computed here. A buff that fails is not added, while those before it stay.
    if (!ReadBuff(r, e, displayHours, buff)) return false;
    buffs.push_back(std::move(buff));
    return true;
  });
}

}  // namespace game
