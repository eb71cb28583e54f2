#pragma once
// Four icon-and-text lines from one data row, a value button or an
// alternative button, and a text; the player's choice goes to the caller's
// listener. Made per use by the popup manager; destroys itself on close.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class RowInfoPopup : public Screen2DHandler {
 public:
  static constexpr std::array<std::string_view, 4> kFixedIconNames = {"icon_row_1", "icon_row_2", "icon_row_3",
                                                                      "icon_row_4"};
  static constexpr int32_t kLevelBuildingType = 13;  // its level row names the level icon

  engine::Ref<Label2D> levelIcon;
  std::array<engine::Ref<Label2D>, 4> fixedIcons;
  std::array<engine::Ref<Label2D>, 4> lineIcons;
  std::array<engine::Ref<Label2D>, 4> lineLabels;
  engine::Ref<Label2D> textLabel;
  engine::Ref<Button2D> valueButton;
  engine::Ref<Button2D> alternativeButton;
  engine::Ref<Button2D> thirdButton;  // only closes

  static constexpr std::string_view kPrefabPath = "UI/Popups/RowInfo";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // The prefab, and the visitor flow's step that offers a call through it.
  static void RegisterPrefab();
  // Made from the prefab: opened first, then given the callback and its row;
  // nothing keeps it.
  static void Show(const UiEventHandler& callback, int32_t rowId, int32_t number, const std::string& text);

  void SetCallback(const UiEventHandler& callback) { callback_ = callback; }
  // The lines from the icon-and-label row of the id; value -1 offers the
  // alternative button instead of the value button (not while the visitor
  // machine's content cooldown runs).
  void Setup(int32_t rowId, int32_t value, const std::string& text);

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override;
  using Screen2DHandler::Close;
  void Close() override;

 private:
  void OnChoice(const UiEvent& event);
  void OnCloseOnly(const UiEvent&) { Close(); }

  UiEventHandler callback_;
};

}  // namespace game
