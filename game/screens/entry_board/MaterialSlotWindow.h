#pragma once
// The material slots: nine picture pages drawn on the renderers of the
// window, with previous and next buttons that wrap around and one button per
// page. The launcher's feature tile opens it with no set-up; every opening
// starts at page 1.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/media/Renderer.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class MaterialSlotWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MaterialSlot";
  static constexpr int32_t kPageCount = 9;
  // The picture of page n is this prefix and n.
  static constexpr std::string_view kPagePicturePrefix = "material_page_";

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> previousButton;
  engine::Ref<Button2D> nextButton;
  std::array<engine::Ref<Toggle2D>, kPageCount> pageButtons;
  // One per page, in page order.
  std::vector<engine::Ref<engine::Renderer>> renderers;
  int32_t currentPage = 1;
  // The page whose picture was set last; 0 for none.
  int32_t previousPage = 0;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // 0 or less is page 9, 10 or more page 1.
  static int32_t WrapPage(int32_t page);

  void Show() override;
  void Open(bool flag) override;
  using Screen2DHandler::Open;
  // Page 1, its picture and mark, and the window in front of the board.
  void Refresh();
  // Shows the page's picture and marks its button; nothing when it is
  // already the page shown.
  void SelectPage(int32_t page);

 private:
  void OnClose(const UiEvent&) { Close(); }
  void OnPreviousPage(const UiEvent&) { SelectPage(currentPage - 1); }
  void OnNextPage(const UiEvent&) { SelectPage(currentPage + 1); }
  void OnPage(const UiEvent& event);
};

}  // namespace game
