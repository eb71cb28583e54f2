#pragma once
// The clan war's four-page information window: four tabs, previous and next
// with wrap-around, one page text, and what the current war tier pays for a
// win, a loss and a draw. It is no window of the window manager: it lives on
// a child object of the war room and of the war overview, which activate it
// and reset it to its first page when they want it on screen. It fills itself
// the first time its object becomes active.

#include <array>
#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class Toggle2D;
class UiEvent;

class MatchTabWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kPageCount = 4;
  // The pages' depth in front of the window that holds them.
  static constexpr float kHostFrontDepth = -4.0f;
  // The page texts of pages 1 to 4.
  static constexpr std::array<int32_t, kPageCount> kPageTexts = {4539, 4537, 4538, 4540};

  // The tab object under the parent, named as given; it is active, filled
  // and wired when this returns. Over its host (the war overview, which
  // shows it over its own buttons), it stands in front of the host's
  // controls and takes the touches that reach its backdrop; the war room
  // holds it as its content.
  static engine::GameObject* Build(engine::Transform* parent, const std::string& name, bool overHost = false);

  void Awake() override;
  void Show() override;

  void ResetToFirstTab();
  // Pages outside 1 to 4 are ignored.
  void SelectPage(int32_t page);
  void LoadRewardLabels();

  void OnTabPressed(const UiEvent& event);
  void OnTabClicked(const UiEvent& event);
  void OnPreviousPressed(const UiEvent& event);
  void OnNextPressed(const UiEvent& event);
  void OnCloseClicked(const UiEvent& event);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> previousButton;
  engine::Ref<Button2D> nextButton;
  std::array<engine::Ref<Toggle2D>, kPageCount> tabs;
  engine::Ref<Label2D> pageLabel;
  engine::Ref<Label2D> winRewardLabel;
  engine::Ref<Label2D> drawRewardLabel;
  engine::Ref<Label2D> lossRewardLabel;

  int32_t currentTab = 1;
  int32_t warTier = -1;
  // True: the close button closes the open war room; false: it only hides
  // this tab object, once.
  bool closesRoomWindow = true;
};

}  // namespace game
