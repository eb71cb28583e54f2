// The battle hub's lobby elements in the window's prefab, the prefab of a
// lobby stage cell, and the listeners the lobby's buttons get on the
// window's first show.

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/battlehub/BattleHubWindowLobbySupport.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/ScrollView2D.h"

namespace game {

using namespace lobby_support;

namespace {

using Window = BattleHubWindow;

// One row of a line-up or candidate list: an interactive element holding the
// children the tab fills find by name.
engine::Ref<Element2D> AddRow(PrefabBuilder& b, const std::string& name, engine::Vector2 at, bool count, bool value,
                              bool addAndInfo, bool remove) {
  // The flags decide which children exist, so one builder serves all the row lists: candidates get
  // add and info, line-up members get remove, and the rows of the view get neither. Callers never
  // ask for addAndInfo and remove together, since their buttons share the right edge of the row at
  // x 70.
  auto row = b.Element<InteractiveElement2D>(name, at, {180, 60});
  b.Into(row);
  b.Image(std::string(Window::kRowIcon), {-60, 0}, {48, 48});
  b.Label(std::string(Window::kRowLevel), {0, 12}, {80, 24});
  // Commander member rows are built without count and value, troop candidates with both. A fill
  // has to look for the children its own list was built with.
  if (count) b.Label(std::string(Window::kRowCount), {0, -12}, {80, 24});
  if (value) b.Label(std::string(Window::kRowValue), {50, -12}, {60, 24});
  if (addAndInfo) {
    b.Button(std::string(Window::kRowAdd), {70, 12}, {40, 28}).Text("+");
    b.Button(std::string(Window::kRowInfo), {70, -12}, {40, 28}).Text("i");
  }
  if (remove) b.Button(std::string(Window::kRowRemove), {70, 0}, {40, 28}).Text("-");
  // Out closes the Into above, so the builder is back at the row's parent. Without it the next row
  // would be built inside this one.
  b.Out();
  // A row starts hidden and shows once a tab fill has an entry for it, so rows past the end of a
  // short list stay out of sight.
  row.Hidden();
  return engine::Ref<Element2D>(row.get());
}

// Appends to rows without clearing it, so each vector is filled by one call per window. Index i
// holds the element named prefix plus i + 1: rows[0] is "TroopView1".
void AddRows(PrefabBuilder& b, std::vector<engine::Ref<Element2D>>& rows, const std::string& prefix, size_t n,
             engine::Vector2 first, bool count, bool value, bool addAndInfo, bool remove) {
  for (size_t i = 0; i < n; ++i) {
    // Rows are 60 high and step down by 64, which leaves a gap of 4. From a first y of 160 they
    // stand at 160, 96, 32 and so on.
    const engine::Vector2 at{first.x, first.y - 64.0f * static_cast<float>(i)};
    rows.push_back(AddRow(b, prefix + std::to_string(i + 1), at, count, value, addAndInfo, remove));
  }
}

// A panel with a value label and a bar under the names the preview finds.
engine::Ref<Element2D> AddValuePanel(PrefabBuilder& b, const std::string& name, engine::Vector2 at) {
  auto panel = b.Image(name, at, {240, 40});
  // The panels share the names of their value label and bar, so a lookup has to start at the panel
  // and not at the preview around it.
  b.Into(panel);
  b.Label(std::string(Window::kPanelValue), {-80, 0}, {60, 30});
  b.Bar(std::string(Window::kPanelBar), {40, 0}, {160, 16});
  b.Out();
  return engine::Ref<Element2D>(panel.get());
}

}  // namespace

// Builds the stage page and the line-up page as hidden siblings and stores each element the code
// needs later in a field of w. WireLobbyListeners reads those fields, so this has to run first.
// Each Into is matched by one Out: a missing or extra Out would hang the elements after it under
// the wrong parent.
void BattleHubWindow::BuildLobbyElements(PrefabBuilder& b, BattleHubWindow* w) {
  // The stage page.
  auto stagePage = b.Image("LobbyStagePage", {0, 0}, {960, 640}).Hidden().Bind(w->lobbyStagePage);
  b.Into(stagePage);
  // A view 420 high over cells 100 high shows four cells and a fifth of the next. The cell size
  // must stay equal to the one BuildStageCellPrefab gives its cell, and the path must have been
  // registered by RegisterLobbyPrefabs before the list makes a cell.
  b.List("LobbyStages", {-460, 220}, {},
         {.viewSize = {620, 420}, .cellSize = {620, 100}, .cellPrefab = std::string(kStageCellPath),
          .hitsInView = true}).Bind(w->lobbyStageList);
  b.Button("LobbyEntry", {320, 160}, {220, 64}).Text("Line-up").Bind(w->lobbyEntryButton);
  b.Label("LobbyCountdown", {320, 110}, {220, 30}).Bind(w->lobbyCountdownLabel);
  b.Image("LobbyCountdownGroup", {320, 110}, {240, 40}).Bind(w->lobbyCountdownGroup);
  b.Image("LobbyReady", {420, 160}, {32, 32}).Bind(w->lobbyReadyMark);
  b.Button("LobbyFight", {320, -220}, {220, 64}).Text("Fight").Bind(w->lobbyFightButton);
  b.Button("LobbyWait", {320, -140}, {220, 50}).Text("Reset").Bind(w->lobbyButtonA);
  // Stands over the stage list's columns, x -460 to 160, and so stays hidden until asked for. Its
  // own X leads to HideLobbyExtra and leaves the stage page open.
  auto extra = b.Image("LobbyExtra", {-150, 0}, {620, 420}).Hidden().Bind(w->lobbyExtraElement);
  b.Into(extra);
  b.Button("LobbyExtraClose", {260, 180}, {60, 60}).Text("X").Bind(w->lobbyButtonB);
  b.Out();
  // Beside the page's close, not on it.
  b.Button("LobbyExtraInfo", {370, 290}, {60, 60}).Text("?").Bind(w->lobbyExtraButton);
  // The intro of a lobby without a line-up leads to the line-up page: it
  // stands beside the stage list, clear of it, where a finger reaches it.
  auto intro = b.Button("LobbyIntro", {320, -15}, {240, 110}).Text("Pick a line-up").Hidden();
  // The field is of a more general type than Button2D, so code that needs the button casts it
  // back. Its visibility counts as state too: a tap on the fight button while it shows ends in a
  // notice instead of a battle.
  w->emptyLineupPanel = intro.get();
  b.Button("LobbyClose", {440, 290}, {60, 60}).Text("X").Bind(w->lobbyCloseButton);
  b.Out();

  // The line-up page with its tabs and six row sets.
  auto lineupPage = b.Image("LobbyLineupPage", {0, 0}, {960, 640}).Hidden().Bind(w->lobbyLineupPage);
  b.Into(lineupPage);
  const char* tabNames[] = {"Commanders", "Troops", "Pick commanders", "Pick troops"};
  // Pointers to the window's own fields, so that Bind in the loop fills those and not copies. The
  // order must match tabNames, as the index pairs a caption with its field.
  engine::Ref<Button2D>* tabs[] = {&w->lineupTabButton1, &w->lineupTabButton2, &w->lineupTabButton3,
                                   &w->lineupTabButton4};
  for (size_t i = 0; i < 4; ++i) {
    // Buttons 170 wide step by 180, at x -330, -150, 30 and 210. Names count from 1 while the
    // index counts from 0.
    b.Button("LineupTab" + std::to_string(i + 1), {-330.0f + 180.0f * static_cast<float>(i), 270}, {170, 50})
        .Text(tabNames[i])
        .Bind(*tabs[i]);
  }
  b.Button("LineupConfirm", {330, -270}, {200, 60}).Text("Confirm").Bind(w->lineupConfirmButton);
  b.Image("LineupReady", {420, -250}, {32, 32}).Bind(w->confirmReadyMark);
  b.Button("LineupRefresh", {100, -270}, {200, 60}).Text("Refresh").Bind(w->paidRefreshButton);
  b.Label("LineupRefreshPrice", {100, -230}, {120, 26}).Bind(w->refreshPriceLabel);
  b.Label("LineupRefreshCount", {220, -230}, {120, 26}).Bind(w->refreshCountLabel);
  b.Label("LineupCount", {0, 220}, {300, 30}).Bind(w->lineupCountLabel);
  b.Image("CommanderReminder", {-230, 290}, {20, 20}).Hidden().Bind(w->commanderReminderMark);
  b.Image("TroopReminder", {-50, 290}, {20, 20}).Hidden().Bind(w->troopReminderMark);
  b.Button("LineupBack", {-420, -270}, {100, 60}).Text("Back").Bind(w->lobbyButtonC);
  b.Button("LineupClose", {440, 290}, {60, 60}).Text("X").Bind(w->lineupCloseButton);
  // Holds the rows that show the line-up without editing it. They hang under this panel, so hiding
  // it hides both sets at once.
  auto view = b.Image("LineupView", {0, -20}, {900, 460}).Hidden().Bind(w->lineupViewPanel);
  b.Into(view);
  AddRows(b, w->commanderViewRows, "CommanderView", kLineupRowCount, {-300, 180}, true, false, false, false);
  AddRows(b, w->troopViewRows, "TroopView", kLineupRowCount, {100, 180}, true, false, false, false);
  b.Out();
  // The four editing lists stand on the page itself, outside the view panel. Both candidate lists
  // start at the same point, so they must not show together: commanders belong to tab 3 and troops
  // to tab 4.
  AddRows(b, w->commanderCandidateRows, "CommanderCandidate", kCandidateRowCount, {-330, 160}, true, false, true,
          false);
  AddRows(b, w->commanderLineupRows, "CommanderMember", kLineupRowCount, {0, 160}, false, false, false, true);
  AddRows(b, w->troopCandidateRows, "TroopCandidate", kCandidateRowCount, {-330, 160}, true, true, true, false);
  AddRows(b, w->troopLineupRows, "TroopMember", kLineupRowCount, {200, 160}, true, false, false, true);

  // The commander preview and the skill panel over the line-up page.
  auto preview = b.Image("CommanderPreview", {0, 0}, {600, 480}).Hidden().Bind(w->commanderPreviewPanel);
  b.Into(preview);
  b.Button("PreviewClose", {270, 210}, {50, 50}).Text("X").Bind(w->previewCloseButton);
  b.Label("PreviewName", {0, 190}, {400, 36}).Bind(w->previewNameLabel);
  w->previewStatPanel1 = AddValuePanel(b, "PreviewStat1", {0, 120});
  w->previewStatPanel2 = AddValuePanel(b, "PreviewStat2", {0, 70});
  w->previewSlotValuePanel = AddValuePanel(b, "PreviewSlotValue", {0, 20});
  // Slots are 150 wide and step by 180, the first three at x -180, 0 and 180. The arrays on the
  // window count from 0, the element names from 1.
  for (size_t i = 0; i < kSkillSlotCount; ++i) {
    const std::string n = std::to_string(i + 1);
    auto slot = b.Image("SkillSlot" + n, {-180.0f + 180.0f * static_cast<float>(i), -80}, {150, 150})
                    .Bind(w->skillSlotElements[i]);
    b.Into(slot);
    b.Button("SkillButton" + n, {0, 0}, {140, 140}).Bind(w->skillSlotButtons[i]);
    b.Image("SkillIcon" + n, {0, 10}, {80, 80}).Bind(w->skillIconLabels[i]);
    b.Label("SkillLevel" + n, {0, -55}, {120, 26}).Bind(w->skillLevelLabels[i]);
    b.Image("SkillLock" + n, {0, 0}, {60, 60}).Bind(w->skillLockMarks[i]);
    b.Out();
  }
  // The preview ends here, so the skill panel becomes its sibling and not its child. Each is shown
  // and hidden on its own, which is why each has its own close button.
  b.Out();
  auto skill = b.Image("SkillPanel", {0, 0}, {640, 520}).Hidden().Bind(w->skillPanel);
  b.Into(skill);
  b.Button("SkillClose", {290, 230}, {50, 50}).Text("X").Bind(w->skillPanelCloseButton);
  b.Image("SkillPanelIcon", {-240, 180}, {96, 96}).Bind(w->skillIconLabel);
  b.Label("SkillName", {40, 200}, {400, 36}).Bind(w->skillNameLabel);
  auto scroll = b.Element<ScrollView2D>("SkillDescriptionScroll", {-280, 140});
  // The generic Element call takes no list options, so the visible size and the touch area are set
  // by hand. Keep the two equal, or drags would start outside the text or fail to start on part of
  // it.
  scroll->viewSize = {560, 120};
  scroll->hitRect = {0, 0, 560, 120};
  scroll.Bind(w->skillDescriptionScroll);
  b.Into(scroll);
  // Placed from the view's upper left corner: 280 and -60 are the middle of 560 by 120. The width
  // of 540 leaves 10 free on either side.
  b.Label("SkillDescription", {280, -60}, {540, 120}).Overflow(1, 540).Bind(w->skillDescriptionLabel);
  b.Out();
  for (size_t i = 0; i < kAttributeRowCount; ++i) {
    // Rows 20 high step down by 22, at y -10, -32, -54 and on. Their children share names from row
    // to row, so a fill finds them through the row.
    auto row = b.Image("SkillAttribute" + std::to_string(i + 1), {0, -10.0f - 22.0f * static_cast<float>(i)},
                       {560, 20})
                   .Hidden();
    b.Into(row);
    b.Label(std::string(kAttributeName), {-200, 0}, {160, 20});
    b.Label(std::string(kAttributeValue), {-40, 0}, {100, 20});
    b.Bar(std::string(kAttributeBar), {120, 0}, {180, 12});
    b.Image(std::string(kAttributeExtra), {240, 0}, {20, 20});
    b.Label(std::string(kAttributeNote), {250, 0}, {60, 20});
    b.Out();
    w->skillAttributeRows.emplace_back(row.get());
  }
  b.Out();
  b.Out();
}

// Builds one cell of the stage list. Positions count from the cell's upper left corner with y
// going down, so 310 and -50 are the middle of its 620 by 100.
engine::GameObject* BattleHubWindow::BuildStageCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("LobbyStageCell", parent);
  engine::GameObject* root = b.root();
  auto* cell = b.ListCell<ListItem2D>({620, 100});
  const auto part = [](auto placed) { return engine::Ref<engine::GameObject>(placed->gameObject()); };
  // Code addresses the parts by index, so the order is a contract: 0 is the lock, 4 the reward
  // button, 5 the claimed label and 7 the paid entry. The element named Unused holds index 1;
  // taking it out would move Reward from 4 to 3 and break each lookup behind it. New parts belong
  // at the end.
  cell->parts = {
      part(b.Image("Lock", {310, -50}, {620, 100})),
      part(b.Image("Unused", {20, -20}, {20, 20})),
      part(b.Label("Name", {200, -30}, {260, 30})),
      part(b.Image("Picture", {60, -50}, {90, 90})),
      part(b.Button("Reward", {460, -50}, {80, 80})),
      part(b.Label("Claimed", {460, -50}, {120, 30}).Hidden()),
      part(b.Button("Select", {200, -70}, {260, 30})),
      // "Extra entry/0/3" on two lines: the cell's edge leaves it no more width.
      part(b.Button("PaidEntry", {570, -50}, {90, 60}).Fit(true).Hidden()),
      part(b.Image("RewardReady", {500, -20}, {24, 24})),
  };
  return root;
}

