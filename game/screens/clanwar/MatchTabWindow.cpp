/*
 * Builds the four-page tab object and keeps its toggles and page text in step with one number,
 * currentTab. Build creates the elements under an inactive root and binds them to the component.
 * Activating the root then runs Awake and Show, which wire the events and reset to page 1. From
 * there a press on a tab, previous or next stores the new page in currentTab and passes it to
 * SelectPage, which draws it. The reward amounts don't depend on the page: they are read from the
 * war tier on a reset or a direct LoadRewardLabels call, so a later tier change shows only after
 * another of these.
 */
#include "game/screens/clanwar/MatchTabWindow.h"

#include <string>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/ClanWarState.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/screens/clanwar/MatchRoomWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Each tab carries its page number, counted from 1, under this key: Build writes it and
// OnTabPressed reads it back.
constexpr std::string_view kPageKey = "page";

// The outcomes of the two sides' comparison the reward rows are keyed by.
enum class RewardOutcome : int32_t { Win = 1, Loss = 2, Draw = 3 };

}  // namespace

engine::GameObject* MatchTabWindow::Build(engine::Transform* parent, const std::string& name, bool overHost) {
  PrefabBuilder b(name, parent);
  // Inactive while its elements are bound, so that its first activation
  // below finds them all.
  b.root()->SetActive(false);
  auto* w = b.root()->AddComponent<MatchTabWindow>();
  constexpr engine::Vector2 kBackdropSize = {900, 580};
  if (overHost) {
    // In front of the host's controls, with a backdrop that takes the
    // touches that would reach those controls through it.
    b.root()->transform()->SetLocalPosition({0.0f, 0.0f, kHostFrontDepth});
    auto blocker = b.Element<InteractiveElement2D>("Blocker", {0, 0}, kBackdropSize);
    // The rectangle is given as a corner and a size around the element's centre: -450, -290, 900,
    // 580, which is exactly the backdrop's area.
    blocker->hitRect = {-kBackdropSize.x / 2.0f, -kBackdropSize.y / 2.0f, kBackdropSize.x, kBackdropSize.y};
    blocker->colliderDepth = 1.0f;
  }
  b.Image("Backdrop", {0, 0}, kBackdropSize);
  for (int32_t i = 0; i < kPageCount; ++i) {
    // The four tabs stand at x -300, -100, 100 and 300. Their index runs from 0, while names, text
    // keys and page numbers run from 1.
    auto tab = b.Toggle("Tab" + std::to_string(i + 1), {-300.0f + 200.0f * static_cast<float>(i), 250}, {180, 50})
                   .TextKey("war_tab_" + std::to_string(i + 1));
    tab->SetData(kPageKey, i + 1);
    tab.Bind(w->tabs[static_cast<size_t>(i)]);
  }
  b.Label("Page", {0, 40}, {760, 300}).Bind(w->pageLabel);
  // Each outcome's reward after its caption.
  for (auto [name, x, key, label] : {std::tuple{"WinReward", -250.0f, "war_reward_win", &w->winRewardLabel},
                                     std::tuple{"DrawReward", 0.0f, "war_reward_draw", &w->drawRewardLabel},
                                     std::tuple{"LossReward", 250.0f, "war_reward_loss", &w->lossRewardLabel}}) {
    b.Label(std::string(name) + "Caption", {x - 45.0f, -170}, {90, 30}).TextKey(key).AlignInBox(2);
    b.Label(name, {x + 45.0f, -170}, {80, 30}).AlignInBox(0).Bind(*label);
  }
  b.Button("Previous", {-400, 40}, {60, 80}).Text("<").Bind(w->previousButton);
  b.Button("Next", {400, 40}, {60, 80}).Text(">").Bind(w->nextButton);
  b.Button("Close", {420, 260}, {56, 56}).Text("X").Bind(w->closeButton);
  b.root()->SetActive(true);
  return b.root();
}

void MatchTabWindow::Awake() {
  Screen2DHandler::Awake();
  Show();
}

