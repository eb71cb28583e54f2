/*
 * Turns the inbox reply into InboxMessage entries. ReadReply walks the list and hands each object
 * to ReadEntry, which has ReadTexts fill the title and body, then reads the times and any
 * attachments. The texts come from the reply or from the localized table, depending on the entry's
 * kind. One failed entry ends the whole read.
 */
#include "game/net/messages/inbox/InboxListRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/runtime/Time.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/StoreKeys.h"

namespace game {

namespace {

// The value of the entry's flag that says attachment keys follow.
constexpr int32_t kAttachedFlag = 2;

// The title and body of an entry by its kind.
bool ReadTexts(ReplyReader& r, const JsonObject& e, int32_t kind, int32_t playerValue, InboxMessage& entry) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  switch (kind) {
    case 1:
      return r.TextForm(e, ProtocolKeys::kTitle, entry.MessageTitle, KeyUse::Untested) &&
             r.TextForm(e, ProtocolKeys::kBody, entry.MessageBody, KeyUse::Untested);
    case 2:
      entry.MessageTitle = texts.GetText(2491), entry.MessageBody = texts.GetText(2493);
      return true;
    case 4:
      entry.MessageTitle = texts.GetText(3316), entry.MessageBody = texts.GetText(3317);
      return true;
    case 5:
      entry.MessageTitle = texts.GetText(2162);
      // The number comes from the request and not from the reply, so the sender must set
      // playerValue before the reply is read.
      entry.MessageBody = SafeFormat::FormatArgs(texts.GetText(2182), {std::to_string(playerValue)});
      return true;
    case 6: {
      std::string first;
      std::string second;
      if (!(r.TextForm(e, ProtocolKeys::kValue1, first, KeyUse::Untested) &&
            r.TextForm(e, ProtocolKeys::kValue2, second, KeyUse::Untested))) {
        return false;
      }
      entry.MessageTitle = texts.GetText(69);
      // Two equal values use the wording with one placeholder: 3 and 7 fill text 70 with both,
      // while 5 and 5 fill text 71 with a single 5.
      entry.MessageBody = first != second ? SafeFormat::FormatArgs(texts.GetText(70), {first, second})
                                          : SafeFormat::FormatArgs(texts.GetText(71), {first});
      return true;
    }
    case 7:
      if (!(r.TextForm(e, ProtocolKeys::kKind7Value, entry.LinkTextA, KeyUse::Untested) &&
            r.TextForm(e, ProtocolKeys::kBody, entry.MessageBody, KeyUse::Untested) &&
            r.TextForm(e, ProtocolKeys::kKind7Extra, entry.LinkTextB, KeyUse::Untested))) {
        return false;
      }
      // Built from LinkTextA, so it has to follow the reads above.
      entry.MessageTitle = SafeFormat::FormatArgs(texts.GetText(3373), {entry.LinkTextA});
      return true;
    case 8:
      entry.MessageTitle = texts.GetText(3419), entry.MessageBody = texts.GetText(3421);
      return true;
    case 9:
    case 10:
    case 11:
      entry.MessageTitle = texts.GetText(3420);
      // The three kinds share their texts and differ in the number shown: 9 gives 1, 10 gives 2
      // and 11 gives 3.
      entry.MessageBody = SafeFormat::FormatArgs(texts.GetText(3592), {kind - 8});
      return true;
    default:
      // A kind without a case, such as 3, is accepted with empty texts, so it does not fail the
      // list.
      return true;
  }
}

bool ReadEntry(ReplyReader& r, const JsonObject& e, int32_t playerValue, InboxMessage& entry, bool& expired) {
  if (!(r.Int(e, ProtocolKeys::kId, entry.MessageId, KeyUse::Untested) &&
        r.Int(e, ProtocolKeys::kInboxKind, entry.MessageKind, KeyUse::Optional))) {
    return false;
  }
  // An entry without a kind gets its texts as kind 1, but the stored MessageKind stays 0.
  const int32_t kind = e.contains(ProtocolKeys::kInboxKind) ? entry.MessageKind : 1;
  if (!ReadTexts(r, e, kind, playerValue, entry)) return false;
  int64_t endTime = 0;  // server seconds; 64-bit so it passes 2038
  if (!(r.Int(e, ProtocolKeys::kReadState, entry.MessageValue, KeyUse::Untested) &&
        r.Long(e, ProtocolKeys::kEndTime, endTime, KeyUse::Untested) &&
        r.Long(e, ProtocolKeys::kSentTime, entry.MessageExtra, KeyUse::Untested))) {
    return false;
  }
  entry.Attachments.clear();
  // The difference is taken in 64 bits and clamped, so a far end time cannot wrap in the 32-bit
  // field. An end of 1000 at server second 940 gives 60; an end already past gives a negative
  // number.
  entry.RemainingSeconds =
      static_cast<int32_t>(std::clamp<int64_t>(endTime - GameClock::ServerNowByRealtime(), INT32_MIN, INT32_MAX));
  // Pairs with RemainingSeconds: 60 seconds received at real time 100 leave 30 at real time 130.
  entry.ReceivedAt = engine::Time::realtimeSinceStartup();
  // Shared by the whole list and only set here, so a later live entry does not undo it. 0 left
  // counts as expired, 1 does not.
  if (entry.RemainingSeconds < 1) expired = true;
  entry.RewardValue = 0;
  int32_t flag = 0;
  if (!r.Int(e, ProtocolKeys::kKind, flag, KeyUse::Untested)) return false;
  // Without the flag the entry ends here, with no attachments and RewardValue at 0.
  if (flag != kAttachedFlag) return true;
  if (!r.Int(e, ProtocolKeys::kAttachmentState, entry.RewardValue, KeyUse::Untested)) return false;
  const JsonData* value = e.find(ProtocolKeys::kAttachments);
  // A flagged entry must have the attachments key, but a value under it that is not a list passes
  // as no attachments.
  if (value == nullptr) {
    r.Fail(ProtocolKeys::kAttachments, "missing");
    return false;
  }
  const JsonList* attachments = value->If<JsonList>();
  if (attachments == nullptr) return true;
  return r.ForEachObject(*attachments, ProtocolKeys::kAttachments, [&](const JsonObject& a) {
    std::string id;
    std::string count;
    if (!(r.TextForm(a, ProtocolKeys::kId, id, KeyUse::Untested) &&
          r.TextForm(a, ProtocolKeys::kItemCount, count, KeyUse::Untested))) {
      return false;
    }
    // Id 15 with count 3 becomes 15_3.
    entry.Attachments.push_back(id + "_" + count);
    return true;
  });
}

}  // namespace

InboxListRequest::InboxListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool InboxListRequest::ReadReply(const JsonData* payload) {
  if (payload == nullptr) return false;
  // Done before the type test, so a payload that is not a list leaves an empty vector, not none,
  // and a repeated read starts afresh.
  entries.emplace();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    InboxMessage entry;
    const JsonObject* e = element.If<JsonObject>();
    // The failing entry itself is not added.
    if (e != nullptr && !ReadEntry(r, *e, playerValue, entry, expired)) return false;
    entries->push_back(std::move(entry));
  }
  return true;
}

}  // namespace game
