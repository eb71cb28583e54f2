/*
 * Lists the player's achievements and runs the claiming of their premium rewards. Opening leads to
 * Refresh, which either fills the list at once or starts a load; Update then polls the achievement
 * service's status and finishes the wait that is flagged. FillList rebuilds the cells from the
 * rows and the service's records, so a changed state is visible only after another FillList. A
 * claim is drawn as claimed before its answer comes, and Update puts it back if the request fails.
 * RegisterWindow has to run before the window is opened, since it supplies the prefab.
 */
#include "game/screens/profile/AchievementWindow.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/SoundPlayer.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/AchievementRow.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AchievementService.h"
#include "game/platform/AchievementState.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 910;
constexpr engine::Vector2 kRowSize = {900, 90};
// The key looked up in a row's requirements; the amount found under it is what the row's reward
// label and the reward panel show.
constexpr int32_t kRewardKind = AchievementService::kPremiumRewardKind;
constexpr std::string_view kIdTag = "achievement";
// The service's request states.
constexpr int32_t kIdle = 0;
// Update ends a wait on this status or on kIdle; with any other status the wait goes on to the
// next update.
constexpr int32_t kFailed = 2;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// An id without a record counts as in progress, so a row the service has no record for can still
// be sorted and listed.
AchievementState State(int32_t id) {
  const AchievementProgress* record = AchievementService::Instance().GetRecords().find(id);
  return record != nullptr ? record->state : AchievementState::InProgress;
}

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Hides a follow-up tier while it and its predecessor are both in progress or both waiting to be
// claimed, so a chain shows one of the two at a time. With 11 in progress, 12 in progress is
// hidden; once 11 is completed, 12 appears beside it; if 12 is completed too, it stays hidden
// until 11 is claimed. A first tier has predecessor 0 and is listed whatever its state.
bool Shown(int32_t id) {
  const int32_t p = AchievementWindow::PredecessorOf(id);
  if (p == 0) return true;
  const AchievementState sx = State(id), sp = State(p);
  const bool neitherDone = sx == AchievementState::InProgress && sp == AchievementState::InProgress;
  const bool bothWaiting = sx == AchievementState::Completed && sp == AchievementState::Completed;
  return !neitherDone && !bothWaiting;
}

// Gives null for a cell that is null or no ListItem2D, an index past the parts, an empty part or a
// part without the component, so callers test the pointer instead of the cell.
template <class T>
T* Part(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
  return item->parts[index]->GetComponent<T>();
}

void ShowPart(Element2D* cell, size_t index, bool shown) {
  if (auto* element = Part<Element2D>(cell, index)) element->SetVisible(shown);
}

// The order of the add calls is the contract here: each one appends to the cell's parts, and
// FillList picks them by the RowPart values. A part added, removed or moved here needs the same
// change in that enum, or texts and buttons land on the wrong element.
engine::GameObject* BuildRow(engine::Transform* parent) {
  PrefabBuilder b("Row", parent);
  auto* cell = b.ListCell<ListItem2D>(kRowSize);
  const auto add = [&](engine::GameObject* go) { cell->parts.emplace_back(go); };
  add(b.Label("Name", {200, -20}, {300, 28})->gameObject());
  add(b.Label("Description", {200, -55}, {300, 26})->gameObject());
  add(b.Image("Icon", {45, -45}, {70, 70})->gameObject());
  add(b.Bar("Bar", {520, -45}, {200, 16})->gameObject());
  // The count reached against the target ("4/10"), after a mark of a count
  // under way: a tick would read as done.
  add(b.LeadingIcon(b.Label("Progress", {520, -20}, {200, 26}), Icon::Progress)->gameObject());
  add(b.Button("Claim", {780, -45}, {140, 50}).Text("Claim")->gameObject());
  add(b.Button("Claimed", {780, -45}, {140, 50}).Text("Claimed")->gameObject());
  // Only the premium currency's reward is shown.
  add(b.LeadingIcon(b.Label("Reward", {660, -45}, {80, 26}), Icon::Premium)->gameObject());
  // The marks as pictograms: claimed (ticks), a reward still to claim (an
  // empty star) and done (a star).
  add(b.Pictogram("Mark1", {860, -20}, {24, 24}, Icon::Check)->gameObject());
  add(b.Pictogram("Mark2", {860, -65}, {24, 24}, Icon::Check)->gameObject());
  add(b.Pictogram("Unclaimed", {700, -70}, {24, 24}, Icon::StarEmpty)->gameObject());
  add(b.Label("Fixed", {380, -70}, {100, 20})->gameObject());
  add(b.Pictogram("Done", {700, -20}, {24, 24}, Icon::Star)->gameObject());
  return b.root();
}

}  // namespace

