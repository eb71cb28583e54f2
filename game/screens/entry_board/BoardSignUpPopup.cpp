/*
 * Asks the player to join or leave the board and sends the choice to the server. An opener picks a
 * mode and may give a member's user id; both buttons then lead to Choose, which closes the popup
 * before it decides whether to send. The mode counts only when no id was given.
 */
#include "game/screens/entry_board/BoardSignUpPopup.h"

#include <charconv>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/DebugLog.h"
#include "game/models/PlayerStateModel.h"
#include "game/ui/windows/TwoAnswerPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 124;
constexpr float kInFrontZ = -25.0f;  // the lists stand at -20
constexpr size_t kBoardSwitch = 1;

}  // namespace

engine::GameObject* BoardSignUpPopup::BuildPrefab(engine::Transform* parent) {
  engine::GameObject* root =
      BuildTwoAnswerPrefab<BoardSignUpPopup>("BoardSignUp", parent, "board_sign_up", "board_withdraw");
  // It opens over the launcher, which stays open: in front of it and of
  // its lists, or the launcher's tiles take the popup's touches.
  root->transform()->SetLocalPosition({0, 0, kInFrontZ});
  return root;
}

void BoardSignUpPopup::RegisterWindow() {
  WindowManager::Instance().AddRow<BoardSignUpPopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &BoardSignUpPopup::BuildPrefab);
}

void BoardSignUpPopup::Show() {
  Screen2DHandler::Show();
  BindTwoAnswerButtons(this);
}

void BoardSignUpPopup::Open() {
  Screen2DHandler::Open();
  userId.clear();
}

// Both buttons stay visible in either mode; the mode only changes which press Choose lets through.
void BoardSignUpPopup::SetSignUpMode() {
  if (firstButton) firstButton->SetVisible(true);
  if (secondButton) secondButton->SetVisible(true);
  mode = Mode::SignUp;
}

void BoardSignUpPopup::SetWithdrawMode() {
  if (firstButton) firstButton->SetVisible(true);
  if (secondButton) secondButton->SetVisible(true);
  mode = Mode::Withdraw;
}

void BoardSignUpPopup::SignUp() { Choose(true); }
void BoardSignUpPopup::Withdraw() { Choose(false); }

void BoardSignUpPopup::Choose(bool signUp) {
  const std::string target = userId;
  Screen2DHandler::Close();
  if (target.empty()) {
    // The popup has closed by now, so the button that doesn't match the mode just dismisses it.
    if (signUp != (mode == Mode::SignUp)) return;
    // The local flag changes with the press, without waiting for a reply.
    PlayerStateModel::Instance().switches[kBoardSwitch] = signUp;
    ServerApi::SetMemberBoardFlag(signUp, -1);
    return;
  }
  int64_t id = 0;
  const auto [end, error] = std::from_chars(target.data(), target.data() + target.size(), id);
  // from_chars stops at the first character it can't use: "47x1" gives 47 with no error, so the
  // end must be checked too. A number too large for 64 bits sets the error instead.
  if (error != std::errc() || end != target.data() + target.size()) {
    // Openers pass member ids; anything else is refused, not sent.
    DebugLog::Error("BoardSignUpPopup: the user id is not a number");
    return;
  }
  ServerApi::SetMemberBoardFlag(signUp, id);
}

void BoardSignUpPopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  engine::Object::Destroy(gameObject());
}

}  // namespace game
