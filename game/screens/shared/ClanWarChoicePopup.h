#pragma once
// A yes/no choice about clan war participation, for the player (320005) or,
// with forMember set by the opener, for one clan member (410019). It
// destroys itself when it closes.

#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ClanWarChoicePopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ClanWarChoice";

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> firstButton;
  engine::Ref<Button2D> secondButton;
  bool forMember = false;
  std::string memberId;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void ChooseFirst() { Choose(true); }
  void ChooseSecond() { Choose(false); }

  void Show() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  template <typename Popup>
  friend void BindTwoAnswerButtons(Popup* popup);
  void Choose(bool yes);
  void OnClose(const UiEvent&) { Screen2DHandler::Close(); }
  void OnFirst(const UiEvent&) { ChooseFirst(); }
  void OnSecond(const UiEvent&) { ChooseSecond(); }
};

}  // namespace game
