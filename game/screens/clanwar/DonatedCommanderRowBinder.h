#pragma once
// The commander donated to the viewed war base, in the reinforcement
// window's single commander row, with its remove button in own mode.

#include <string_view>

#include "game/screens/clanwar/MatchFlowRowBinder.h"

namespace game {

class DonatedCommanderRowBinder : public MatchFlowRowBinder {
 public:
  static constexpr std::string_view kLevelPrefix = "Lv.";
  static constexpr std::string_view kHiddenChild = "Mark";

  void Bind(engine::Component* holder) override;
  void Fill(const RowEntry& entry) override;
  void SetRemoveVisible(bool visible);
};

}  // namespace game
