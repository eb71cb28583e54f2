#pragma once
// The player's battle statistics: thirty-nine counters of BattleStatsModel
// in four groups, three of them as ratios of two counters. The model keeps
// each counter as decimal text under its key (the battle flow raises them,
// the player data fills them); the window only reads.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class UiEvent;

class BattleStatsWindow : public Screen2DHandler {
 public:
  static constexpr size_t kGroupASize = 6;
  static constexpr size_t kGroupBSize = 17;
  static constexpr size_t kGroupCSize = 13;
  static constexpr size_t kGroupDSize = 3;
  static constexpr size_t kStatCount = 39;
  // The model's key of each counter, first to thirty-ninth, and its caption.
  struct StatKey {
    std::string_view key;
    std::string_view caption;  // a key of the string table
  };
  static const std::array<StatKey, kStatCount> kStats;
  // Shown for an absent counter, and for a ratio over a counter of 0.
  static constexpr std::string_view kDefaultText = "-";
  static constexpr std::string_view kPercentSuffix = "%";
  static constexpr std::string_view kProgressSuffix = " cleared";

  static constexpr std::string_view kPrefabPath = "UI/Windows/BattleStats";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  void Show() override;
  // Every opening fills every label from the model.
  void Open(bool flag) override;
  // Closes quietly, without the closing animation.
  void OnClose(const UiEvent&);

  void FillStats();
  // The counter's stored text, or the default text.
  static std::string GetStatText(std::string_view key);
  // The counter as a number; 0 when absent.
  static int64_t GetStatNumber(std::string_view key);
  static void SetStatLabel(const engine::Ref<Label2D>& label, const std::string& text);
  // Of the counter n over d as the fixed format shows it, times 100 for a
  // percentage; the default text when either counter is absent, as an
  // absent plain counter shows it: a caption with nothing beside it reads
  // as a fault, "-" as "none counted".
  static std::string Ratio(std::string_view n, std::string_view d, bool percent);

  engine::Ref<Button2D> closeButton;
  std::array<engine::Ref<Label2D>, kGroupASize> statLabelsA;
  std::array<engine::Ref<Label2D>, kGroupBSize> statLabelsB;
  std::array<engine::Ref<Label2D>, kGroupCSize> statLabelsC;
  std::array<engine::Ref<Label2D>, kGroupDSize> statLabelsD;
  engine::Ref<Button2D> backButton;
};

}  // namespace game
