/*
 * Shows the timed gift chain as one row per cycle and lets the player claim the current one. The
 * chain's state lives in PlayerData; FillRow derives from it which row offers the claim button and
 * which one counts down. If the period is over when the window opens, Open sends a status request
 * and OnStatus stores the reply, but the drawing waits for Update, which sees the two flags
 * refreshRequested and statusReceived together. Otherwise Open draws at once. Update also redraws
 * at a fixed frame interval, which keeps the countdown moving.
 */
#include "game/screens/rewards/GiftCyclePopup.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/Ref.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/SceneRefs.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"
#include "game/net/messages/service/ServiceStatusRequest.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 126;
constexpr int32_t kCycles = 3;
constexpr int32_t kMainBuildingType = 1;

// Both sides are in milliseconds; a period ending exactly now does not yet count as over.
bool PeriodOver() { return PlayerData::GetTimedGift().endTime < GameClock::NowMilliseconds(); }

}  // namespace

engine::GameObject* GiftCyclePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("GiftCycle", parent);
  auto* w = b.Window<GiftCyclePopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {760, 480});
  b.Button("Close", {350, 210}, {48, 48}).Text("X").Bind(w->closeButton);
  for (int32_t cycle = 1; cycle <= kCycles; ++cycle) {
    // Places the three rows at x = -240, 0 and 240.
    const float x = -240.0f + 240.0f * static_cast<float>(cycle - 1);
    engine::Ref<Label2D> row;
    b.Image("Cycle" + std::to_string(cycle), {x, 0}, {220, 360}).Bind(row);
    b.Into(row.Get());
    for (int32_t v = 1; v <= 3; ++v) {
      b.Label(std::string(kValueChildPrefix) + std::to_string(v), {0, 120.0f - 50.0f * static_cast<float>(v - 1)},
              {180, 36});
    }
    b.Button(std::string(kClaimChild), {0, -110}, {160, 48}).Text("Claim");
    b.Label(std::string(kCountdownChild), {0, -160}, {180, 30});
    b.Out();
    // The position in rows is the cycle number less one, and RefreshRows relies on that, so rows
    // must be added in cycle order.
    w->rows.push_back(engine::Ref<Element2D>(row.Get()));
  }
  return b.root();
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The claimed gift redraws.
  ServerApi::SetScreenStep("ClaimDailyReward", "GiftCyclePopup", [](ServerRequest&) {
    // Any value above kRedrawFrames makes the next Update redraw instead of waiting out the
    // interval, provided no status refresh is pending.
    if (auto* popup = WindowManager::Instance().Get<GiftCyclePopup>()) popup->SetFrameCounter(100);
  });
}
}  // namespace

void GiftCyclePopup::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<GiftCyclePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &GiftCyclePopup::BuildPrefab);
}

void GiftCyclePopup::Show() {
  GiveReplySteps();
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &GiftCyclePopup::OnClose));
}

void GiftCyclePopup::Open() {
  Screen2DHandler::Open();
  if (!PeriodOver()) {
    RefreshRows();
    return;
  }
  // Holds back the periodic redraw in Update until the reply has been stored, so the ended
  // period's state is not drawn meanwhile.
  refreshRequested = true;
  auto self = engine::Ref<GiftCyclePopup>(this);
  auto callback = std::make_shared<ServerRequestCallback>([self](ServerRequest& message) {
    if (auto* reply = dynamic_cast<ServiceStatusRequest*>(&message)) {
      // The reply may arrive after the popup is gone, so the reference is checked before use.
      if (GiftCyclePopup* popup = self.Get()) popup->OnStatus(*reply);
    }
  });
  NetworkManager::Instance().Enqueue(std::make_shared<ServiceStatusRequest>(callback), false);
  PopupManager::Instance().ShowWaitIndicator();
}

void GiftCyclePopup::OnStatus(ServiceStatusRequest& reply) {
  PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  // Replaces the cycle, the claimed flag and the end time in the shared state; the rows are left
  // for Update to draw.
  gift.statusCode = reply.code;
  gift.active = reply.flag;
  gift.endTime = reply.endTime;
  statusReceived = true;
}

