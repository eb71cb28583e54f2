/*
 * Runs the timed gift chain as a cycle driven by Poll. A poll requests the state, the reply is
 * stored in PlayerData, and later polls check it until the next gift is ready. That clears both
 * status flags, so the first poll after giftReady is cleared asks for fresh state.
 */
#include "game/models/TimedGiftModel.h"

#include <memory>
#include <string>

#include "game/core/ClientSession.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/BaseLink.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/service/ServiceStatusRequest.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

std::unique_ptr<TimedGiftModel>& Stored() { return ClientSession::Held<TimedGiftModel>(); }

}  // namespace

TimedGiftModel& TimedGiftModel::Instance() {
  if (!Stored()) Stored().reset(new TimedGiftModel());
  return *Stored();
}

void TimedGiftModel::ResetToStart() { Stored().reset(); }

void TimedGiftModel::Poll() {
  // The window step may be unset, and calling an empty std::function throws, so it is tested
  // first. Polls stopped here do not advance the counter.
  if (giftReady || (giftWindowStep && giftWindowStep())) return;
  if (statusReceived) {
    // The old count is compared: from 0, polls 1 to 21 see 0 to 20 and return, and the 22nd sees
    // 21 and checks.
    if (pollCounter++ <= kPollsPerCheck) return;
    pollCounter = 0;
    CheckAllGifts();
    return;
  }
  if (!statusRequested) {
    statusRequested = true;
    RequestStatus();
  }
}

void TimedGiftModel::RequestStatus() {
  // Captures no model and looks up Instance when the reply comes, since a session reset may have
  // dropped the one that asked.
  auto callback = std::make_shared<ServerRequestCallback>([](ServerRequest& message) {
    if (auto* reply = dynamic_cast<ServiceStatusRequest*>(&message)) Instance().OnStatusReply(*reply);
  });
  NetworkManager::Instance().Enqueue(std::make_shared<ServiceStatusRequest>(callback), true);
}

void TimedGiftModel::StoreStatus(const ServiceStatusRequest& reply) {
  PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  gift.statusCode = reply.code;
  gift.active = reply.flag;
  gift.endTime = reply.endTime;
  gift.claimedCount = reply.count;
  gift.timerStart = reply.secondTime;
}

void TimedGiftModel::OnStatusReply(ServiceStatusRequest& reply) {
  StoreStatus(reply);
  statusReceived = true;
}

void TimedGiftModel::CheckAllGifts() {
  const int32_t count = GameDataRegistry::Instance().GetTimedGiftCount();
  for (int32_t index = 1; index <= count; ++index) CheckGift(index);
}

void TimedGiftModel::CheckGift(int32_t index) {
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  // Claimed already, the first gift (no wait), or not the next one.
  if (gift.claimedCount >= index || index == 1 || index != gift.claimedCount + 1) return;
  const std::shared_ptr<const TimedGiftRow> row = GameDataRegistry::Instance().GetTimedGiftRow(index);
  // A wait of 3600 is over at exactly 3600 seconds, not at 3599. A gift without a row never turns
  // ready.
  if (row == nullptr || GameClock::SecondsSince(gift.timerStart) < row->waitSeconds) return;
  statusReceived = false;
  giftReady = true;
  statusRequested = false;
  BaseLink::Get().PlaySound(kReadySound);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TimedGiftModel, &TimedGiftModel::ResetToStart);
}  // namespace

}  // namespace game
