/*
 * Shows the attendance track as a grid of day cells and lets the player claim the next day, then
 * buy further days for premium currency. A track reply from the server creates the window if
 * needed and fills it through ShowTrack, which rebuilds the cells and decides which of the two
 * buttons works. Both claims follow the same path: send the request, show the reward, then mark
 * the day and advance. That order matters, because nextDay is shared by all three steps and still
 * has to name the claimed day during the first two. Days count from 1, while the cells and the
 * track's day list count from 0.
 */
#include "game/screens/rewards/AttendanceRewardWindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/SoundPlayer.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/GameItem.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/rewards/RewardGridWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7602;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// A child of a day cell by its index; null when the cell or child is missing.
Element2D* Child(Element2D* cell, size_t index) {
  // A dynamic_cast of a null pointer gives null, so a missing cell and one of another type both
  // end at the check below. The helpers that follow rely on this and turn into no-ops.
  auto* complex = dynamic_cast<ComplexComponent2D*>(cell);
  if (complex == nullptr || index >= complex->GetChildren().size()) return nullptr;
  return complex->GetChildren()[index].Get();
}

void SetChildShown(Element2D* cell, size_t index, bool shown) {
  if (Element2D* child = Child(cell, index)) child->SetVisible(shown);
}

void SetChildText(Element2D* cell, size_t index, std::string_view text) {
  if (auto* label = dynamic_cast<Label2D*>(Child(cell, index))) label->SetText(text);
}

void SetElementEnabled(Element2D* element, bool enabled) {
  // Accepts the result of Child directly: a missing child or one that takes no input is ignored.
  auto* interactive = dynamic_cast<InteractiveElement2D*>(element);
  if (interactive == nullptr) return;
  if (enabled) {
    interactive->Enable();
  } else {
    interactive->Disable();
  }
}

// A threshold of 0 or less, or one above the maximum, is treated as none, and the cell then shows
// neither its text nor its mark. This affects the display alone; the doubling in ShowClaimedReward
// tests the raw threshold.
bool ThresholdShown(int32_t threshold) {
  return threshold >= 1 && threshold <= AttendanceRewardWindow::kShownThresholdMax;
}

}  // namespace

// Each Bind stores the built element in the window's field of that name. The handlers are not
// attached here: Show, Open and ShowTrack do that.
engine::GameObject* AttendanceRewardWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("AttendanceReward", parent);
  auto* w = b.Window<AttendanceRewardWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 620});
  b.Button("Close", {420, 280}, {56, 56}).Text("X").Bind(w->closeButton);
  b.Label("Progress", {0, 250}, {700, 36}).Bind(w->progressLabel);
  b.List("Days", {-385, 210}, {},
         {.viewSize = {770, 420}, .cellSize = {110, 105}, .cellPrefab = std::string(kCellPrefabPath),
          .cellsPerLine = kDaysPerRow, .hitsInView = true}).Bind(w->dayList);
  b.Button("Claim", {-150, -260}, {240, 64}).Text("Claim").Bind(w->claimButton);
  // Its caption, until a track gives the catch-up's price.
  b.Button("CatchUp", {150, -260}, {240, 64}).TextKey("attendance_catch_up").Bind(w->catchUpButton);
  return b.root();
}

// The code finds the children by their position and not by name, so inserting or reordering one
// here without changing CellChild would make the window write to the wrong element.
engine::GameObject* AttendanceRewardWindow::BuildCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("AttendanceDay", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ComplexComponent2D>();
  cell->hitRect = {0, 0, 110, 105};
  // In the order of CellChild.
  b.Label("Threshold", {55, -12}, {100, 20});
  b.Image("ThresholdMark", {90, -12}, {20, 20});
  b.Label("Amount", {55, -90}, {100, 20});
  b.Button("Icon", {55, -50}, {64, 64});
  b.Image("Today", {55, -52}, {106, 100});
  b.Image("Claimed", {55, -50}, {64, 64});
  b.Image("Check", {85, -80}, {28, 28});
  return root;
}