void GiftCyclePopup::RefreshRows() {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]) FillRow(*rows[i], static_cast<int32_t>(i) + 1);
  }
}

void GiftCyclePopup::FillRow(Element2D& row, int32_t index) {
  const int32_t level = BaseView::Instance().GetHighestLevelOfType(kMainBuildingType);
  const auto data = GameDataRegistry::Instance().GetLevelStepValueRow(level, index);
  // Returns before anything is changed, so the claim button and the countdown keep their former
  // state as well as the values.
  if (!data) return;
  const std::string prefix(kValuePrefix);
  // The labels show the row's values 2, 1 and 4 (the third only when set).
  const int32_t shown[3] = {data->values[1], data->values[0], data->values[3]};
  for (int32_t v = 0; v < 3; ++v) {
    auto* label = row.GetChildComponent<Label2D>(std::string(kValueChildPrefix) + std::to_string(v + 1));
    if (label == nullptr) continue;
    if (v == 2 && shown[v] == 0) {
      label->SetVisible(false);
      continue;
    }
    label->SetVisible(true);
    label->SetText(prefix + std::to_string(shown[v]));
  }
  // The row starts out unavailable on each redraw; the claim or countdown branch below lifts that
  // for the row it applies to.
  row.ShowUnavailable();

  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  const int32_t cycle = gift.statusCode;
  const bool claimDone = gift.active;
  if (auto* claim = row.GetChildComponent<Button2D>(kClaimChild)) {
    claim->SetData(kIndexKey, index);
    const UiEventHandler handler = UiEventHandler::Bind(this, &GiftCyclePopup::OnClaim);
    BindClick(claim, handler);
    if (index == cycle && !claimDone) {
      claim->SetVisible(true);
      row.ShowAvailable();
    } else {
      claim->SetVisible(false);
    }
  }
  if (auto* countdown = row.GetChildComponent<Label2D>(kCountdownChild)) {
    const auto count = static_cast<int32_t>(rows.size());
    // Once the current cycle is claimed, the countdown goes to the row after it, or stays on the
    // last row when there is none. With three rows, cycle 1 claimed puts it on row 2, cycle 3
    // claimed on row 3.
    const bool shown = claimDone && ((index == cycle && cycle >= count) || (cycle < count && index == cycle + 1));
    countdown->SetVisible(shown);
    if (shown) {
      // Clamped at zero so that an end already past shows no negative time, then cut to whole
      // seconds: 90,500 ms left gives 90.
      const int64_t left = std::max<int64_t>(0, gift.endTime - GameClock::NowMilliseconds()) / 1000;
      countdown->SetText(DurationFormatter::Format(static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX))));
      row.ShowAvailable();
    }
  }
}

void GiftCyclePopup::Claim() {
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) {
    for (int32_t sound : {86, 87, 117, 88}) sounds->Play(sound);
  }
  // No index is passed: FillRow shows the button only on the current, unclaimed cycle. The rows
  // change once the reply step raises the frame counter.
  ServerApi::ClaimDailyReward();
}

void GiftCyclePopup::OnClose(const UiEvent&) {
  Close();
  if (SceneRefs::homeScreenMode) SceneRefs::homeScreenMode->LeaveDialogState();
}

void GiftCyclePopup::Update() {
  // Both flags are cleared together, so one reply leads to one redraw here and takes down the wait
  // indicator that Open put up.
  if (refreshRequested && statusReceived) {
    refreshRequested = false;
    statusReceived = false;
    PopupManager::Instance().HideWaitIndicator();
    RefreshRows();
  }
  if (PeriodOver()) refreshRequested = true;
  // taken holds the count before the increment: the values 0 to 20 return, and 21 redraws and
  // starts over, which is every 22nd call.
  const int32_t taken = frameCounter_++;
  if (taken <= kRedrawFrames) return;
  frameCounter_ = 0;
  if (!refreshRequested) RefreshRows();
}

}  // namespace game
