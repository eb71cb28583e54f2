/*
 * Reports one phase of a campaign battle and takes in the server's answer. The caller fills the
 * request fields, GetParams turns them into one parameter object, and ReadReply later writes the
 * answer into a separate set of result fields. Reading stops at the first entry that fails, so a
 * false return can leave earlier entries already updated.
 */
#include "game/net/messages/campaign/CampaignBattlePhaseRequest.h"

#include <array>

#include "engine/math/Convert.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

CampaignBattlePhaseRequest::CampaignBattlePhaseRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// The product is still a float, so 0.0009 s becomes 0.9 and then 0. Above 16777.216 s a float can
// no longer hold each whole millisecond.
int64_t CampaignBattlePhaseRequest::MillisOf(float seconds) { return engine::SaturateToInt64(seconds * 1000.0f); }

std::optional<JsonData> CampaignBattlePhaseRequest::GetParams() {
  // The writer is a named variable because the BattleResultBlock helpers add their entries to it
  // between the chained calls.
  ParamWriter params;
  params.Int(ProtocolKeys::kLocationId, locationId)
      .Int(ProtocolKeys::kMissionId, missionId)
      .Int(ProtocolKeys::kStatus, phase)
      .Int(ProtocolKeys::kStars, stars);
  BattleResultBlock::WriteLootTaken(params, lootTaken);
  // Maps become objects with text keys, so {{4, 10}} is sent as {"4":10}; empty maps and lists
  // still travel, as {} and [].
  params.Value(ProtocolKeys::kUnitsUsed, JsonData(IntMapParam(unitsUsed)))
      .Value(ProtocolKeys::kCommanderIds, JsonData(ParamWriter::IntList(commanderIds)))
      .Value(ProtocolKeys::kSquadCounts, JsonData(IntMapParam(squadCounts)))
      .Value(ProtocolKeys::kSquadIds, JsonData(ParamWriter::IntList(squadIds)));
  BattleResultBlock::WritePickedUp(params, pickedUp);
  return params.Value(ProtocolKeys::kKindTexts, JsonData(KindTextRecord::ToJsonList(kindTexts)))
      .Long(ProtocolKeys::kBattleMillis, battleMillis)
      .Done();
}

bool CampaignBattlePhaseRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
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
  // Stays null when the entry is absent, whereas a value of another type, such as a list, fails
  // the reply.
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
  // Engaging the list before reading separates an absent entry from an empty one and drops ids of
  // an earlier reply. After a bad id it is engaged, not unset.
  if (p->contains(ProtocolKeys::kResultIds)) {
    resultIds.emplace();
    if (!ReadOptionalIntTextList(r, *p, ProtocolKeys::kResultIds, *resultIds)) return false;
  }
  const JsonObject* reward = nullptr;
  if (!r.Object(*p, ProtocolKeys::kReward, reward, kOptional)) return false;
  // A reply without a reward is complete, and the reward values keep what they held.
  if (reward == nullptr) return true;
  return r.IntText(*reward, ProtocolKeys::kGainResource1, rewardValue1, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kGainResource2, rewardValue2, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kGainResource3, rewardValue3, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kRewardValue4, rewardValue4, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kRewardValue5, rewardValue5, kOptional) &&
         r.IntText(*reward, ProtocolKeys::kSubValue2, rewardValue6, kOptional);
}

}  // namespace game
