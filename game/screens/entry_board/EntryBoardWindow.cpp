#include "game/screens/entry_board/EntryBoardWindow.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "game/core/DurationFormatter.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/models/PlayerStateModel.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 190;

void SetLabel(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

engine::GameObject* EntryBoardWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("EntryBoard", parent);
  auto* w = b.Window<EntryBoardWindow>();
  b.Image("Panel", {0, 0}, {900, 600});
  auto detail = b.Element<Element2D>("Detail", {0, 0}).Bind(w->detailPanel);
  b.Into(detail);
  b.Label("EntryName", {0, 200}, {520, 48}).Font(13).Bind(w->entryNameLabel);
  b.Label("EntryLevel", {0, 140}, {320, 40}).Bind(w->entryLevelLabel);
  b.Label("Holder", {0, 80}, {420, 40}).Bind(w->holderLabel);
  b.Label("Commanders", {0, 20}, {320, 40}).Bind(w->commanderCountLabel);
  b.Label("Timer", {0, -40}, {320, 40}).Bind(w->timerLabel);
  return b.root();
}

void EntryBoardWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<EntryBoardWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &EntryBoardWindow::BuildPrefab);
}

void EntryBoardWindow::CloseForBattle() {
  Close();
  if (boardCameraRig) savedBoardCameraPosition = boardCameraRig->transform()->localPosition();
}

void EntryBoardWindow::FillEntryDetail() {
  const PlayerStateModel& board = PlayerStateModel::Instance();
  const BoardEntry* entry = board.FindEntry(shownEntryId);
  if (detailPanel) detailPanel->SetVisible(entry != nullptr);
  if (entry == nullptr) return;
  SetLabel(entryNameLabel, entry->name);
  const std::shared_ptr<const EntryLevelRow> row = board.GetEntryRow(shownEntryId);
  SetLabel(entryLevelLabel, row != nullptr ? std::to_string(row->level) : std::string());
  SetLabel(holderLabel, entry->ownerName);
  SetLabel(commanderCountLabel, std::to_string(entry->commanders.size()));
  // The fill seconds as sent, counted down from their arrival.
  const float left = entry->remainingSeconds - (engine::Time::realtimeSinceStartup() - entry->fillReceivedAt);
  SetLabel(timerLabel, DurationFormatter::Format(std::max(0, engine::SaturateToInt32(left))));
}

}  // namespace game
