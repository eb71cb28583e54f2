#pragma once
// Chooses the account's picture: the numbered built-in pictures, one
// picture for each player level that grants one, and last the player's
// social-network picture. Built-in pictures open with the main building's
// level and the player's level; a tap on a locked one is refused with a
// notice and the selection goes back to the accepted cell, so a confirm
// always stores an open picture (through the account service). Created
// once and refilled at every opening; no screen offers it, so it is opened
// through the window manager directly.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/screens/profile/PickerList.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class ListView2D;
class UiEvent;

class ProfilePictureWindow : public Screen2DHandler {
 public:
  // The built-in pictures before the level pictures.
  static constexpr int32_t kBuiltInCount = 76;
  // The player levels from which a level row may grant a picture.
  static constexpr int32_t kFirstPictureLevel = 121;
  // A built-in picture from the free count on opens at this player level
  // plus its distance from the free count.
  static constexpr int32_t kBuiltInLevelBase = 101;
  static constexpr int32_t kLockedTitleText = 4967;
  static constexpr int32_t kMainLevelText = 4968;
  static constexpr int32_t kPlayerLevelText = 4991;
  static constexpr std::string_view kPicturePrefix = "pic_";
  // The start of a social-network picture address.
  static constexpr std::string_view kSocialMarker = "https://";
  static constexpr std::string_view kDefaultPicture = "pic_social";
  // What analytics is told of the social picture: its kind, never its
  // address, which carries the social user id.
  static constexpr std::string_view kSocialKind = "social";
  static constexpr std::string_view kDesignCategory = "profile";
  static constexpr std::string_view kDesignAction = "picture";
  static constexpr std::string_view kDesignLabel = "chosen";
  static constexpr std::string_view kChosenEvent = "profile_picture_chosen";
  static constexpr std::string_view kChosenKey = "picture";
  static constexpr std::string_view kChosenPrefix = "picture_";

  static constexpr std::string_view kPrefabPath = "UI/Windows/ProfilePicture";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening refreshes.
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  // Closes quietly.
  using Screen2DHandler::Close;
  void Close() override;
  void Fill();
  void UpdateSocialPicture();
  void CheckSelection(int32_t index);
  void OnCloseClick(const UiEvent&);
  void OnSelectionChanged(const UiEvent&);
  void OnConfirmClick(const UiEvent&);

  // The main building's gate of a picture index: locked below the first
  // level from the first gated index, or below the second level from the
  // second gated index.
  bool IsLockedByMainLevel(int32_t index) const;
  // The main building level reported for a gated index.
  int32_t GetGateLevel(int32_t index) const;

  int32_t mainLevel = 0;
  // The five gate constants, read at each fill.
  int32_t gateLevelA = 0;
  int32_t gateIndexB = 0;
  int32_t gateLevelC = 0;
  int32_t gateIndexD = 0;
  int32_t freeCount = 0;
  std::vector<int32_t> levelList;
  std::vector<std::string> names;
  int32_t selected = 0;
  // Set from outside: the next step refreshes the HUD's picture and closes.
  bool nameChanged = false;

  PickerList::Elements Elements() { return {pictureList, closeButton, closeButtonB, confirmButton}; }
  engine::Ref<ListView2D> pictureList;
  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> closeButtonB;

 private:
  void Refuse(int32_t textId, int32_t level);
};

}  // namespace game
