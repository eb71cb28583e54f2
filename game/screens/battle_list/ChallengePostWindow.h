#pragma once
// The player's challenge post: one of eight modes chosen on a row of mode
// buttons (a mode still cooling down shows its countdown in place of its
// mark; locked and empty modes cannot be chosen), a short message edited
// on the on-screen keyboard and sent when the entry ends, after which the
// window closes. A chat ban refuses the post. Opened by the challenge
// marks' reply; kept for the process.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class TextField2D;
class Toggle2D;
class UiEvent;

class ChallengePostWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ChallengePost";
  static constexpr size_t kModes = 8;
  static constexpr size_t kMaxMessageLength = 50;
  static constexpr int32_t kDefaultMessageText = 3275;
  static constexpr int32_t kChatBanText = 4392;
  // The icon states of a mode besides its own number.
  static constexpr int32_t kLockedState = 100;
  static constexpr int32_t kEmptyState = 0;
  // The children of a mode element, and its icons (category 12).
  static constexpr std::string_view kSelectMarkChild = "Select";
  static constexpr std::string_view kIconChild = "Icon";
  static constexpr std::string_view kCountdownHolderChild = "Countdown";
  static constexpr std::string_view kCountdownLabelChild = "Time";
  static constexpr std::string_view kModeIconPrefix = "challenge_mode_";
  static constexpr std::string_view kEmptyIconPrefix = "challenge_empty_";
  static constexpr std::string_view kLockedIcon = "challenge_locked";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // A mode's icon state: its number while selectable, else kLockedState
  // or kEmptyState from the layout slots.
  static int32_t ModeState(int32_t mode);
  // Whole seconds left of a mode's cooldown; false for a mode without one.
  static bool CooldownLeft(int32_t mode, int32_t& seconds);

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  void RedrawModes();
  void OpenKeyboard(const UiEvent& event);
  void OnModeClicked(const UiEvent& event);
  void Post();
  void OnCloseClicked(const UiEvent& event);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> editButton;
  std::array<engine::Ref<Element2D>, kModes> modeElements;
  engine::Ref<TextField2D> messageField;
  int32_t selectedMode = -1;

 private:
  Toggle2D* SelectMark(size_t index) const;
  Element2D* ModeChild(size_t index, std::string_view name) const;
};

}  // namespace game
