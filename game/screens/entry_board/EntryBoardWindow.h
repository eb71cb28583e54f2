#pragma once
// The entry board window. What stands is what the way back from a won board
// battle needs: the detail view of one entry (its name, level, holder and the
// time it has been held), the entry it shows, and the mark that it was
// reached from a battle's result. Any element the prefab leaves empty is
// skipped. The board itself comes with
// pending(EntryBoardWindow::RefreshBoard).

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class EntryBoardWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/EntryBoard";

  engine::Ref<Element2D> detailPanel;
  engine::Ref<Label2D> entryNameLabel;
  engine::Ref<Label2D> entryLevelLabel;
  engine::Ref<Label2D> holderLabel;
  engine::Ref<Label2D> commanderCountLabel;
  engine::Ref<Label2D> timerLabel;

  // The entry the detail view shows; -1 for none.
  int32_t shownEntryId = -1;
  // Set when the window was opened on the way back from a board battle.
  bool returnedFromBattle = false;
  // The holder of the board's own camera, when the prefab has one.
  engine::Ref<engine::GameObject> boardCameraRig;
  // The board camera's local position, kept for the process so that the
  // board reopens where it was left.
  static inline engine::Vector3 savedBoardCameraPosition;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The detail view of shownEntryId: hidden when the board holds no such
  // entry; otherwise the entry's name, its level row's level, its holder,
  // the number of commanders on it and the seconds it still fills.
  void FillEntryDetail();
  // A battle started from the open board: the window closes and the board
  // camera's place is kept; the base camera is not touched.
  void CloseForBattle();
};

}  // namespace game
