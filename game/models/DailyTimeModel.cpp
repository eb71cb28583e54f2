/*
 * Fills the current notice from a server reply and decides whether it may appear, combining its
 * time window, its enabled flag and the player's choice kept in ServiceLink.
 */
#include "game/models/DailyTimeModel.h"

#include "game/models/ServiceLink.h"
#include "game/core/GameClock.h"
#include "game/net/messages/store/EventNoticeRequest.h"

namespace game {

void DailyTimeModel::Reset() {
  id = 0;
  startTime = 0;
  endTime = 0;
  enabled = false;
  text.clear();
  secondText.clear();
  imageAddress.clear();
  link.clear();
  extraText.clear();
  shown = false;
  ready = false;
  closed = false;
}

// Leaves shown, closed and extraText as they were; of the methods here, Reset is the one that
// clears them.
void DailyTimeModel::LoadFromReply(const EventNoticeRequest& reply) {
  id = reply.noticeId;
  ready = true;
  startTime = reply.startTime;
  endTime = reply.endTime;
  enabled = reply.enabled;
  link = reply.link;
  text = reply.title;
  secondText = reply.text;
  imageAddress = reply.pictureUrl;
}

int32_t DailyTimeModel::GetShowState() const {
  const ServiceLink& settings = ServiceLink::Get();
  if (id != settings.GetLinkPopupId()) return 1;
  return settings.IsLinkPopupShown() ? 1 : 0;
}

void DailyTimeModel::SetShowState(int32_t value) {
  ServiceLink& settings = ServiceLink::Get();
  // The settings hold a single id and flag, so storing a choice for notice 8 replaces the one for
  // notice 7, which then reads as 1 again.
  settings.SetLinkPopupId(id);
  settings.SetLinkPopupShown(value == 1);
  settings.SaveSettings();
}

bool DailyTimeModel::IsActive() const {
  const int64_t now = GameClock::NowSeconds();
  return startTime <= now && now <= endTime && enabled && GetShowState() == 1;
}

}  // namespace game
