#pragma once
// Chooses the player's avatar, an icon of the avatar table: every avatar of
// the table, the owned ones first in their stored order. An avatar the
// player does not own is covered, and a tap on it is refused at once, the
// selection going back to the current avatar's cell, so a confirm always
// sends an owned one (120017). Opened from the heads-up display's player
// card; created once and refilled at every opening.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/screens/profile/PickerList.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class ListView2D;
class UiEvent;

class AvatarPickerWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kNotOwnedText = 2569;
  // The cell's data key of its avatar id.
  static constexpr std::string_view kAvatarIdKey = "avatar_id";
  static constexpr std::string_view kChosenEvent = "avatar_chosen";
  static constexpr std::string_view kChosenKey = "avatar";

  static constexpr std::string_view kPrefabPath = "UI/Windows/AvatarPicker";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening refreshes.
  void Open(bool flag) override;
  void Refresh();
  // Closes quietly.
  using Screen2DHandler::Close;
  void Close() override;
  void Fill();
  void CheckSelection(int32_t index);
  void OnCloseClick(const UiEvent&);
  void OnSelectionChanged(const UiEvent&);
  void OnConfirmClick(const UiEvent&);

  // The avatar id a cell stores; 0 for a blank or missing cell.
  int32_t AvatarIdOf(int32_t index) const;

  // The cell of the current avatar at the last fill.
  int32_t currentCell = 0;

  PickerList::Elements Elements() { return {avatarList, closeButton, closeButtonB, confirmButton}; }
  engine::Ref<ListView2D> avatarList;
  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> closeButtonB;
};

}  // namespace game
