/*
 * Shows up to five rewards, each as a picture with a text under it. ShowIcons, ShowItemCounts and
 * ShowItemTexts differ only in the fill function they hand to LayOut, which opens the window,
 * hides both rows and turns on the cells that CellsFor picks for the number of rewards. Pictures
 * and texts are matched by the reward's position in the lists, not by cell index. Game flow and
 * server replies reach the window through the steps set in GiveFlowStep.
 */
#include "game/screens/rewards/RewardGridWindow.h"

#include <utility>

#include "engine/assets/Prefabs.h"
#include "game/models/StateFlowMachine.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApi.h"
#include "game/net/messages/lobby/LobbyEntryDetailRequest.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/models/SceneStateController.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7303;
// The texts under the pictures are 140 wide, so this pitch keeps neighbouring ones 10 apart.
constexpr float kCellPitch = 150.0f;

// Cells of the row of five and of four, in item order, by item count.
struct CellPick {
  bool secondRow;
  std::vector<size_t> cells;
};
// Picks cells symmetrical about the middle: one reward takes cell 2, two take cells 1 and 3. Four
// cannot be centred on five cells, so they alone use the second row. Zero or more than five
// rewards pick no cell, and the window then opens without any.
CellPick PickCells(size_t n) {
  switch (n) {
    case 1: return {false, {2}};
    case 2: return {false, {1, 3}};
    case 3: return {false, {1, 2, 3}};
    case 4: return {true, {0, 1, 2, 3}};
    case 5: return {false, {0, 1, 2, 3, 4}};
    default: return {false, {}};
  }
}

// Returns null when the child is missing or carries no Label2D, so callers must test the result.
Label2D* ChildLabel(engine::GameObject* cell, std::string_view name) {
  engine::Transform* child = cell->transform()->Find(std::string(name));
  return child != nullptr ? child->GetComponent<Label2D>() : nullptr;
}

// A key without a data row gives a null picture, which the callers pass on to IconSheet::ShowOr
// together with Icon::Item.
std::shared_ptr<engine::Texture> IconOfKey(const std::string& key) {
  const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(key);
  return row ? ResourceLoader::Instance().LoadCategory14Icon(row->iconName) : nullptr;
}

void BuildRow(PrefabBuilder& b, size_t count, float y, std::vector<engine::Ref<engine::GameObject>>& row) {
  // Centres the row on x = 0: five cells run from -300 to 300, four from -225 to 225.
  const float first = -kCellPitch * static_cast<float>(count - 1) / 2.0f;
  for (size_t i = 0; i < count; ++i) {
    // The reward's picture, its amount or text under it.
    auto cell = b.Image("Cell" + std::to_string(i), {first + kCellPitch * static_cast<float>(i), y}, {90, 90});
    // Between Into and Out the labels become children of the cell, which is where ChildLabel looks
    // for them by name.
    b.Into(cell);
    b.Label(std::string(RewardGridWindow::kTextChildName), {0, -64}, {140, 30});
    b.Label(std::string(RewardGridWindow::kBadgeChildName), {40, 40}, {40, 30});
    b.Out();
    row.emplace_back(cell->gameObject());
  }
}

}  // namespace

engine::GameObject* RewardGridWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("RewardGrid", parent);
  auto* w = b.Window<RewardGridWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {820, 440});
  // PickCells reaches index 4 in the first row and index 3 in the second, so the row sizes and its
  // lists must change together.
  BuildRow(b, kFirstRowCells, 60.0f, w->firstRow);
  BuildRow(b, kSecondRowCells, -60.0f, w->secondRow);
  b.Button("Close", {0, -180}, {200, 60}).Text("OK").Bind(w->closeButton);
  return b.root();
}

void RewardGridWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<RewardGridWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &RewardGridWindow::BuildPrefab);
  GiveFlowStep();
}

void RewardGridWindow::GiveFlowStep() {
  // This step has no rewards to pass, so it opens the window without going through LayOut.
  StateFlowMachine::openRewardWindowStep = [] {
    if (RewardGridWindow* window = WindowManager::Instance().GetOrCreate<RewardGridWindow>()) window->Open();
  };
  // A claimed lobby reward shows its items and amounts.
  ServerApi::SetScreenStep("ClaimLobbyReward", "RewardGridWindow", [](ServerRequest& message) {
    // Both lists grow together, so the amount at a position belongs to the key at that position.
    std::vector<std::string> keys;
    std::vector<std::string> amounts;
    for (const LobbyDetailRecord& reward : static_cast<LobbyEntryDetailRequest&>(message).details) {
      keys.push_back(reward.id);
      amounts.push_back(reward.text);
    }
    if (auto* grid = WindowManager::Instance().GetOrCreate<RewardGridWindow>()) grid->ShowItemTexts(keys, amounts);
  });
}

