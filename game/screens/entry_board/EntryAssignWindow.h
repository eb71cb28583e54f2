#pragma once
// The commander assignment window of the entry board. What stands is the way
// back to the board after a won board battle; the lineup it assigns comes
// with pending(EntryAssignWindow::ShowLineup).

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class EntryAssignWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/EntryAssign";

  engine::Ref<Label2D> titleLabel;
  engine::Ref<Button2D> closeButton;

  // The entry the board window is to show (the board's current entry).
  int32_t entryToShow = -1;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // Takes the board's current entry as the one to show, then gets or
  // creates the entry board window, marks it as reached from a battle,
  // opens it and fills its detail view.
  void ReturnToBoard();
  void OnCloseClick(const UiEvent&);
};

}  // namespace game
