#pragma once
// The table of the wave-defence mode's battles: one row per battle id from 1
// to the battle table's row count, with its four values beside the icons of
// the lobby's legend, each scaled by the factor the server sent for that
// battle (BattleState's FactorTable; a battle without one shows its values
// as stored). Opened from LadderWindow, which suspends itself and is resumed
// when this window closes. Created once and kept.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class ListView2D;
class UiEvent;

class LadderBattleTableWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/LadderBattleTable";
  static constexpr std::string_view kRowPrefabPath = "UI/Windows/LadderBattleRow";
  // The row's child that is always hidden.
  static constexpr std::string_view kHiddenChildName = "Marker";
  // The row's elements: the battle id, the four values, one always hidden.
  static constexpr int32_t kRowElements = 6;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static engine::GameObject* BuildRowPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  void Show() override;
  void Open() override;

  // Rebuilds the whole list from the table and the factors.
  void Fill();
  void OnCloseClicked(const UiEvent&);

  engine::Ref<Button2D> closeButton;
  engine::Ref<ListView2D> battleList;
};

}  // namespace game
