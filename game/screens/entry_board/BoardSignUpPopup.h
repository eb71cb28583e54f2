#pragma once
// The board sign-up for the player (an empty user id) or for a clan member
// given by user id; 430011 carries it. Openers call SetSignUpMode or
// SetWithdrawMode after opening and set the user id after that (opening
// empties it). For the player the sign-up button acts in sign-up mode only
// and the withdraw button in withdraw mode only; for a member both send.
// It destroys itself when it closes.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class BoardSignUpPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BoardSignUp";

  // Which of the two buttons acts for the player.
  enum class Mode : int32_t { SignUp = 0, Withdraw = 1 };

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> firstButton;   // signs up
  engine::Ref<Button2D> secondButton;  // withdraws
  bool openerFlag = false;  // set by openers, not read here
  std::string userId;
  Mode mode = Mode::SignUp;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void SetSignUpMode();
  void SetWithdrawMode();
  void SignUp();
  void Withdraw();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 private:
  template <typename Popup>
  friend void BindTwoAnswerButtons(Popup* popup);
  void Choose(bool signUp);
  void OnClose(const UiEvent&) { Screen2DHandler::Close(); }
  void OnFirst(const UiEvent&) { SignUp(); }
  void OnSecond(const UiEvent&) { Withdraw(); }
};

}  // namespace game
