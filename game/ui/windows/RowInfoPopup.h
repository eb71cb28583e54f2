#pragma once
// Four icon-and-text lines from one data row, a value button or an
// alternative button, and a text; the player's choice goes to the caller's
// listener. Made per use by the popup manager; destroys itself on close.
//
// The lines come from the item slot table and the icons of the base's
// building of type 13, whose look-ups come with the data layer; until then
// the lines stay as the prefab has them.

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class RowInfoPopup : public Screen2DHandler {
 public:
  engine::Ref<Label2D> levelIcon;
  std::array<engine::Ref<Label2D>, 4> fixedIcons;
  std::array<engine::Ref<Label2D>, 4> lineIcons;
  std::array<engine::Ref<Label2D>, 4> lineLabels;
  engine::Ref<Label2D> textLabel;
  engine::Ref<Button2D> valueButton;
  engine::Ref<Button2D> alternativeButton;
  engine::Ref<Button2D> thirdButton;  // only closes

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  void SetCallback(const UiEventHandler& callback) { callback_ = callback; }
  // value -1 offers the alternative button instead of the value button.
  void Setup(int32_t rowId, int32_t value, const std::string& text);

  void Show() override;
  using Screen2DHandler::Close;
  void Close() override;

 private:
  void OnChoice(const UiEvent& event);
  void OnCloseOnly(const UiEvent&) { Close(); }

  UiEventHandler callback_;
};

}  // namespace game
