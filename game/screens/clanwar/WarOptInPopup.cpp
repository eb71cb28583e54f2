/*
 * Sends the answer to a clan war question from a two-button popup. Showing it wires the buttons,
 * and either answer goes through one path that closes the popup and then sends the command for the
 * player or for the member.
 */
#include "game/screens/clanwar/WarOptInPopup.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/models/ClanWarState.h"
#include "game/ui/windows/TwoAnswerPopup.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 127;

}  // namespace

engine::GameObject* WarOptInPopup::BuildPrefab(engine::Transform* parent) {
  return BuildTwoAnswerPrefab<WarOptInPopup>("WarOptIn", parent, "war_opt_in", "war_opt_out");
}

void WarOptInPopup::RegisterWindow() {
  WindowManager::Instance().AddRow<WarOptInPopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &WarOptInPopup::BuildPrefab);
}

void WarOptInPopup::Show() {
  Screen2DHandler::Show();
  BindTwoAnswerButtons(this);
}

void WarOptInPopup::Choose(bool yes) {
  // Both fields are copied before the close, because closing destroys the object that holds them.
  const bool member = forMember;
  const std::string id = memberId;
  Screen2DHandler::Close();
  if (member) {
    ClanWarState::SendClanAnswer(yes, id);
  } else {
    ClanWarState::SendWarAnswer(yes);
  }
}

void WarOptInPopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  engine::Object::Destroy(gameObject());
}

}  // namespace game
