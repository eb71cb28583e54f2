#pragma once
// A label whose prefab text carries a placeholder that every opening
// replaces by the build's contact line, a close button and an element every
// opening hides. Kept for the process; its close does not engage the frame
// guard.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class TextEditWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TextEdit";
  static constexpr std::string_view kPlaceholder = "{contact}";
  // The string-table key of the text the prefab's label starts with.
  static constexpr std::string_view kTextKey = "contact_notice";

  // Any may be missing.
  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> textLabel;
  engine::Ref<Element2D> hiddenElement;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  void OnCloseClicked(const UiEvent&) { Close(); }
};

}  // namespace game