// Looks in the table of single pairs first and then in the ranges, where the predecessor is the id
// just below. Shown relies on 0 meaning that there is no predecessor, so 0 cannot serve as an
// achievement id.
int32_t AchievementWindow::PredecessorOf(int32_t id) {
  // Tiers whose predecessor is not the id before them. They join with the ranges below into longer
  // chains: 58 follows 1 and 59 follows 58, while 91 follows 29 and 92 to 95 follow on from 91.
  static constexpr std::pair<int32_t, int32_t> kFixed[] = {{58, 1}, {60, 2}, {62, 3}, {64, 5},  {66, 4},
                                                           {68, 7}, {70, 6}, {72, 8}, {74, 9}, {91, 29}};
  for (const auto& [tier, predecessor] : kFixed) {
    if (tier == id) return predecessor;
  }
  // Inclusive ranges of follow-up ids. The first tier stands just outside its range: for 12 to 14
  // it is 11, so 12 gives 11 and 14 gives 13, while 11 itself matches nothing and gives 0.
  static constexpr std::pair<int32_t, int32_t> kFollowUps[] = {
      {12, 14},  {16, 18},   {25, 29},   {33, 35},   {37, 39},   {41, 47},   {49, 51},   {53, 54},
      {56, 57},  {59, 59},   {61, 61},   {63, 63},   {65, 65},   {67, 67},   {69, 69},   {71, 71},
      {73, 73},  {75, 75},   {77, 78},   {80, 81},   {83, 84},   {86, 87},   {89, 90},   {92, 95},
      {97, 98},  {100, 101}, {103, 104}, {106, 107}, {109, 110}, {112, 115}, {117, 120}, {122, 125},
      {127, 130}, {132, 135}};
  for (const auto& [first, last] : kFollowUps) {
    if (InRange(id, first, last)) return id - 1;
  }
  return 0;
}

// A strict ordering, as the sort in FillList requires: two rows with the same state and id compare
// false both ways. The Completed checks come before the plain comparison of the states because
// Completed has to lead whatever its place in the enum. They run only when the states differ, so
// at most one of the two rows is completed.
bool AchievementWindow::RowComparer(const AchievementRow& x, const AchievementRow& y) {
  const AchievementState sx = State(x.id), sy = State(y.id);
  if (sx != sy) {
    if (sx == AchievementState::Completed) return true;
    if (sy == AchievementState::Completed) return false;
    return sx < sy;
  }
  return x.id < y.id;
}