void AttendanceRewardWindow::RegisterWindow() {
  engine::Prefabs::Register(std::string(kCellPrefabPath), &AttendanceRewardWindow::BuildCellPrefab);
  WindowManager::Instance().AddRow<AttendanceRewardWindow>(kWindowRow, std::string(kPrefabPath),
                                                           WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &AttendanceRewardWindow::BuildPrefab);
  // The track's reply fills the window, made once.
  ServerApi::SetAttendanceTrackStep([](const AttendanceTrack& track) {
    // The reply may come before the window has been opened for the first time, so it is created
    // here when absent. ShowTrack then opens it.
    if (AttendanceRewardWindow* window = WindowManager::Instance().GetOrCreate<AttendanceRewardWindow>()) {
      window->ShowTrack(track);
    }
  });
}

// Scrolls so that the row of the next day comes to the top, unless it lies in the last rows, where
// the list goes to its end. With 7 days a row and 35 days, day 15 is in row 2 and gives two row
// heights; day 22 is in row 3, past 5 - 3, so 5 is taken instead. The clamp keeps both results
// within kMaxScroll.
float AttendanceRewardWindow::ScrollOffsetFor(int32_t nextDay, int32_t dayCount) {
  const int32_t row = (nextDay - 1) / kDaysPerRow;
  const int32_t rows = dayCount / kDaysPerRow;
  const int32_t taken = row <= rows - 3 ? row : rows;
  return std::clamp(kRowHeight * static_cast<float>(taken), 0.0f, kMaxScroll);
}

void AttendanceRewardWindow::Listen(const engine::Ref<Button2D>& button,
                                    void (AttendanceRewardWindow::*handler)(const UiEvent&)) {
  if (!button) return;
  const UiEventHandler bound = UiEventHandler::Bind(this, handler);
  BindClick(button, bound);
}

// Binds the handler anew instead of keeping the one that was added, so removal relies on two
// bindings of the same object and method comparing equal. Pass the same method that Listen was
// given.
void AttendanceRewardWindow::StopListening(const engine::Ref<Button2D>& button,
                                           void (AttendanceRewardWindow::*handler)(const UiEvent&)) {
  if (button) button->RemoveListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
}

void AttendanceRewardWindow::Show() {
  Screen2DHandler::Show();
  if (dayList) {
    dayList->AddListener(UiEventKind::Changed, UiEventHandler::Bind(this, &AttendanceRewardWindow::OnListSelected));
  }
}

// Attaches the close button alone. The claim and catch-up buttons wait for ShowTrack, since
// whether they may be pressed depends on the track.
void AttendanceRewardWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Listen(closeButton, &AttendanceRewardWindow::OnCloseClicked);
}

// Rebuilds the window for a new track. The window is kept between openings, so old cells, entries
// and button states are still there and have to be replaced, not merely added to.
void AttendanceRewardWindow::ShowTrack(const AttendanceTrack& shown) {
  if (dayList) dayList->Clear();
  Open();
  track = shown;
  nextDay = track.nextDay;
  // A nextDay of 0 or less means no day is left to claim. It becomes one past the end: for 28 days
  // it is 29, so the progress text counts 28 claimed days, every bound cell counts as claimed and
  // no cell gets the today mark.
  if (nextDay <= 0) {
    nextDay = track.dayCount + 1;
    if (claimButton) claimButton->Disable();
    if (catchUpButton) catchUpButton->Disable();
  }
  scrollOffset = ScrollOffsetFor(nextDay, track.dayCount);
  if (dayList) dayList->SetScrollOffset(scrollOffset);
  catchUpCost = track.catchUpCost;
  if (catchUpButton) catchUpButton->SetText(SafeFormat::Format(Text(kCatchUpText), catchUpCost));
  WriteProgress();

  cells.clear();
  dayEntries.clear();
  // The cells come from the day count, not from the length of the day list, so CellOf can find a
  // cell even for a day without details.
  if (dayList && track.dayCount > 0) {
    for (Element2D* cell : dayList->AddItems(track.dayCount)) cells.emplace_back(cell);
  }
  // A track may list fewer days than it counts: the cells past them stay unbound.
  const size_t bound = std::min(cells.size(), track.days.size());
  for (size_t i = 0; i < bound; ++i) {
    const AttendanceTrack::Day& day = track.days[i];
    OwnedItemEntry entry;
    entry.Count = day.amount;
    entry.Item = std::make_shared<GameItem>(std::to_string(day.itemId));
    dayEntries.push_back(entry);
    BindDayCell(cells[i].Get(), static_cast<int32_t>(i) + 1, day.threshold, dayEntries.back());
  }

  // A track that came with nextDay 0 and today unclaimed takes neither branch here, as 28 >= 29
  // fails, and its claim button stays disabled from above.
  if (track.todayClaimed > 0) {
    if (claimButton) claimButton->Disable();
  } else if (track.dayCount >= nextDay) {
    // The window is kept: a button an earlier track disabled comes back.
    Listen(claimButton, &AttendanceRewardWindow::OnClaimClicked);
    if (claimButton) claimButton->Enable();
  }
  // The reverse of the claim button: catching up opens once today's day has been claimed and a
  // later day remains. Until then it is disabled, so a paid claim cannot take the place of today's
  // free one.
  if (track.todayClaimed > 0) {
    if (track.dayCount >= nextDay) {
      Listen(catchUpButton, &AttendanceRewardWindow::OnCatchUpClicked);
      if (catchUpButton) catchUpButton->Enable();
    }
  } else if (catchUpButton) {
    catchUpButton->Disable();
  }
}

