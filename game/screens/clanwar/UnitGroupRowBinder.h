#pragma once
// Half a cell of the reinforcement window's unit group list: a unit type at
// one level and how many of it the war base holds, with its remove button
// in own mode.

#include <string_view>

#include "game/screens/clanwar/MatchFlowRowBinder.h"

namespace game {

class UnitGroupRowBinder : public MatchFlowRowBinder {
 public:
  static constexpr std::string_view kCountChild = "Count";
  static constexpr std::string_view kRemoveFrameChild = "RemoveFrame";

  void Bind(engine::Component* holder) override;
  void Fill(const RowEntry& entry) override;
  // The remove button together with its frame.
  void SetRemoveVisible(bool visible);

  engine::Ref<Element2D> removeCompanion;
};

}  // namespace game
