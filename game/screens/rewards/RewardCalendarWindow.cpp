/*
 * Copies one calendar reply into the window and redraws seven rows from that copy on opening.
 * RegisterWindow installs a server step that passes the reply to Open, which stores it before the
 * window opens and Refresh runs. Refresh fills the labels and rebuilds dayHolders, whose index is
 * the same row index used in reply.days. OnClaim later reads both through the current day, so they
 * must come from the same reply.
 */
#include "game/screens/rewards/RewardCalendarWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Texture.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/SoundPlayer.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/models/DataItem.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ProgressRecord.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 171;
// Distance between the centres of neighbouring days. The labels and markers are 100 wide, so
// neighbours stay 10 apart.
constexpr float kRowWidth = 110.0f;

}  // namespace

// Index i of each bound array stands for day i + 1, while the object names carry the day number
// itself: Day1 fills dayLabels[0].
engine::GameObject* RewardCalendarWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("RewardCalendar", parent);
  auto* w = b.Window<RewardCalendarWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 520});
  for (size_t i = 0; i < kDays; ++i) {
    const std::string n = std::to_string(i + 1);
    // The 3 is the index of the middle day, so the rows are centred for seven days: i = 0 gives
    // -330, i = 3 gives 0 and i = 6 gives 330.
    const float x = (static_cast<float>(i) - 3.0f) * kRowWidth;
    b.Label("Day" + n, {x, 170}, {100, 30}).Bind(w->dayLabels[i]);
    b.Image("Icon" + n, {x, 80}, {90, 90}).Bind(w->iconLabels[i]);
    b.Image("Marker" + n, {x, 80}, {100, 100}).Bind(w->dayMarkers[i]);
    // The amount just under its reward's picture: the two read as one.
    b.Label("Amount" + n, {x, 24}, {100, 30}).Bind(w->amountLabels[i]);
    b.Label("State" + n, {x, -40}, {100, 30}).Bind(w->stateLabels[i]);
  }
  b.Button("Claim", {0, -190}, {220, 64}).TextKey("calendar_claim").Bind(w->claimButton);
  return b.root();
}

void RewardCalendarWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<RewardCalendarWindow>(kWindowRow, std::string(kPrefabPath),
                                                         WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &RewardCalendarWindow::BuildPrefab);
  // The calendar's reply opens it on a day of the seven not suppressed.
  ServerApi::SetScreenStep("RequestDailyRewards.Open", "RewardCalendarWindow", [](ServerRequest& message) {
    if (RewardCalendarWindow* window = WindowManager::Instance().GetOrCreate<RewardCalendarWindow>()) {
      // The cast is unchecked and relies on this step being run with a SlotFeatureStateRequest.
      window->Open(static_cast<SlotFeatureStateRequest&>(message));
    }
  });
}

// The fields are stored before opening because Refresh, which runs during the opening, reads only
// the stored copy.
void RewardCalendarWindow::Open(const SlotFeatureStateRequest& message) {
  reply.currentDay = message.CurrentDay();
  reply.showSuppress = message.ShowSuppress();
  reply.followUpCount = message.FollowUpCount();
  reply.days = message.entries;
  Open();
}

void RewardCalendarWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void RewardCalendarWindow::Show() { Screen2DHandler::Show(); }

