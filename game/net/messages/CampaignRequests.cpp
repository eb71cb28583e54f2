/*
 * Builds the parameters of the campaign commands and decodes their replies into the messages' own
 * fields. Each reader first takes the payload as an object, then pulls entries through a
 * ReplyReader, and the first required step that fails ends the read with false. Nothing is rolled
 * back, so a false return can leave a mix of old and new values. Lists grow element by element,
 * and an element is appended after its own fields have been decoded.
 */
#include "game/net/messages/CampaignRequests.h"

#include <array>

#include "engine/math/Convert.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

// The value under the key, which must be a list.
const JsonList* RequiredList(ReplyReader& r, const JsonObject& from, std::string_view key) {
  const JsonList* list = nullptr;
  if (!r.List(from, key, list)) return nullptr;
  // List can succeed and still leave the pointer null, when the value has another type. Recording
  // a failure here lets callers test just the returned pointer.
  if (list == nullptr) r.Fail(key, "not a list");
  return list;
}

}  // namespace

CampaignProgressRequest::CampaignProgressRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool CampaignProgressRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Without the location key the reply is refused before the earlier locations are touched.
  if (p == nullptr || !p->contains(ProtocolKeys::kLocations)) return false;
  // Drops the earlier locations and marks the optional as set before the list is checked, so after
  // a failure it can hold an empty or partial list. Callers must not take a set optional as proof
  // of a complete reply.
  locations.emplace();
  ReplyReader r;
  const JsonList* list = RequiredList(r, *p, ProtocolKeys::kLocations);
  if (list == nullptr) return false;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    locationData location;
    if (!(r.IntText(*e, ProtocolKeys::kLocationValue, location.locationValue) &&
          r.IntText(*e, ProtocolKeys::kId, location.locationId))) {
      return false;
    }
    const JsonList* missions = RequiredList(r, *e, ProtocolKeys::kMissions);
    if (missions == nullptr) return false;
    const bool read = r.ForEachObject(*missions, ProtocolKeys::kMissions, [&](const JsonObject& m) {
      missionData mission;
      const JsonObject* amounts = nullptr;
      // The order matters: Object has to fill the amounts pointer before the three wallet reads
      // dereference it.
      if (!(r.IntText(m, ProtocolKeys::kId, mission.missionId) && r.IntText(m, ProtocolKeys::kStars, mission.stars) &&
            r.Object(m, ProtocolKeys::kExtraAmounts, amounts) &&
            r.IntText(*amounts, ProtocolKeys::kWallet1, mission.missionAmount1) &&
            r.IntText(*amounts, ProtocolKeys::kWallet2, mission.missionAmount2) &&
            r.IntText(*amounts, ProtocolKeys::kWallet3, mission.missionAmount3))) {
        return false;
      }
      location.missions.push_back(mission);
      return true;
    });
    if (!read) return false;
    // The location joins the list once its missions are complete. If the third location fails, the
    // first two remain and the third is absent.
    locations->push_back(std::move(location));
  }
  return true;
}

CampaignBattlePhaseRequest::CampaignBattlePhaseRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// Saturating matters because a plain cast of a float outside the int64_t range is undefined
// behaviour.
int64_t CampaignBattlePhaseRequest::MillisOf(float seconds) { return engine::SaturateToInt64(seconds * 1000.0f); }

std::optional<JsonData> CampaignBattlePhaseRequest::GetParams() {
  // The tally keys are the ones BattleResultBlock writes, but the commander ids and squad counts
  // travel under different keys here. The phase goes out under kStatus, the key whose reply value
  // lands in resultStatus.
  return ParamWriter()
      .Int(ProtocolKeys::kLocationId, locationId)
      .Int(ProtocolKeys::kMissionId, missionId)
      .Int(ProtocolKeys::kStatus, phase)
      .Int(ProtocolKeys::kStars, stars)
      .Int(ProtocolKeys::kTallyA1, tallyA1)
      .Int(ProtocolKeys::kTallyA2, tallyA2)
      .Int(ProtocolKeys::kTallyA3, tallyA3)
      .Value(ProtocolKeys::kUnitsUsed, JsonData(IntMapParam(unitsUsed)))
      .Value(ProtocolKeys::kCommanderIds, JsonData(ParamWriter::IntList(commanderIds)))
      .Value(ProtocolKeys::kSquadCounts, JsonData(IntMapParam(squadCounts)))
      .Value(ProtocolKeys::kSquadIds, JsonData(ParamWriter::IntList(squadIds)))
      .Int(ProtocolKeys::kTallyB1, tallyB1)
      .Int(ProtocolKeys::kTallyB2, tallyB2)
      .Int(ProtocolKeys::kTallyB3, tallyB3)
      .Int(ProtocolKeys::kTallyB4, tallyB4)
      .Value(ProtocolKeys::kKindTexts, JsonData(KindTextRecord::ToJsonList(kindTexts)))
      .Long(ProtocolKeys::kBattleMillis, battleMillis)
      .Done();
}

