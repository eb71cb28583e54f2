/*
 * Turns a reply payload into an attendance track in two stages: first the plain numbers, where one
 * unreadable value drops the whole track, then the day list, where an unreadable entry drops just
 * itself.
 */
#include "game/net/messages/AttendanceTrack.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/AttendanceKeys.h"

namespace game {

std::optional<AttendanceTrack> AttendanceTrack::Read(const JsonData& payload) {
  namespace K = ProtocolKeys;
  const JsonObject* p = payload.If<JsonObject>();
  if (p == nullptr) return std::nullopt;
  ReplyReader r;
  AttendanceTrack track;
  if (!(r.Int(*p, K::kAttendanceDayCount, track.dayCount, KeyUse::Optional) &&
        r.Int(*p, K::kAttendanceNextDay, track.nextDay, KeyUse::Optional) &&
        r.Int(*p, K::kAttendanceProgress, track.progressValue, KeyUse::Optional) &&
        r.Int(*p, K::kAttendanceTodayClaimed, track.todayClaimed, KeyUse::Optional) &&
        r.Int(*p, K::kAttendanceCatchUpCost, track.catchUpCost, KeyUse::Optional))) {
    return std::nullopt;
  }
  const JsonData* days = p->find(K::kAttendanceDays);
  const JsonList* list = days != nullptr ? days->If<JsonList>() : nullptr;
  if (list == nullptr) return track;
  for (const JsonData& element : *list) {
    const JsonObject* entry = element.If<JsonObject>();
    if (entry == nullptr) continue;
    // Each entry gets its own reader, apart from the one that read the track's numbers.
    ReplyReader dayReader;
    Day day;
    if (!(dayReader.Int(*entry, K::kAttendanceItem, day.itemId) &&
          dayReader.Int(*entry, K::kAttendanceAmount, day.amount, KeyUse::Optional) &&
          dayReader.Int(*entry, K::kAttendanceThreshold, day.threshold, KeyUse::Optional))) {
      continue;
    }
    // A skipped entry leaves no gap: if the second of three is dropped, the third day lands at
    // index 1, so an index need not match the day's place in the reply.
    track.days.push_back(day);
  }
  return track;
}

}  // namespace game