// Every control may be unbound and is then skipped, but the row still adds its holder.
void RewardCalendarWindow::Refresh() {
  if (claimButton) {
    const UiEventHandler claim = UiEventHandler::Bind(this, &RewardCalendarWindow::OnClaim);
    BindClick(claimButton, claim);
  }
  // The loop appends exactly one holder per day, an empty one where the reply has no entry.
  // Without the clear, a second opening would put its rewards behind the old ones and OnClaim
  // would read those of the earlier reply.
  dayHolders.clear();
  const LocalizedStringTable& strings = LocalizedStringTable::Instance();
  for (size_t i = 0; i < kDays; ++i) {
    const auto day = static_cast<int32_t>(i + 1);
    if (dayLabels[i]) dayLabels[i]->SetText(SafeFormat::Format(strings.GetText(kDayText), day));
    // Set before the test for missing entries, so a one-entry reply on day 3 still marks the third
    // row. A current day outside 1 to 7 marks none.
    if (dayMarkers[i]) dayMarkers[i]->SetVisible(day == reply.currentDay);
    // A reply of fewer than seven days leaves the rows past it empty.
    if (i >= reply.days.size()) {
      if (amountLabels[i]) amountLabels[i]->SetText(std::string());
      if (stateLabels[i]) stateLabels[i]->SetText(std::string());
      if (iconLabels[i]) iconLabels[i]->SetTexture(nullptr);
      dayHolders.emplace_back();
      continue;
    }
    const SlotEntryRecord& entry = reply.days[i];
    if (amountLabels[i]) amountLabels[i]->SetText(std::to_string(entry.count));
    // Only one of item and record gets filled; a null item is what marks a commander further down.
    CalendarDay holder;
    std::shared_ptr<engine::Texture> icon;
    if (IsItemReward(entry)) {
      holder.item = std::make_shared<DataItem>();
      holder.item->SetKey(std::to_string(entry.entryId));
      icon = holder.item->GetIcon();
    } else {
      holder.record = std::make_shared<ProgressRecord>(entry.entryId);
      // Commanders share one picture whatever their id, while an item's picture comes from its own
      // key.
      icon = ResourceLoader::Instance().LoadCategory14Icon(kCommanderRewardIcon);
    }
    if (iconLabels[i]) {
      IconSheet::ShowOr(iconLabels[i].Get(), icon, holder.item ? Icon::Item : Icon::Commanders);
      // Both looks are set explicitly because the window is kept between openings: a row shown as
      // unavailable must recover when a later reply starts again at day 1.
      if (day < reply.currentDay) {
        iconLabels[i]->ShowUnavailable();
      } else {
        iconLabels[i]->ShowAvailable();
      }
    }
    dayHolders.push_back(std::move(holder));
    if (stateLabels[i]) {
      // Only days before the current one get a caption. On day 3 with values 0, 1 and 0 the rows
      // read missed, claimed and blank; the empty string also clears a caption left by an earlier
      // reply.
      stateLabels[i]->SetText(day < reply.currentDay ? strings.GetText(entry.value > 0 ? kClaimedText : kMissedText)
                                                     : std::string());
    }
  }
}

void RewardCalendarWindow::Close() { Screen2DHandler::Close(false); }

// The reply and the holders are still read after Close, which relies on the window being kept for
// the process.
void RewardCalendarWindow::OnClaim(const UiEvent&) {
  const int32_t day = reply.currentDay;
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kClaimSound);
  Close();
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  ServerApi::ClaimDailyRewardDay(day);
  // The reward shows before the server's answer; a day outside the reply
  // has none to show.
  const auto row = static_cast<size_t>(day - 1);
  // Day 3 is row 2. For day 0 the cast turns -1 into the largest size_t, which the range tests
  // reject as well.
  if (day < 1 || row >= reply.days.size() || row >= dayHolders.size()) return;
  const SlotEntryRecord& entry = reply.days[row];
  const auto rewardShown = [] {};
  WindowManager& windows = WindowManager::Instance();
  if (IsItemReward(entry)) {
    if (RewardGridWindow* grid = windows.GetOrCreate<RewardGridWindow>()) {
      const std::shared_ptr<DataItem>& item = dayHolders[row].item;
      // With a single key only the first count is read; the ones merely fill the fixed array of
      // five.
      grid->ShowItemCounts({item ? item->GetKey() : std::to_string(entry.entryId)}, {entry.count, 1, 1, 1, 1});
      grid->SetClosedCallback(RewardGridWindow::ClosedCallback(rewardShown));
    }
    if (MainHudWindow* hud = windows.Get<MainHudWindow>()) {
      KeyedListRegistry::Instance().SetHudMarker(true);
      hud->SetMarkerVisible(true);
    }
    return;
  }
  // Done before the portrait is requested, so the commander becomes available even if that window
  // cannot be created.
  ProgressRecordManager::Instance().MakeAvailable(entry.entryId);
  if (CommanderPortraitWindow* portrait = windows.GetOrCreate<CommanderPortraitWindow>()) {
    portrait->OpenWithCommanderId(std::to_string(entry.entryId));
    portrait->SetClosedCallback(rewardShown);
  }
}

}  // namespace game
