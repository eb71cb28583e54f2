#include "game/screens/entry_board/EntryAssignWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 191;

}  // namespace

engine::GameObject* EntryAssignWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("EntryAssign", parent);
  auto* w = b.Window<EntryAssignWindow>();
  b.Image("Panel", {0, 0}, {760, 520});
  b.Label("Title", {0, 220}, {520, 48}).Font(13).Bind(w->titleLabel);
  b.Button("Close", {340, 220}, {56, 56}).Text("X").Bind(w->closeButton);
  return b.root();
}

void EntryAssignWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<EntryAssignWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &EntryAssignWindow::BuildPrefab);
}

void EntryAssignWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &EntryAssignWindow::OnCloseClick));
  }
}

void EntryAssignWindow::ReturnToBoard() {
  entryToShow = PlayerStateModel::Instance().currentEntryId;
  EntryBoardWindow* board = WindowManager::Instance().GetOrCreate<EntryBoardWindow>();
  if (board == nullptr) return;
  board->shownEntryId = entryToShow;
  board->returnedFromBattle = true;
  board->Open();
  board->FillEntryDetail();
}

void EntryAssignWindow::OnCloseClick(const UiEvent&) { Close(); }

}  // namespace game
