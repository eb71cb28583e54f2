/*
 * Asks for the drops of one stage and reads the kind records followed by four id lists. The order
 * matters on failure: lists before the failing one hold new data, and those after it keep their
 * old contents.
 */
#include "game/net/messages/campaign/CampaignStageDropsRequest.h"

#include <array>

#include "engine/math/Convert.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/campaign/RequiredList.h"

namespace game {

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
  kindRecords.clear();
  const JsonList* records = RequiredList(r, *p, ProtocolKeys::kKindRecords);
  if (records == nullptr || !ReadKindRecords(r, *records, kindRecords)) return false;
  const std::array<std::string_view, 4> keys = {ProtocolKeys::kIdsA, ProtocolKeys::kIdsB, ProtocolKeys::kIdsC,
                                                ProtocolKeys::kIdsD};
  // Paired with the keys by index, so the entry at kIdsC fills idsKind3; both arrays must change
  // together.
  const std::array<std::vector<int32_t>*, 4> lists = {&idsKind1, &idsKind2, &idsKind3, &idsKind4};
  for (size_t i = 0; i < keys.size(); ++i) {
    // Cleared just before its own read, so ids from an earlier reply are not mixed with new ones.
    lists[i]->clear();
    const JsonList* ids = RequiredList(r, *p, keys[i]);
    if (ids == nullptr || !ReadIntTextList(r, *ids, keys[i], *lists[i])) return false;
  }
  return true;
}

}  // namespace game
