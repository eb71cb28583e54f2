#pragma once
// The replay's control window. It shows the battle figures of a replay: the
// destruction percentage, the stars, the loot of each resource on offer and
// taken, and the share of the loot still left. The ability notices and the
// replay's end come with pending(ReplayControlWindow::ShowAbilityUsed).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ReplayControlWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kMaxPercent = 100;
  static constexpr int32_t kStarCount = 3;

  // Capped at kMaxPercent.
  void SetDestructionPercent(int32_t percent) { destructionPercent = percent < kMaxPercent ? percent : kMaxPercent; }
  // Star i is lit when i < count.
  void ShowStars(int32_t count);
  // Resource index 0 to 2; any other index is ignored.
  void SetLoot(int32_t index, int32_t available, int32_t taken);
  void SetLootFraction(float fraction) { lootFraction = fraction; }

  // A replay's display starts: its title text and the record's loot on
  // offer, nothing taken, no destruction and no star yet.
  void Begin(const std::array<int32_t, 3>& lootOnOffer);
  static constexpr int32_t kTitleText = 513;
  std::string title;

  // The end of the replay: reached (the replay stops at the end of its
  // stored frames), and shown.
  bool IsAtEnd() const { return atEnd; }
  void ShowEnd(bool show) { endShown = show; }
  bool atEnd = false;
  bool endShown = false;

  // The window registered and open; null otherwise.
  static ReplayControlWindow* GetOpen();
  static constexpr std::string_view kPrefabPath = "UI/Windows/ReplayControl";
  // A bare window: the replay's figures live in its fields.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  int32_t destructionPercent = 0;
  std::array<bool, kStarCount> starsLit{};
  std::array<int32_t, 3> lootAvailable{};
  std::array<int32_t, 3> lootTaken{};
  float lootFraction = 1.0f;
};

}  // namespace game
