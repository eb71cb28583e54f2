#pragma once
// The clan war opt-in or opt-out, for the player (320005) or, with
// forMember set by the opener, for one clan member given by user id
// (410019). It destroys itself when it closes.

#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class WarOptInPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/WarOptIn";

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> firstButton;   // opts in
  engine::Ref<Button2D> secondButton;  // opts out
  bool forMember = false;
  std::string memberId;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void OptIn() { Choose(true); }
  void OptOut() { Choose(false); }

  void Show() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  template <typename Popup>
  friend void BindTwoAnswerButtons(Popup* popup);
  void Choose(bool yes);
  void OnClose(const UiEvent&) { Screen2DHandler::Close(); }
  void OnFirst(const UiEvent&) { OptIn(); }
  void OnSecond(const UiEvent&) { OptOut(); }
};

}  // namespace game