void MatchTabWindow::Show() {
  Screen2DHandler::Show();
  BindClick(closeButton, this, &MatchTabWindow::OnCloseClicked);
  BindEvent(previousButton, UiEventKind::Press, this, &MatchTabWindow::OnPreviousPressed);
  BindEvent(nextButton, UiEventKind::Press, this, &MatchTabWindow::OnNextPressed);
  for (const auto& tab : tabs) {
    BindEvent(tab, UiEventKind::Press, this, &MatchTabWindow::OnTabPressed);
    // The toggle flips itself when the finger lifts: the page's look is
    // drawn again after it.
    BindClick(tab, this, &MatchTabWindow::OnTabClicked);
  }
  // Called last, so the page and the rewards are drawn once the controls are wired.
  ResetToFirstTab();
}

void MatchTabWindow::ResetToFirstTab() {
  currentTab = 1;
  SelectPage(1);
  // The rewards are loaded only when all three labels are bound, while the page is reset either
  // way.
  if (winRewardLabel && drawRewardLabel && lossRewardLabel) LoadRewardLabels();
}

// Only draws. It does not change currentTab, so callers set that themselves.
void MatchTabWindow::SelectPage(int32_t page) {
  // Also keeps page - 1 inside the text array further down. A page of 0 or 5 leaves the toggles
  // and the text as they were.
  if (page < 1 || page > kPageCount) return;
  for (int32_t i = 0; i < kPageCount; ++i) {
    if (const auto& tab = tabs[static_cast<size_t>(i)]) tab->SetSelected(i + 1 == page);
  }
  if (pageLabel) pageLabel->SetText(LocalizedStringTable::Instance().GetText(kPageTexts[static_cast<size_t>(page - 1)]));
}

void MatchTabWindow::LoadRewardLabels() {
  warTier = ClanWarState::Instance().GetTimingTier();
  // A negative tier means there is nothing to look up, so the three amounts are hidden. A later
  // call with a valid tier shows them again.
  if (warTier < 0) {
    for (const auto* label : {&winRewardLabel, &drawRewardLabel, &lossRewardLabel}) {
      if (*label) (*label)->SetVisible(false);
    }
    return;
  }
  GameDataRegistry& data = GameDataRegistry::Instance();
  // Pairs each amount with its outcome by name, because the key order of win, loss, draw differs
  // from the order on screen.
  const std::pair<RewardOutcome, engine::Ref<Label2D>*> rows[] = {{RewardOutcome::Win, &winRewardLabel},
                                                                  {RewardOutcome::Loss, &lossRewardLabel},
                                                                  {RewardOutcome::Draw, &drawRewardLabel}};
  for (const auto& [outcome, label] : rows) {
    const auto row = data.GetMatchPairKeyRow(warTier, static_cast<int32_t>(outcome));
    // An outcome without a row is passed over and its label keeps its present state, while the
    // others are still filled.
    if (!row || !*label) continue;
    // The row's fourth column: the main reward amount.
    (*label)->SetText(std::to_string(row->value2));
    (*label)->SetVisible(true);
  }
}

void MatchTabWindow::OnTabPressed(const UiEvent& event) {
  const auto* tab = event.GetSenderAs<Toggle2D>();
  if (tab == nullptr) return;
  currentTab = tab->GetData<int32_t>(kPageKey);
  SelectPage(currentTab);
}

// By now the press has stored the page, so this draws the same page again and sets right the
// toggle that flipped.
void MatchTabWindow::OnTabClicked(const UiEvent&) { SelectPage(currentTab); }

void MatchTabWindow::OnPreviousPressed(const UiEvent&) {
  int32_t tab = currentTab - 1;
  // From page 1 the step back gives 0, which wraps to page 4.
  if (tab <= 0) tab = kPageCount;
  currentTab = tab;
  SelectPage(tab);
}

void MatchTabWindow::OnNextPressed(const UiEvent&) {
  int32_t tab = currentTab + 1;
  // From page 4 the step forward gives 5, which wraps to page 1.
  if (tab > kPageCount) tab = 1;
  currentTab = tab;
  SelectPage(tab);
}

void MatchTabWindow::OnCloseClicked(const UiEvent&) {
  if (closesRoomWindow) {
    if (MatchRoomWindow* room = WindowManager::Instance().Get<MatchRoomWindow>()) room->Close();
  } else {
    gameObject()->SetActive(false);
  }
  // Hiding only this object lasts for a single close. A host that wants it again has to clear the
  // flag each time it shows the tabs, otherwise the next close goes to the war room.
  closesRoomWindow = true;
}

}  // namespace game
