/*
 * Builds, registers and fills the table of battles that the lobby opens over itself. The row
 * prefab and Fill share one layout by element index: 0 is the id, 1 to 4 are the values and 5
 * stays hidden, so a change to one needs the same change in the other. Opening refills the list
 * from the battle table and the factors held at that moment, and closing hands control back to the
 * suspended lobby.
 */
#include "game/screens/wave_defence/LadderBattleTableWindow.h"

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/BattleState.h"
#include "engine/math/Convert.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/screens/wave_defence/LadderWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ItemCell2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7341;

// The stored value scaled by the battle's factor, in single precision and
// truncated toward zero.
int32_t Scaled(float factor, int32_t value) { return engine::SaturateToInt32(factor * static_cast<float>(value)); }

}  // namespace

engine::GameObject* LadderBattleTableWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("LadderBattleTable", parent);
  auto* w = b.Window<LadderBattleTableWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {700, 560});
  b.Button("Close", {320, 250}, {60, 60}).Text("X").Bind(w->closeButton);
  b.List("Battles", {-320, 220}, {},
         {.viewSize = {640, 460}, .cellSize = {640, 56}, .cellPrefab = std::string(kRowPrefabPath),
          .hitsInView = true}).Bind(w->battleList);
  return b.root();
}

engine::GameObject* LadderBattleTableWindow::BuildRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("LadderBattleRow", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ItemCell2D>();
  cell->hitRect = {0, 0, 640, 56};
  // The slots must exist before the labels are assigned by index below.
  cell->elements.resize(kRowElements);
  // The battle's number after its caption; its four rewards (the demo's
  // table columns 8 to 11: resources 1 to 3 and the premium currency) each
  // after its mark.
  b.Label("IdCaption", {30, -28}, {56, 30}).TextKey("ladder_table_battle").AlignInBox(2);
  cell->elements[0] = b.Label("Id", {82, -28}, {40, 30}).AlignInBox(0).get();
  constexpr Icon kRewardIcons[] = {Icon::Resource1, Icon::Resource2, Icon::Resource3, Icon::Premium};
  for (int32_t i = 1; i <= 4; ++i) {
    // The four labels stand 130 apart: i from 1 to 4 gives x 170, 300, 430 and 560. The icon set
    // here is the prefab's; Fill puts its own on each value it shows.
    cell->elements[static_cast<size_t>(i)] = b.LeadingIcon(
        b.Label("Value" + std::to_string(i), {40.0f + 130.0f * static_cast<float>(i), -28}, {120, 30}),
        kRewardIcons[i - 1]);
  }
  cell->elements[5] = b.Label("Extra", {600, -28}, {40, 30}).get();
  b.Image(std::string(kHiddenChildName), {620, -28}, {24, 24});
  return root;
}

void LadderBattleTableWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<LadderBattleTableWindow>(kWindowRow, std::string(kPrefabPath),
                                                            WindowLifetime::KeepForProcess);
  // Both paths are registered together because the list in the window's prefab names its row
  // prefab only by path.
  engine::Prefabs::Register(std::string(kPrefabPath), &LadderBattleTableWindow::BuildPrefab);
  engine::Prefabs::Register(std::string(kRowPrefabPath), &LadderBattleTableWindow::BuildRowPrefab);
}

void LadderBattleTableWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &LadderBattleTableWindow::OnCloseClicked));
  }
}

void LadderBattleTableWindow::Open() {
  Screen2DHandler::Open();
  // Filling at every opening picks up factors that arrived since the table was last shown.
  Fill();
}

void LadderBattleTableWindow::Fill() {
  GameDataRegistry& data = GameDataRegistry::Instance();
  const std::shared_ptr<const BattleTable> table = data.GetBattleTable();
  if (!battleList) return;
  // The list is emptied before the table is tested, so a missing table leaves an empty list
  // instead of old rows.
  battleList->Clear();
  if (!table) return;
  const int32_t rowCount = static_cast<int32_t>(table->rowCount());
  const std::vector<Element2D*> cells = battleList->AddItems(rowCount);
  if (cells.empty()) return;
  const auto& factors = BattleState::Instance().FactorTable;
  ResourceLoader& icons = ResourceLoader::Instance();
  // The loop stops at the shorter of the row count and the cells received, so a short answer from
  // the list is never read past its end.
  for (int32_t i = 0; i < rowCount && static_cast<size_t>(i) < cells.size(); ++i) {
    auto* cell = dynamic_cast<ItemCell2D*>(cells[static_cast<size_t>(i)]);
    if (cell == nullptr) continue;
    // Battle ids start at 1 while cells start at 0, so the first cell shows battle 1. Both the row
    // and the factor are looked up by this id.
    const int32_t id = i + 1;
    if (auto* hidden = cell->GetChildComponent<Element2D>(kHiddenChildName)) hidden->SetVisible(false);
    cell->SetElementVisible(5, false);
    // Ids without a row leave their cell with the id alone rather than
    // stop the whole table.
    if (auto* idLabel = cell->GetElementAs<Label2D>(0)) idLabel->SetText(std::to_string(id));
    const std::shared_ptr<const BattleRow> row = data.GetBattleRow(id);
    if (!row) {
      // The four value elements are hidden so that the prefab's placeholder labels do not stand
      // beside the id.
      for (size_t e = 1; e <= 4; ++e) cell->SetElementVisible(e, false);
      continue;
    }
    const BattleFactorEntry* factor = factors.find(id);
    // A battle without a factor entry is scaled by 1, which leaves its stored values unchanged.
    const std::array<float, 4> scale =
        factor != nullptr ? std::array<float, 4>{factor->factor1, factor->factor2, factor->factor3, factor->factor4}
                          : std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f};
    const std::array<int32_t, 4> values = row->TableValues();
    for (size_t v = 0; v < values.size(); ++v) {
      // Value v belongs to element v + 1, as element 0 holds the id.
      auto* label = cell->GetElementAs<Label2D>(static_cast<int32_t>(v) + 1);
      if (label == nullptr) continue;
      // The first two values always show; the others only when above 0.
      if (v >= 2 && values[v] <= 0) {
        // The test uses the stored value, before scaling: a third value of 0 is hidden, while a
        // stored 1 with a factor of 0.5 still shows, as 0.
        label->SetVisible(false);
        continue;
      }
      label->SetVisible(true);
      // The icon comes from the lobby's own kValueIcons by the same index, which keeps the table
      // in step with the lobby's legend.
      label->SetTexture(icons.LoadCategory7Icon(LadderWindow::kValueIcons[v]));
      // A stored 25 with a factor of 1.5 gives 37.5 and shows as 37.
      label->SetText(std::to_string(Scaled(scale[v], values[v])));
    }
  }
}

void LadderBattleTableWindow::OnCloseClicked(const UiEvent&) {
  Close(true);
  LadderWindow* lobby = WindowManager::Instance().Get<LadderWindow>();
  // Only a lobby that is waiting in the suspended state is resumed; one that was closed in the
  // meantime stays closed.
  if (lobby != nullptr && lobby->state() == kSuspended) lobby->Resume();
}

}  // namespace game