// Sets the cell's state from its day relative to nextDay, which therefore has to be final before
// the cells are bound. With nextDay 5, days 1 to 4 are marked as claimed, day 5 as today, and
// later days get no mark.
void AttendanceRewardWindow::BindDayCell(Element2D* cell, int32_t day, int32_t threshold,
                                         const OwnedItemEntry& entry) {
  if (cell == nullptr) return;
  const bool thresholdShown = ThresholdShown(threshold);
  SetChildText(cell, kThresholdLabel, thresholdShown ? SafeFormat::Format(Text(kThresholdText), threshold) : "");
  SetChildShown(cell, kThresholdMark, thresholdShown);
  SetChildText(cell, kAmountLabel, std::to_string(entry.Count));
  if (auto* icon = dynamic_cast<Label2D*>(Child(cell, kIcon)); icon != nullptr && entry.Item) {
    icon->SetTexture(entry.Item->GetIcon());
  }
  // The marks are hidden first, so a cell starts from a known state and only days already passed
  // show them again.
  SetChildShown(cell, kClaimedMarkA, false);
  SetChildShown(cell, kClaimedMarkB, false);
  if (day < nextDay) {
    SetElementEnabled(Child(cell, kIcon), false);
    SetChildShown(cell, kClaimedMarkA, true);
    SetChildShown(cell, kClaimedMarkB, true);
  }
  SetChildShown(cell, kTodayMark, day == nextDay);
}

// Turns a day counted from 1 into a cell, or null outside the track. Callers can therefore pass a
// nextDay that has moved past the last day.
Element2D* AttendanceRewardWindow::CellOf(int32_t day) const {
  if (day < 1 || static_cast<size_t>(day) > cells.size()) return nullptr;
  return cells[static_cast<size_t>(day - 1)].Get();
}

void AttendanceRewardWindow::SetTodayMark(int32_t day, bool shown) { SetChildShown(CellOf(day), kTodayMark, shown); }

// The claimed count is derived from nextDay, not stored: days are claimed in order, so with day 5
// next, 4 are done. It has to be called again after nextDay changes.
void AttendanceRewardWindow::WriteProgress() {
  if (!progressLabel) return;
  progressLabel->SetText(SafeFormat::Format(Text(kProgressText), track.progressValue) +
                         std::string(kProgressSeparator) + SafeFormat::Format(Text(kClaimedDaysText), nextDay - 1));
}

