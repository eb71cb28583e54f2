#pragma once
// The privacy consent notice. Accepting records the player's consent and
// runs the opener's continuation; declining asks for a confirmation first,
// and a confirmed decline runs the opener's decline action and quits.

#include <functional>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class UiEvent;

class QuitNoticeWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/QuitNotice";
  // Stored as 1 once the player has accepted.
  static constexpr std::string_view kConsentKey = "privacy_consent";
  static constexpr std::string_view kFirstLink = "https://vesker.example/terms";
  static constexpr std::string_view kSecondLink = "https://vesker.example/privacy";
  static constexpr int32_t kConfirmTextId = 5027;
  static constexpr int32_t kQuitLabelId = 5028;
  static constexpr int32_t kStayLabelId = 5029;

  engine::Ref<Button2D> acceptButton;
  engine::Ref<Button2D> declineButton;
  engine::Ref<Button2D> firstLinkButton;
  engine::Ref<Button2D> secondLinkButton;

  // Set by the opener: run after acceptance, and after a confirmed decline
  // before the quit.
  std::function<void()> continuation;
  std::function<void()> declined;
  bool confirmationOpen = false;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;

  void OnAcceptClicked(const UiEvent&);
  void OnDeclineClicked(const UiEvent&);
  void OnQuitConfirmed(const UiEvent&);
  void OnQuitCancelled(const UiEvent&);
  void OnFirstLinkClicked(const UiEvent&);
  void OnSecondLinkClicked(const UiEvent&);
};

}  // namespace game
