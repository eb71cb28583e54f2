/*
 * Asks for the records of one stage and reads back up to three record lists and the player's own
 * record. The reply's status is read first because it decides whether the lists are looked at; the
 * own record follows in either case.
 */
#include "game/net/messages/campaign/CampaignStageRecordsRequest.h"

#include <array>

#include "engine/math/Convert.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CampaignStageRecordsRequest::CampaignStageRecordsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CampaignStageRecordsRequest::GetParams() {
  // The requested recordKind goes out under the same key that the reply uses for recordsStatus.
  return ParamWriter()
      .Int(ProtocolKeys::kLocationId, locationId)
      .Int(ProtocolKeys::kMissionId, missionId)
      .Int(ProtocolKeys::kRecordsStatus, recordKind)
      .Done();
}

bool CampaignStageRecordsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kRecordsStatus, recordsStatus)) return false;
  // With another status the lists are neither read nor cleared, so they keep the entries of an
  // earlier reply.
  if (recordsStatus == 1) {
    const std::array<std::string_view, 3> keys = {ProtocolKeys::kRecordsA, ProtocolKeys::kRecordsB,
                                                  ProtocolKeys::kRecordsC};
    const std::array<std::vector<StageRecordEntry>*, 3> lists = {&recordsA, &recordsB, &recordsC};
    for (size_t i = 0; i < keys.size(); ++i) {
      lists[i]->clear();
      const JsonList* list = nullptr;
      if (!r.List(*p, keys[i], list)) return false;
      // A null list counts as empty, while a missing one has already failed above.
      if (list == nullptr) continue;
      const bool read = r.ForEachObject(*list, keys[i], [&](const JsonObject& e) {
        StageRecordEntry entry;
        if (!(r.IntText(e, ProtocolKeys::kEntryValue, entry.entryValue) &&
              r.Text(e, ProtocolKeys::kNickname, entry.nickname) && r.Text(e, ProtocolKeys::kAvatar, entry.avatarId) &&
              r.IntText(e, ProtocolKeys::kStars, entry.stars) &&
              r.LongText(e, ProtocolKeys::kBattleMillis, entry.battleMillis))) {
          return false;
        }
        lists[i]->push_back(std::move(entry));
        return true;
      });
      if (!read) return false;
    }
  }
  // The entry must be present even when there is no own record, in which case it can be null.
  const JsonData* own = p->find(ProtocolKeys::kOwnRecord);
  if (own == nullptr) {
    r.Fail(ProtocolKeys::kOwnRecord, "missing");
    return false;
  }
  const JsonObject* o = own->If<JsonObject>();
  // Anything but an object means no own record; ownMillis and ownPosition then keep their values.
  if (o == nullptr) return true;
  return r.LongText(*o, ProtocolKeys::kBattleMillis, ownMillis) && r.IntText(*o, ProtocolKeys::kPosition, ownPosition);
}

}  // namespace game
