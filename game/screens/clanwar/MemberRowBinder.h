#pragma once
// A participant row of the reinforcement window's member list: the
// participant's picture and name with the fill of its war base, units used
// of their maximum and commanders used of theirs.

#include <memory>
#include <string_view>

#include "game/screens/clanwar/MatchFlowRowBinder.h"

namespace game {

class ProgressBar2D;
struct ClanWarParticipant;

class MemberRowBinder : public MatchFlowRowBinder {
 public:
  static constexpr std::string_view kUnitsBarChild = "UnitsBar";
  static constexpr std::string_view kCommandersBarChild = "CommandersBar";
  static constexpr std::string_view kHiddenChildA = "Badge";
  static constexpr std::string_view kHiddenChildB = "Mark";

  void Bind(engine::Component* holder) override;
  void FillParticipant(std::shared_ptr<ClanWarParticipant> participant);
  const std::shared_ptr<ClanWarParticipant>& GetParticipant() const { return participant; }

  engine::Ref<ProgressBar2D> unitsBar;
  engine::Ref<ProgressBar2D> commandersBar;
  std::shared_ptr<ClanWarParticipant> participant;
};

}  // namespace game
