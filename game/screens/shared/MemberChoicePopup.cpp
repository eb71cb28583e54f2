/*
 * Turns a yes/no tap into a board flag call. ShowForOn and ShowForOff set the mode, the buttons
 * lead to Choose, and Choose closes the popup before it sends. An empty target id means the
 * player, whose local switch changes too; a filled one is parsed as a number.
 */
#include "game/screens/shared/MemberChoicePopup.h"

#include <charconv>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ServerApiCalls.h"
#include "game/core/DebugLog.h"
#include "game/models/PlayerStateModel.h"
#include "game/ui/windows/TwoAnswerPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 124;
constexpr size_t kBoardSwitch = 1;

}  // namespace

engine::GameObject* MemberChoicePopup::BuildPrefab(engine::Transform* parent) {
  return BuildTwoAnswerPrefab<MemberChoicePopup>("MemberChoice", parent);
}

void MemberChoicePopup::RegisterWindow() {
  WindowManager::Instance().AddRow<MemberChoicePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &MemberChoicePopup::BuildPrefab);
}

void MemberChoicePopup::Show() {
  Screen2DHandler::Show();
  BindTwoAnswerButtons(this);
}

void MemberChoicePopup::Open() {
  Screen2DHandler::Open();
  // An id left here would direct the player's own choice at someone else.
  targetId.clear();
}

void MemberChoicePopup::ShowForOn() {
  if (firstButton) firstButton->SetVisible(true);
  if (secondButton) secondButton->SetVisible(true);
  mode = 1;
}

void MemberChoicePopup::ShowForOff() {
  if (firstButton) firstButton->SetVisible(true);
  if (secondButton) secondButton->SetVisible(true);
  mode = 0;
}

void MemberChoicePopup::ChooseFirst() { Choose(true); }
void MemberChoicePopup::ChooseSecond() { Choose(false); }

void MemberChoicePopup::Choose(bool on) {
  const std::string target = targetId;
  Screen2DHandler::Close();
  if (target.empty()) {
    // The first choice acts in mode 0 only, the second in a mode above 0.
    if (on == (mode > 0)) return;
    // Mode 1 gets here with the no answer and sends false, mode 0 with yes and sends true. The
    // local switch changes at once, without waiting for a reply.
    PlayerStateModel::Instance().switches[kBoardSwitch] = on;
    ServerApi::SetMemberBoardFlag(on, -1);
    return;
  }
  int64_t id = 0;
  // Parsing stops quietly at the first non-digit, so "12a" yields 12 with end short of the string;
  // the end test catches that, the error test an id too large for int64_t.
  const auto [end, error] = std::from_chars(target.data(), target.data() + target.size(), id);
  if (error != std::errc() || end != target.data() + target.size()) {
    // Openers pass player ids; anything else is refused, not sent.
    DebugLog::Error("MemberChoicePopup: the target id is not a number");
    return;
  }
  // The mode is not looked at here: either answer is sent.
  ServerApi::SetMemberBoardFlag(on, id);
}

void MemberChoicePopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  engine::Object::Destroy(gameObject());
}

}  // namespace game