// Builds the element tree and binds the parts that the code changes later to the window's
// references. An element without a Bind is not reached again through a member, which suits the
// panel image and the caption.
engine::GameObject* AchievementWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("Achievements", parent);
  auto* w = b.Window<AchievementWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  // The window takes the client's screen, over what lies under it.
  b.Image("Panel", {0, 0}, {1136, 640});
  b.Button("Close", {533, 285}, {70, 70}).Text("X").Bind(w->closeButton);
  b.Label("CompletionCaption", {-420, 260}, {160, 36}).TextKey("ach_completed").AlignInBox(2);
  b.Label("Completion", {-260, 260}, {140, 36}).AlignInBox(0).Bind(w->completionLabel);
  b.Bar("CompletionBar", {-300, 230}, {300, 16}).Bind(w->completionBar);
  // The premium currency the claimed rewards brought.
  b.LeadingIcon(b.Label("Points", {200, 260}, {200, 36}).Bind(w->pointsLabel), Icon::Premium);
  // The row prefab is registered here and not in RegisterWindow; the check keeps a second build of
  // the window from registering it again. It has to be known before the list below names its path.
  if (!engine::Prefabs::Contains(std::string(kRowPath))) engine::Prefabs::Register(std::string(kRowPath), &BuildRow);
  b.List("Achievements", {-450, 200}, {kRowSize.x, kRowSize.y * 5},
         {.viewSize = {kRowSize.x, kRowSize.y * 5}, .cellSize = kRowSize, .cellPrefab = std::string(kRowPath)})
      .Bind(w->achievementList);
  b.Element<Element2D>("RewardPanel", {0, 0}, {400, 240}).Hidden().Bind(w->rewardPanel);
  // The elements up to Out are placed under the reward panel, so their positions are relative to
  // it and they go with it when Update hides it.
  b.Into(w->rewardPanel.Get());
  b.Image("Icon", {0, 50}, {100, 100}).Bind(w->rewardIcon);
  b.Label("Name", {0, -30}, {380, 30}).Bind(w->rewardName);
  b.LeadingIcon(b.Label("Amount", {0, -70}, {200, 30}).Bind(w->rewardAmount), Icon::Premium);
  b.Out();
  b.Element<Element2D>("Extra", {0, -280}, {600, 40}).Hidden().Bind(w->extraElement);
  return b.root();
}

// The window's row and the prefab builder are filed under the same path, which is how an opening
// finds the builder.
void AchievementWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<AchievementWindow>(kWindowRow, std::string(kPrefabPath),
                                                      WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &AchievementWindow::BuildPrefab);
}

void AchievementWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &AchievementWindow::OnClose));
}

// The window is kept between openings, so the list is filled again here and not only when the
// window is built.
void AchievementWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

// Brings the window to a known state: no wait is pending, and the reward panel and the extra
// element are hidden. The camera and the cover are switched here and switched back in Close, so
// the two must stay in step.
void AchievementWindow::Refresh() {
  PlayerDataLoader::Instance().RequestBattleValues();
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  waitingForLoad = waitingForClaim = waitingForEvent = false;
  AchievementService& service = AchievementService::Instance();
  rows = service.GetSortedRows();
  if (service.IsLoaded()) {
    FillList();
  } else {
    // Only the request is started here. Update notices its end through the flag, takes the
    // indicator down and fills the list.
    service.Load();
    PopupManager::Instance().ShowWaitIndicator();
    waitingForLoad = true;
  }
  if (rewardPanel) rewardPanel->SetVisible(false);
  if (extraElement) extraElement->SetVisible(false);
}

// Runs the panel's timer and then the pending waits. Both waits read the same service status, so
// each looks at it only while its own flag is set; otherwise an idle service would look like a
// finished request at every update.
void AchievementWindow::Update() {
  if (!IsOpen()) return;
  if (rewardPanelTimer > 0.0f) {
    // The timer is positive only while the panel is due to be hidden, so the hiding happens once,
    // at the step that takes it to zero or below.
    rewardPanelTimer -= engine::Time::deltaTime();
    if (rewardPanelTimer <= 0.0f && rewardPanel) rewardPanel->SetVisible(false);
  }
  AchievementService& service = AchievementService::Instance();
  PopupManager& popups = PopupManager::Instance();
  if (waitingForLoad) {
    const int32_t status = service.GetStatus();
    if (status == kFailed) {
      popups.HideWaitIndicator();
      popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kFailTitleText, kFailText);
      waitingForLoad = false;
    } else if (status == kIdle) {
      popups.HideWaitIndicator();
      waitingForLoad = false;
      // The rows are taken again because those from Refresh date from before the load.
      rows = service.GetSortedRows();
      FillList();
    }
  }
  if (waitingForClaim) {
    const int32_t status = service.GetStatus();
    // OnClaimClicked has already drawn the row as claimed, so a failure has to restore the state
    // first and then refill the list to bring the claim button back.
    if (status == kFailed) {
      waitingForClaim = false;
      popups.ShowMessageBoxById(MessageBoxStyle::OneButton, kFailTitleText, kFailText);
      // The reward was not given: the achievement is claimable again.
      service.SetLocalState(claimedId, AchievementState::Completed);
      FillList();
    } else if (status == kIdle) {
      waitingForClaim = false;
      // The list needs no refill here, since the row already stands as claimed; only the premium
      // total is read again.
      if (pointsLabel) pointsLabel->SetText(std::to_string(service.GetClaimedPremiumTotal()));
      if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) {
        sound->Play(kClaimSound);
        sound->Play(kClaimSecondSound);
      }
    }
  }
  if (waitingForEvent && service.GetStatus() == kIdle) waitingForEvent = false;
}

