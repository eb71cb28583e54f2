/*
 * Turns the progress reply into a list of locations, each holding its missions. ReadReply builds
 * one location at a time in a local value and appends it once its missions have all been read. A
 * failure therefore leaves the locations completed so far, without the one that failed.
 */
#include "game/net/messages/campaign/CampaignProgressRequest.h"

#include <array>

#include "engine/math/Convert.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/campaign/RequiredList.h"

namespace game {

CampaignProgressRequest::CampaignProgressRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool CampaignProgressRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Returning before the list is engaged leaves locations as it was, so a fresh request still
  // shows it as unset.
  if (p == nullptr || !p->contains(ProtocolKeys::kLocations)) return false;
  // Starts an empty list, which also discards the locations of an earlier reply.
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
    // ForEachObject stops the reply on an element that is no object, unlike the loop around it,
    // which skips such elements.
    const bool read = r.ForEachObject(*missions, ProtocolKeys::kMissions, [&](const JsonObject& m) {
      missionData mission;
      const JsonObject* amounts = nullptr;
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
    locations->push_back(std::move(location));
  }
  return true;
}

}  // namespace game