bool CampaignBattlePhaseRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The entries are optional, but one that is present and cannot be decoded still fails the reply.
  // The premium amount fills serverWallet4, next to the three wallets.
  if (!(r.IntText(*p, ProtocolKeys::kStatus, resultStatus, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet1, serverWallet1, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet2, serverWallet2, kOptional) &&
        r.IntText(*p, ProtocolKeys::kWallet3, serverWallet3, kOptional) &&
        r.IntText(*p, ProtocolKeys::kPremium, serverWallet4, kOptional) && ReadKindResults(r, *p, kindResults) &&
        r.IntText(*p, ProtocolKeys::kResultValue1, resultValue1, kOptional) &&
        r.IntText(*p, ProtocolKeys::kResultValue2, resultValue2, kOptional) &&
        r.IntText(*p, ProtocolKeys::kResultValue3, resultValue3, kOptional))) {
    return false;
  }
  const JsonObject* extra = nullptr;
  if (!r.Object(*p, ProtocolKeys::kExtraAmounts, extra, kOptional)) return false;
  if (extra != nullptr) {
    // An amount the dictionary leaves out is 0, not the earlier value.
    extraAmount1 = extraAmount2 = extraAmount3 = 0;
    if (!(r.IntText(*extra, ProtocolKeys::kWallet1, extraAmount1, kOptional) &&
          r.IntText(*extra, ProtocolKeys::kWallet2, extraAmount2, kOptional) &&
          r.IntText(*extra, ProtocolKeys::kWallet3, extraAmount3, kOptional))) {
      return false;
    }
  }
  // Without the key, resultIds stays as it was. With it, the optional is set even if no ids
  // follow, so an empty list can be told from an absent one.
  if (p->contains(ProtocolKeys::kResultIds)) {
    resultIds.emplace();
    if (!ReadOptionalIntTextList(r, *p, ProtocolKeys::kResultIds, *resultIds)) return false;
  }
  const JsonObject* reward = nullptr;
  if (!r.Object(*p, ProtocolKeys::kReward, reward, kOptional)) return false;
  // A reply without a reward is complete, and the reward fields keep their values.
  if (reward == nullptr) return true;
  // Unlike the extra amounts, these fields are not zeroed first. The sixth value comes from
  // kSubValue2, outside the numbering of the other keys.
  return r.IntText(*reward, ProtocolKeys::kGainResource1, rewardValue1, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kGainResource2, rewardValue2, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kGainResource3, rewardValue3, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kRewardValue4, rewardValue4, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kRewardValue5, rewardValue5, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kSubValue2, rewardValue6, kOptional);
}

CampaignStageDropsRequest::CampaignStageDropsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CampaignStageDropsRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kLocationId, locationId).Int(ProtocolKeys::kMissionId, missionId).Done();
}

bool CampaignStageDropsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Cleared before the required list is looked up, so a reply that lacks it leaves no records from
  // an earlier stage.
  kindRecords.clear();
  const JsonList* records = RequiredList(r, *p, ProtocolKeys::kKindRecords);
  if (records == nullptr || !ReadKindRecords(r, *records, kindRecords)) return false;
  const std::array<std::string_view, 4> keys = {ProtocolKeys::kIdsA, ProtocolKeys::kIdsB, ProtocolKeys::kIdsC,
                                                ProtocolKeys::kIdsD};
  // Runs parallel to keys: index i pairs a key with its destination, so both arrays must change
  // together.
  const std::array<std::vector<int32_t>*, 4> lists = {&idsKind1, &idsKind2, &idsKind3, &idsKind4};
  for (size_t i = 0; i < keys.size(); ++i) {
    // Each list is cleared just before its own read. If kIdsC is missing, idsKind1 and idsKind2
    // are new, idsKind3 is empty and idsKind4 still holds its earlier ids.
    lists[i]->clear();
    const JsonList* ids = RequiredList(r, *p, keys[i]);
    if (ids == nullptr || !ReadIntTextList(r, *ids, keys[i], *lists[i])) return false;
  }
  return true;
}

CampaignStageRecordsRequest::CampaignStageRecordsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CampaignStageRecordsRequest::GetParams() {
  // The requested kind shares the key kRecordsStatus with the reply's status. Two separate fields
  // keep the reply from overwriting what was asked for.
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
  // With another status the three lists are neither read nor cleared, so check recordsStatus
  // before using them.
  if (recordsStatus == 1) {
    const std::array<std::string_view, 3> keys = {ProtocolKeys::kRecordsA, ProtocolKeys::kRecordsB,
                                                  ProtocolKeys::kRecordsC};
    const std::array<std::vector<StageRecordEntry>*, 3> lists = {&recordsA, &recordsB, &recordsC};
    for (size_t i = 0; i < keys.size(); ++i) {
      lists[i]->clear();
      const JsonList* list = nullptr;
      if (!r.List(*p, keys[i], list)) return false;
      // A value that is not a list counts as no records: the list stays empty and the reading goes
      // on, where RequiredList would fail the reply.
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
  // The key is required whatever the status.
  const JsonData* own = p->find(ProtocolKeys::kOwnRecord);
  if (own == nullptr) {
    r.Fail(ProtocolKeys::kOwnRecord, "missing");
    return false;
  }
  const JsonObject* o = own->If<JsonObject>();
  // A value that is not an object is accepted as no own record; ownMillis and ownPosition then
  // keep their values. An object must supply both.
  if (o == nullptr) return true;
  return r.LongText(*o, ProtocolKeys::kBattleMillis, ownMillis) && r.IntText(*o, ProtocolKeys::kPosition, ownPosition);
}

// Neither GetParams nor ReadReply is overridden, so the base class decides both.
CampaignNotifyRequest::CampaignNotifyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
