#pragma once
// The result window of a battle of the level-gated lobby feature: the
// battle's rewards as unit rows and commander rows, the stage that was
// played and, once the opening animation has ended, a preview of the first
// stage not yet done. Its home button returns to the home base.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class LobbyResultWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/LobbyResult";
  static constexpr size_t kUnitRows = 6;
  static constexpr size_t kCommanderRows = 3;
  // Child names of a row's labels and of the next stage's icon.
  static constexpr std::string_view kCountName = "Count";
  static constexpr std::string_view kLevelName = "Level";
  static constexpr std::string_view kIconName = "Icon";
  static constexpr std::string_view kNameName = "Name";
  static constexpr std::string_view kPortraitName = "Portrait";

  engine::Ref<Button2D> homeButton;
  std::array<engine::Ref<Element2D>, kUnitRows> unitRows;
  std::array<engine::Ref<Element2D>, kCommanderRows> commanderRows;
  engine::Ref<Element2D> lostLayout;
  engine::Ref<Element2D> wonLayout;
  engine::Ref<Element2D> nextStagePanel;
  engine::Ref<Label2D> stageTitleLabel;
  engine::Ref<Element2D> lossHiddenElement;
  engine::Ref<Label2D> bannerLabel;
  engine::Ref<Label2D> introAnimation;
  engine::Ref<Element2D> unitSection;
  engine::Ref<Element2D> commanderSection;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  using Screen2DHandler::Open;
  // Every opening: the reward rows, the outcome's layout and sound.
  void Open() override;
  using Screen2DHandler::Close;
  void Close() override;
  void OnHomeClick(const UiEvent&);
  // The opening animation's end: the first stage not done.
  void ShowNextStage(const UiEvent&);

 private:
  void FillUnitRows();
  void FillCommanderRows();
};

}  // namespace game
