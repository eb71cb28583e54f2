/*
 * Shows seven claim buttons and keeps the gift state in PlayerData fresh. Once the period is over,
 * Open or Update sends a status request; OnStatus stores the reply and raises refreshReplied, and
 * a later Update sees that flag, hides the wait indicator and redraws. The refresh flags and the
 * claim time stamp live in the TimedGiftModel singleton, so they do not belong to one popup
 * instance.
 */
#include "game/ui/windows/DailyGiftPopup.h"

#include <memory>

#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/base/SoundPlayer.h"
#include "game/models/SceneRefs.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/ServiceStatusRequest.h"
#include "game/scene/PlayerData.h"
#include "game/scene/TimedGiftModel.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "engine/assets/Prefabs.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 121;
constexpr int32_t kDays = 7;

// The comparison is strict and in milliseconds: at exactly endTime the period still counts as
// running.
bool PeriodOver() { return PlayerData::GetTimedGift().endTime < GameClock::NowMilliseconds(); }

}  // namespace

engine::GameObject* DailyGiftPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("DailyGift", parent);
  auto* w = b.Window<DailyGiftPopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {860, 520});
  b.Button("Close", {400, 230}, {48, 48}).Text("X").Bind(w->closeButton);
  for (int32_t day = 1; day <= kDays; ++day) {
    // Columns are 120 apart and centred on 0: day 1 lands at -360, day 4 at 0 and day 7 at 360.
    const float x = -360.0f + 120.0f * static_cast<float>(day - 1);
    b.Image("Day" + std::to_string(day), {x, 0}, {110, 300});
    engine::Ref<Button2D> claim;
    b.Button("Claim" + std::to_string(day), {x, -120}, {100, 48}).Text("Claim").Bind(claim);
    // Claim reads the day back with the same key and as int32_t, so both ends must change
    // together.
    claim->SetData(kIndexKey, day);
    w->claimButtons.push_back(claim);
  }
  return b.root();
}

void DailyGiftPopup::RegisterWindow() {
  WindowManager::Instance().AddRow<DailyGiftPopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &DailyGiftPopup::BuildPrefab);
}

void DailyGiftPopup::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &DailyGiftPopup::OnClose));
  for (auto& claim : claimButtons) {
    if (!claim) continue;
    // Clearing first keeps a repeated Show from stacking handlers, which would run Claim more than
    // once per tap.
    claim->RemoveAllListeners(UiEventKind::Click);
    claim->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &DailyGiftPopup::Claim));
  }
}

void DailyGiftPopup::Open() {
  Screen2DHandler::Open();
  if (!PeriodOver()) {
    Redraw();
    return;
  }
  // Raised before sending, so Update finds a request pending and does not send a second one.
  TimedGiftModel::Instance().refreshPending = true;
  SendStatusRequest();
}

void DailyGiftPopup::SendStatusRequest() {
  auto self = engine::Ref<DailyGiftPopup>(this);
  auto callback = std::make_shared<ServerRequestCallback>([self](ServerRequest& message) {
    if (auto* reply = dynamic_cast<ServiceStatusRequest*>(&message)) {
      // The popup is looked up when the reply arrives; if Get returns null, the reply is dropped.
      if (DailyGiftPopup* popup = self.Get()) popup->OnStatus(*reply);
    }
  });
  NetworkManager::Instance().Enqueue(std::make_shared<ServiceStatusRequest>(callback), true);
  PopupManager::Instance().ShowWaitIndicator();
}

void DailyGiftPopup::OnStatus(ServiceStatusRequest& reply) {
  PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  gift.statusCode = reply.code;
  gift.active = reply.flag;
  gift.endTime = reply.endTime;
  gift.claimedCount = reply.count;
  gift.timerStart = reply.secondTime;
  TimedGiftModel& model = TimedGiftModel::Instance();
  model.refreshReplied = true;
  model.lastNoticeTime = -kClaimInterval;  // the next tap is taken at once
}

void DailyGiftPopup::Redraw() { ++redraws_; }

void DailyGiftPopup::Update() {
  TimedGiftModel& model = TimedGiftModel::Instance();
  if (model.refreshPending && model.refreshReplied) {
    model.refreshPending = false;
    model.refreshReplied = false;
    PopupManager::Instance().HideWaitIndicator();
    Redraw();
  }
  if (PeriodOver() && !model.refreshPending) {
    model.refreshPending = true;  // one request at a time
    SendStatusRequest();
  }
  // The old value is tested, so counts 0 to 20 return early; the 22nd call, with taken at 21,
  // resets the counter and redraws unless a refresh is pending.
  const int32_t taken = frameCounter_++;
  if (taken <= kRedrawFrames) return;
  frameCounter_ = 0;
  if (!model.refreshPending) {
    PopupManager::Instance().HideWaitIndicator();
    Redraw();
  }
}

void DailyGiftPopup::Claim(const UiEvent& event) {
  auto* sender = event.GetSenderAs<EventDispatcher>();
  if (sender == nullptr) return;
  ClaimIndex(sender->GetData<int32_t>(kIndexKey));
}

void DailyGiftPopup::ClaimIndex(int32_t index) {
  TimedGiftModel& model = TimedGiftModel::Instance();
  model.giftReady = false;
  const float now = engine::Time::realtimeSinceStartup();
  // With a last time of 100, a tap at 130 is dropped and one at 160 passes. After OnStatus the
  // stored time is -60, so a tap at 5 gives 65 and passes.
  if (now - model.lastNoticeTime < kClaimInterval) return;
  model.lastNoticeTime = now;
  int32_t sound = 0;
  // The index only picks a sound: days 6 and 7 play none, but their claim is still sent.
  switch (index) {
    case 1: sound = 86; break;
    case 2: sound = 87; break;
    case 3: sound = 117; break;
    case 4: sound = 123; break;
    case 5: sound = 88; break;
    default: break;
  }
  if (sound != 0 && SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(sound);
  ServerApi::ClaimDailyReward();
}

void DailyGiftPopup::ReportClaim() {
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  DebugLog::Info("DailyGiftPopup: gift " + std::to_string(gift.claimedCount) + " of cycle " +
                 std::to_string(gift.statusCode) + " claimed");
}

void DailyGiftPopup::OnClose(const UiEvent&) {
  Screen2DHandler::Close();
  PlayerData::GetTimedGift().active = true;
}

}  // namespace game