// The cells come in reward order. One missing from the row is returned as null rather than
// dropped, so the later rewards keep their positions.
std::vector<engine::GameObject*> RewardGridWindow::CellsFor(size_t n) const {
  const CellPick pick = PickCells(n);
  const std::vector<engine::Ref<engine::GameObject>>& row = pick.secondRow ? secondRow : firstRow;
  std::vector<engine::GameObject*> cells;
  for (size_t index : pick.cells) cells.push_back(index < row.size() ? row[index].Get() : nullptr);
  return cells;
}

// fill receives the reward's position, the label of the cell itself for the picture, and the text
// label, which may be null.
void RewardGridWindow::LayOut(size_t n, const std::function<void(size_t, Label2D*, Label2D*)>& fill) {
  Open();
  // The window is kept between uses, so without this a single reward shown after five would leave
  // the old cells standing.
  for (const auto* row : {&firstRow, &secondRow}) {
    for (const engine::Ref<engine::GameObject>& cell : *row) {
      if (cell) cell->SetActive(false);
    }
  }
  const std::vector<engine::GameObject*> cells = CellsFor(n);
  for (size_t k = 0; k < cells.size(); ++k) {
    engine::GameObject* cell = cells[k];
    if (cell == nullptr) continue;
    cell->SetActive(true);
    Label2D* text = ChildLabel(cell, kTextChildName);
    fill(k, cell->GetComponent<Label2D>(), text);
    // Runs after fill, so a badge that fill made visible would be hidden again.
    if (Label2D* badge = ChildLabel(cell, kBadgeChildName)) badge->SetVisible(false);
  }
}

void RewardGridWindow::ShowIcons(const std::vector<std::shared_ptr<engine::Texture>>& icons,
                                 const std::vector<std::string>& texts) {
  // The lambda captures the arguments by reference, which holds because LayOut calls it before
  // returning; it must not be stored. Fewer texts than pictures are allowed.
  LayOut(icons.size(), [&](size_t k, Label2D* icon, Label2D* text) {
    IconSheet::ShowOr(icon, icons[k], Icon::Item);
    if (text != nullptr && k < texts.size()) text->SetText(texts[k]);
  });
}

void RewardGridWindow::ShowItemCounts(const std::vector<std::string>& keys, const std::array<int32_t, 5>& counts) {
  LayOut(keys.size(), [&](size_t k, Label2D* icon, Label2D* text) {
    IconSheet::ShowOr(icon, IconOfKey(keys[k]), Icon::Item);
    // Needs no bounds check: LayOut passes positions 0 to 4 at most, since more than five keys
    // pick no cells.
    if (text != nullptr) text->SetText(std::to_string(counts[k]));
  });
}

void RewardGridWindow::ShowItemTexts(const std::vector<std::string>& keys, const std::vector<std::string>& texts) {
  LayOut(keys.size(), [&](size_t k, Label2D* icon, Label2D* text) {
    IconSheet::ShowOr(icon, IconOfKey(keys[k]), Icon::Item);
    if (text != nullptr && k < texts.size()) text->SetText(texts[k]);
  });
}

// The first callback wins and later ones are ignored while it is set. Closing does not clear it,
// so it runs again on each later click of the close button.
void RewardGridWindow::SetClosedCallback(ClosedCallback callback) {
  if (!closedCallback_) closedCallback_ = std::move(callback);
}

// Show can run many times on the kept window. Removing the old listeners first keeps one click
// from running OnCloseClicked several times.
void RewardGridWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->RemoveAllListeners(UiEventKind::Click);
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &RewardGridWindow::OnCloseClicked));
  }
}

void RewardGridWindow::OnCloseClicked(const UiEvent&) {
  // Closed before the callback runs, so a window the callback opens comes after this one has gone.
  Close(false);
  if (closedCallback_) {
    // A copy: the callback may take the window down with its scene.
    const ClosedCallback callback = closedCallback_;
    callback();
  }
  // The callback may have destroyed the window, so from here on no member is touched; the guard is
  // reached through SceneRefs.
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

// Does not go through OnCloseClicked, so the closed callback is not called from here. The scene
// state is claimed before closing, and only if the window under kSceneStateWindowKey exists.
void RewardGridWindow::CloseWithSceneExit() {
  if (WindowManager::Instance().Get(kSceneStateWindowKey) != nullptr) SceneStateController::Instance().Claim();
  Close();
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  RewardGridWindow::GiveFlowStep();
  return true;
}();

}  // namespace

}  // namespace game