// Reverses the camera and cover changes of Refresh after the base window has closed.
void AchievementWindow::Close() {
  Screen2DHandler::Close(false);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

// Rebuilds the whole list from rows and the current records. The totals are written first, so they
// are updated even when there is no list element. Call it after each change of a record's state,
// since that may change the order of the rows and which tiers are shown as well as the row itself.
void AchievementWindow::FillList() {
  AchievementService& service = AchievementService::Instance();
  const int32_t completed = service.GetCompletedCount();
  // Counts the rows of hidden tiers too, so the total is usually larger than the number of cells.
  // With no rows the bar is set to 0 instead of dividing by zero.
  const int32_t total = static_cast<int32_t>(rows.size());
  if (completionBar) completionBar->SetValue(total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.0f);
  if (completionLabel) completionLabel->SetText(std::to_string(completed) + std::string(kSeparator) + std::to_string(total));
  if (pointsLabel) pointsLabel->SetText(std::to_string(service.GetClaimedPremiumTotal()));
  // Ties keep the table's order (the comparer decides by id anyway).
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return RowComparer(*a, *b); });
  ListView2D* list = achievementList.Get();
  if (list == nullptr) return;
  list->SetVisible(true);
  list->Clear();
  shownIds.clear();
  const UiEventHandler claim = UiEventHandler::Bind(this, &AchievementWindow::OnClaimEvent);
  const UiEventHandler claimed = UiEventHandler::Bind(this, &AchievementWindow::OnClaimedEvent);
  for (const auto& row : rows) {
    if (!row || !Shown(row->id)) continue;
    std::vector<Element2D*> added = list->AddItems(1);
    Element2D* cell = added.empty() ? nullptr : added.front();
    if (cell == nullptr) continue;
    // Added only once the cell exists, so the entry at a position belongs to the list cell at that
    // position.
    shownIds.push_back(row->id);
    if (auto* name = Part<Label2D>(cell, kName)) name->SetText(row->GetName());
    if (auto* description = Part<Label2D>(cell, kDescription)) description->SetText(row->GetDescription());
    if (auto* icon = Part<Label2D>(cell, kIcon)) icon->SetTexture(ResourceLoader::Instance().LoadCategory20SuffixedIcon(row->iconName));
    const AchievementProgress* record = service.GetRecords().find(row->id);
    const AchievementState state = record != nullptr ? record->state : AchievementState::InProgress;
    if (state == AchievementState::InProgress) {
      // Achievements 25 to 29 and 91 to 95 count the battle state's progress
      // and 48 to 51 the player's tier: pending(BattleState::GetProgressValue).
      const int32_t count = record != nullptr ? record->count : 0;
      if (auto* bar = Part<ProgressBar2D>(cell, kBar)) {
        // A count of 40 against a target of 100 gives 0.4. A target of 0 would divide by zero and
        // is shown as a full bar.
        bar->SetValue(row->targetCount > 0 ? static_cast<float>(count) / static_cast<float>(row->targetCount) : 1.0f);
      }
      if (auto* text = Part<Label2D>(cell, kProgressText)) {
        text->SetText(std::to_string(count) + std::string(kSeparator) + std::to_string(row->targetCount));
      }
      // The cell is fresh from the prefab, so each state's branch has to hide the parts that
      // belong to the other states.
      for (size_t part : {kClaimButton, kClaimedButton, kClaimedMark1, kClaimedMark2, kDoneElement}) ShowPart(cell, part, false);
    } else if (state == AchievementState::Completed) {
      ShowPart(cell, kBar, false);
      ShowPart(cell, kProgressText, false);
      if (auto* button = Part<Button2D>(cell, kClaimButton)) {
        button->SetVisible(true);
        button->SetSelectable(false);
        // One handler serves the buttons of all rows; the achievement id stored in the button
        // tells it which row was clicked.
        button->index = row->id;
        BindClick(button, claim);
      }
      for (size_t part : {kClaimedButton, kClaimedMark1, kClaimedMark2}) ShowPart(cell, part, false);
    } else if (state == AchievementState::Claimed) {
      for (size_t part : {kBar, kProgressText, kClaimButton, kUnclaimedElement}) ShowPart(cell, part, false);
      if (auto* button = Part<Button2D>(cell, kClaimedButton)) {
        button->SetVisible(true);
        button->SetSelectable(false);
        button->index = row->id;
        BindClick(button, claimed);
      }
      ShowPart(cell, kClaimedMark1, true);
      ShowPart(cell, kClaimedMark2, true);
    }
    const int32_t* reward = row->requirements.find(kRewardKind);
    if (auto* label = Part<Label2D>(cell, kReward)) {
      label->SetVisible(reward != nullptr);
      if (reward != nullptr) label->SetText(std::to_string(*reward));
    }
  }
}

