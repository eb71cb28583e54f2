/*
 * Builds a Yes/No box in code and turns the answer into a write to ClanWarState. RegisterWindow
 * ties the table row and the prefab path to BuildPrefab, and Show hooks the buttons to their
 * handlers. Choose closes the window before it stores the answer, and the overridden Close(bool)
 * destroys the game object.
 */
#include "game/ui/windows/ClanWarChoicePopup.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/base/ClanWarState.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 127;

}  // namespace

engine::GameObject* ClanWarChoicePopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("ClanWarChoice", parent);
  auto* w = b.Window<ClanWarChoicePopup>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {560, 320});
  b.Button("Close", {250, 130}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("First", {-130, -100}, {220, 64}).Text("Yes").Bind(w->firstButton);
  b.Button("Second", {130, -100}, {220, 64}).Text("No").Bind(w->secondButton);
  return b.root();
}

void ClanWarChoicePopup::RegisterWindow() {
  WindowManager::Instance().AddRow<ClanWarChoicePopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &ClanWarChoicePopup::BuildPrefab);
}

void ClanWarChoicePopup::Show() {
  Screen2DHandler::Show();
  if (closeButton) closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ClanWarChoicePopup::OnClose));
  if (firstButton) firstButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ClanWarChoicePopup::OnFirst));
  if (secondButton) {
    secondButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &ClanWarChoicePopup::OnSecond));
  }
}

void ClanWarChoicePopup::Choose(bool yes) {
  // Both fields are copied before closing because Close(bool) destroys the game object this popup
  // sits on; the code after the close works from the locals alone.
  const bool member = forMember;
  const std::string id = memberId;
  Screen2DHandler::Close();
  // The id matters only for a member's choice; the own choice is stored without it.
  if (member) {
    ClanWarState::Instance().SetMemberChoice(yes, id);
  } else {
    ClanWarState::Instance().SetOwnChoice(yes);
  }
}

void ClanWarChoicePopup::Close(bool flag) {
  Screen2DHandler::Close(flag);
  engine::Object::Destroy(gameObject());
}

}  // namespace game