void BattleHubWindow::RegisterLobbyPrefabs() {
  engine::Prefabs::Register(std::string(kStageCellPath), &BattleHubWindow::BuildStageCellPrefab);
}

// Binds the buttons whose target stays the same. The confirm button and the buttons inside the
// rows are not bound here, because their listeners come and go with the line-up and the lists.
void BattleHubWindow::WireLobbyListeners() {
  const UiEventHandler close = UiEventHandler::Bind(this, &BattleHubWindow::OnCloseLobbyClicked);
  BindClick(lobbyCloseButton.Get(), close);
  BindClick(lineupCloseButton.Get(), close);
  BindClick(lobbyFightButton.Get(), this, &BattleHubWindow::StartLobbyBattle);
  BindClick(paidRefreshButton.Get(), this, &BattleHubWindow::OnPaidRefreshClicked);
  const UiEventHandler tab = UiEventHandler::Bind(this, &BattleHubWindow::OnLineupTabClicked);
  // The four tabs share one handler, which has to tell them apart by the button that was tapped.
  for (Element2D* button : {lineupTabButton1.Get(), lineupTabButton2.Get(), lineupTabButton3.Get(),
                            lineupTabButton4.Get()}) {
    BindClick(button, tab);
  }
  BindClick(emptyLineupPanel.Get(), this, &BattleHubWindow::ShowLineupPage);
  BindClick(previewCloseButton.Get(), this, &BattleHubWindow::HideCommanderPreview);
  BindClick(skillPanelCloseButton.Get(), this, &BattleHubWindow::HideSkillPanel);
  BindClick(lobbyButtonA.Get(), this, &BattleHubWindow::ShowLobbyWaitInfo);
  BindClick(lobbyButtonB.Get(), this, &BattleHubWindow::HideLobbyExtra);
  // Goes back to the stage page and stays in the lobby, unlike the X of the line-up page, which
  // shares its handler with the X of the stage page.
  BindClick(lobbyButtonC.Get(), this, &BattleHubWindow::ShowLobbyStagePage);
  BindClick(lobbyEntryButton.Get(), this, &BattleHubWindow::ShowLineupPage);
  // The extra button leaves the lobby pages for the main page.
  BindClick(lobbyExtraButton.Get(), this, &BattleHubWindow::LeaveLobbyPages);
}

}  // namespace game
