#pragma once
// The popup that shows what the player has just received: up to five
// rewards side by side, each an icon with a short text under it, centred in
// a row of five cells (four rewards use the row of four below). Whoever
// grants something gets it from the window manager and calls one of the
// three show operations; each opens the window and lays the grid out anew.
// Kept for the process. Its closed callback, once stored, stays: later ones
// are refused and it runs at every close by the button.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class Label2D;
class UiEvent;

class RewardGridWindow : public Screen2DHandler {
 public:
  using ClosedCallback = std::function<void()>;

  static constexpr std::string_view kPrefabPath = "UI/Windows/RewardGrid";
  // Every cell's children: the reward's text, and a label the grid hides.
  static constexpr std::string_view kTextChildName = "Text";
  static constexpr std::string_view kBadgeChildName = "Badge";
  static constexpr size_t kFirstRowCells = 5;
  static constexpr size_t kSecondRowCells = 4;
  // The reward scene's overlay (SceneStateWindow's window key), which a
  // scene exit asks to leave first.
  static constexpr std::string_view kSceneStateWindowKey = "game::SceneStateWindow";

  // Filled by the prefab; cells carry a Label2D for the icon and the two
  // children above.
  std::vector<engine::Ref<engine::GameObject>> firstRow;
  std::vector<engine::Ref<engine::GameObject>> secondRow;
  engine::Ref<Button2D> closeButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The visitor flow's step that makes the window once and opens it.
  static void GiveFlowStep();

  // Item k shows icons[k] and texts[k].
  void ShowIcons(const std::vector<std::shared_ptr<engine::Texture>>& icons, const std::vector<std::string>& texts);
  // Item k shows the icon of keys[k] and the decimal text of counts[k];
  // counts past the keys are ignored.
  void ShowItemCounts(const std::vector<std::string>& keys, const std::array<int32_t, 5>& counts);
  // Item k shows the icon of keys[k] and texts[k].
  void ShowItemTexts(const std::vector<std::string>& keys, const std::vector<std::string>& texts);

  // The window manager's closed callback stays reachable beside the grid's own.
  using Screen2DHandler::SetClosedCallback;
  void SetClosedCallback(ClosedCallback callback);

  void Show() override;
  void OnCloseClicked(const UiEvent&);
  // Leaves the reward scene first when its overlay is registered.
  void CloseWithSceneExit();

  // The cells of n items, in item order: none for 0 or more than 5.
  std::vector<engine::GameObject*> CellsFor(size_t n) const;

 private:
  // Opens, hides every cell and fills the cells of n items through fill
  // (item index, icon label, text label).
  void LayOut(size_t n, const std::function<void(size_t, Label2D*, Label2D*)>& fill);

  ClosedCallback closedCallback_;
};

}  // namespace game
