#pragma once
// One running timer of a building (a construction, upgrade, production or
// boost timer): the building's data id, its start in server Unix seconds
// and its duration. Immutable once made.

#include <cstdint>
#include <string>

namespace game {

class BuildingTimer {
 public:
  BuildingTimer(int32_t buildingId, int32_t startSeconds, int32_t durationSeconds)
      : buildingId(buildingId), startSeconds(startSeconds), durationSeconds(durationSeconds) {}

  int32_t GetBuildingId() const { return buildingId; }
  int32_t GetStart() const { return startSeconds; }
  int32_t GetDuration() const { return durationSeconds; }
  // Summed in 64 bits: a start near the top of int32 plus a duration must not wrap.
  int64_t GetEnd() const { return int64_t{startSeconds} + durationSeconds; }
  std::string ToText() const {
    return "timer building=" + std::to_string(buildingId) + " start=" + std::to_string(startSeconds) +
           " duration=" + std::to_string(durationSeconds) + " end=" + std::to_string(GetEnd());
  }

 private:
  int32_t buildingId;
  int32_t startSeconds;
  int32_t durationSeconds;
};

}  // namespace game
