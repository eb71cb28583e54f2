#pragma once
// A yes/no choice of the board flag, for the player (no target id) or for
// another player given by id; 430011 carries it. Openers call ShowForOn or
// ShowForOff after opening and set the target id after that (opening
// empties it). It destroys itself when it closes.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class MemberChoicePopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MemberChoice";

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> firstButton;
  engine::Ref<Button2D> secondButton;
  bool openerFlag = false;  // set by openers, not read here
  std::string targetId;
  int32_t mode = 0;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void ShowForOn();
  void ShowForOff();
  void ChooseFirst();
  void ChooseSecond();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  template <typename Popup>
  friend void BindTwoAnswerButtons(Popup* popup);
  void Choose(bool on);
  void OnClose(const UiEvent&) { Screen2DHandler::Close(); }
  void OnFirst(const UiEvent&) { ChooseFirst(); }
  void OnSecond(const UiEvent&) { ChooseSecond(); }
};

}  // namespace game
