#pragma once
// A message with a button that opens the popup link of the server
// configuration in the browser, and a close button.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class LinkPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Link";
  static constexpr int kPopupLinkIndex = 1;

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> linkButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;

 private:
  void OnClose(const UiEvent&) { Close(); }
  void OnLink(const UiEvent&);
};

}  // namespace game
