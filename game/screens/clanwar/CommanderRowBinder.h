#pragma once
// One of the player's commanders in the reinforcement window's commander
// list, on a list cell's parts: its picture, name, badge and busy timer.

#include <cstddef>

#include "game/screens/clanwar/MatchFlowRowBinder.h"

namespace game {

class CommanderRowBinder : public MatchFlowRowBinder {
 public:
  static constexpr size_t kPicturePart = 0;
  static constexpr size_t kNamePart = 1;
  static constexpr size_t kTimerPart = 4;
  static constexpr size_t kTimerBarPart = 5;
  static constexpr size_t kBadgePart = 7;

  // Binds the parts only when the holder is a list cell with parts.
  void Bind(engine::Component* holder) override;
  void Fill(const RowEntry& entry) override;
  // The busy timer of the available commander at the entry's index.
  void RefreshTimer();
  void SetWaiting(bool waiting);

  engine::Ref<Label2D> badgeLabel;

 private:
  Element2D* PartAt(size_t index) const;
};

}  // namespace game
