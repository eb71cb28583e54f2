/*
 * Asks a yes/no question built from the shared two-answer prefab: the buttons lead to Choose,
 * which closes the popup and then sends the answer, for a member or for the player.
 */
#include "game/screens/shared/ClanWarChoicePopup.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/ClanWarState.h"
#include "game/ui/windows/TwoAnswerPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 127;

}  // namespace

engine::GameObject* ClanWarChoicePopup::BuildPrefab(engine::Transform* parent) {
  return BuildTwoAnswerPrefab<ClanWarChoicePopup>("ClanWarChoice", parent);
}

void ClanWarChoicePopup::RegisterWindow() {
  WindowManager::Instance().AddRow<ClanWarChoicePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ClanWarChoicePopup::BuildPrefab);
}

void ClanWarChoicePopup::Show() {
  Screen2DHandler::Show();
  BindTwoAnswerButtons(this);
}

void ClanWarChoicePopup::Choose(bool yes) {
  // Both fields are copied first because closing destroys the popup, so nothing after the close
  // may read a member.
  const bool member = forMember;
  const std::string id = memberId;
  Screen2DHandler::Close();
  if (member) {
    ClanWarState::SendClanAnswer(yes, id);
  } else {
    ClanWarState::SendWarAnswer(yes);
  }
}

void ClanWarChoicePopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  // Comes last, since the base close still works on this object.
  engine::Object::Destroy(gameObject());
}

}  // namespace game