void AchievementWindow::OnClaimEvent(const UiEvent& event) {
  if (const auto* button = event.GetSenderAs<Button2D>()) OnClaimClicked(button->index);
}

void AchievementWindow::OnClaimedEvent(const UiEvent& event) {
  if (const auto* button = event.GetSenderAs<Button2D>()) OnClaimedClicked(button->index);
}

// Shows the reward panel and sends the claim when the row has a premium reward, then marks the
// achievement claimed without waiting for the answer. The refill takes the claim button away at
// once, so the same reward is not claimed twice from the list while the request runs.
void AchievementWindow::OnClaimClicked(int32_t id) {
  AchievementService& service = AchievementService::Instance();
  const auto it = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row && row->id == id; });
  const AchievementRow* row = it != rows.end() ? it->get() : nullptr;
  const int32_t* reward = row != nullptr ? row->requirements.find(kRewardKind) : nullptr;
  if (reward != nullptr) {
    if (rewardPanel) rewardPanel->SetVisible(true);
    if (rewardIcon) rewardIcon->SetTexture(ResourceLoader::Instance().LoadCategory20SuffixedIcon(row->iconName));
    if (rewardName) rewardName->SetText(row->GetName());
    if (rewardAmount) {
      rewardAmount->SetVisible(true);
      rewardAmount->SetText(std::to_string(*reward));
    }
    rewardPanelTimer = kRewardPanelSeconds;
    service.ClaimReward(id);
    // Kept for Update, which needs the id to undo the local state if the request fails.
    claimedId = id;
    waitingForClaim = true;
  }
  service.SetLocalState(id, AchievementState::Claimed);
  FillList();
}

// Only tells the player about a reward already claimed, by putting the achievement's name into a
// text; no state changes.
void AchievementWindow::OnClaimedClicked(int32_t id) {
  const auto it = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row && row->id == id; });
  if (it == rows.end()) return;
  PopupManager::Instance().ShowInfoPopup(SafeFormat::Format(Text(kClaimedInfoText), (*it)->GetName()));
}

}  // namespace game
