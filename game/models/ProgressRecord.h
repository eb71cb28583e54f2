#pragma once
// One commander of the player's roster: its id and its state. So far what
// the roster calls of the server API read and write.

#include <cstdint>

namespace game {

class ProgressRecord {
 public:
  static constexpr int32_t kStateLocked = 0;
  static constexpr int32_t kStateAvailable = 1;
  static constexpr int32_t kStateBusy = 2;

  ProgressRecord() = default;
  explicit ProgressRecord(int32_t commanderId) : commanderId_(commanderId) {}

  int32_t GetCommanderId() const { return commanderId_; }
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }

 private:
  int32_t commanderId_ = 0;
  int32_t state_ = kStateLocked;
};

}  // namespace game
