#pragma once
// Three pages of information, one shown at a time: three page toggles (the
// current page's is on) and two arrow buttons that step through the pages,
// wrapping. Kept for the process: it starts on page 1 when first shown and
// later openings keep the page shown last. Its close does not engage the
// frame guard.

#include <array>
#include <cstdint>
#include <string_view>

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

class PagedInfoWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/PagedInfo";
  static constexpr int32_t kPageCount = 3;

  // Any may be missing.
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> previousButton;
  engine::Ref<Button2D> nextButton;
  std::array<engine::Ref<Toggle2D>, kPageCount> pageToggles;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void OnCloseClicked(const UiEvent&) { Close(); }
  void ShowPage1() { SelectPage(1); }
  void ShowPage2() { SelectPage(2); }
  void ShowPage3() { SelectPage(3); }
  void ShowPrevious();
  void ShowNext();
  // Page n's toggle on, the other two off; a page outside 1..3 changes nothing.
  void ApplyPage(int32_t page);

  int32_t currentPage() const { return currentPage_; }

 private:
  void SelectPage(int32_t page);

  int32_t currentPage_ = 1;
};

}  // namespace game