void AttendanceRewardWindow::OnCloseClicked(const UiEvent&) {
  Close();
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

// Reads the day at nextDay, so it has to run before MarkClaimedDay advances it; afterwards it
// would show the following day's item. A day missing from the track's list shows no grid, while
// the claim itself goes on.
void AttendanceRewardWindow::ShowClaimedReward() {
  RewardGridWindow* grid = WindowManager::Instance().GetOrCreate<RewardGridWindow>();
  if (grid == nullptr || nextDay < 1 || static_cast<size_t>(nextDay) > track.days.size()) return;
  const AttendanceTrack::Day& day = track.days[static_cast<size_t>(nextDay - 1)];
  const int32_t value = PlayerData::attendanceValue;
  // The amount doubles when the player's attendance value reaches the day's threshold. With
  // threshold 3 and value 5, an amount of 10 is shown as 20; with value 2 it stays 10. A zero on
  // either side means no doubling.
  const bool doubled = value != 0 && day.threshold != 0 && day.threshold <= value;
  // Through unsigned, as the original's arithmetic wrapped.
  const int32_t amount =
      doubled ? static_cast<int32_t>(static_cast<uint32_t>(day.amount) * 2u) : day.amount;
  // The grid takes five counts; one item is shown, so the rest are zero.
  grid->ShowItemCounts({std::to_string(day.itemId)}, {amount, 0, 0, 0, 0});
}

// Turns the claimed cell from today to claimed and advances nextDay. The cell is changed first,
// because after the increment nextDay refers to the following one. The new today mark is left to
// the callers, which first check whether a day remains.
void AttendanceRewardWindow::MarkClaimedDay() {
  if (Element2D* cell = CellOf(nextDay)) {
    SetChildShown(cell, kTodayMark, false);
    SetElementEnabled(Child(cell, kIcon), false);
    SetChildShown(cell, kClaimedMarkA, true);
    SetChildShown(cell, kClaimedMarkB, true);
  }
  ++nextDay;
  WriteProgress();
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) {
    KeyedListRegistry::Instance().SetHudMarker(true);
    hud->SetMarkerVisible(true);
  }
}

// The free claim of the next day. Its listener is removed and the button disabled before the
// request goes out, so a second click cannot claim another day. The window moves on at once, with
// no result of the request read here.
void AttendanceRewardWindow::OnClaimClicked(const UiEvent&) {
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kClaimSound);
  StopListening(claimButton, &AttendanceRewardWindow::OnClaimClicked);
  if (claimButton) claimButton->Disable();
  WindowManager::Instance().GetOrCreate<MainHudWindow>();
  // The first argument tells the two claims apart: 0 for this one, 1 for the catch-up, which also
  // passes its price.
  ServerApi::ClaimOwnedItemReward(0, nextDay);
  ShowClaimedReward();
  MarkClaimedDay();
  // nextDay has already advanced. After day 28 of 28 it is 29, nothing is left to buy, and the
  // catch-up closes too.
  if (track.dayCount < nextDay) {
    StopListening(catchUpButton, &AttendanceRewardWindow::OnCatchUpClicked);
    if (catchUpButton) catchUpButton->Disable();
    return;
  }
  SetTodayMark(nextDay, true);
  Listen(catchUpButton, &AttendanceRewardWindow::OnCatchUpClicked);
  if (catchUpButton) catchUpButton->Enable();
}

// Asks first; nothing is spent or claimed until the player confirms. The empty last handler means
// declining runs no code of this window.
void AttendanceRewardWindow::OnCatchUpClicked(const UiEvent&) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, std::string(kCatchUpTitle),
                                          std::string(kCatchUpQuestion),
                                          UiEventHandler::Bind(this, &AttendanceRewardWindow::OnCatchUpConfirmed), {});
}

// Buys the next day ahead of time. The amount check comes first, and when it fails nothing has
// been spent, sent or marked. The price is the one the track brought, the same as on the button.
void AttendanceRewardWindow::OnCatchUpConfirmed(const UiEvent&) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(catchUpCost, this)) return;
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(kClaimSound);
  ResourceOps::SpendPremium(catchUpCost);
  ServerApi::ClaimOwnedItemReward(1, nextDay, catchUpCost);
  ShowClaimedReward();
  MarkClaimedDay();
  // With the last day bought, both buttons are closed. Otherwise the catch-up keeps its listener,
  // so the player can go on buying one day after another.
  if (track.dayCount < nextDay) {
    StopListening(claimButton, &AttendanceRewardWindow::OnClaimClicked);
    StopListening(catchUpButton, &AttendanceRewardWindow::OnCatchUpClicked);
    if (claimButton) claimButton->Disable();
    if (catchUpButton) catchUpButton->Disable();
    return;
  }
  // nextDay now names the day after the bought one, which becomes the new today cell.
  SetTodayMark(nextDay, true);
}

}  // namespace game
