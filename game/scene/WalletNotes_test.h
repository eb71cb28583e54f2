#pragma once
// Test support: records every wallet notification while it lives.

#include <cstdint>
#include <vector>

#include "game/scene/MainSceneController.h"

namespace game::testing {

class WalletNotes {
 public:
  WalletNotes()
      : handle_(MainSceneController::AddWalletListener([this](const WalletAmounts& a) { seen.push_back(a); })) {}
  ~WalletNotes() { MainSceneController::RemoveWalletListener(handle_); }
  WalletNotes(const WalletNotes&) = delete;
  WalletNotes& operator=(const WalletNotes&) = delete;

  // The amounts each notification carried, in order.
  std::vector<WalletAmounts> seen;

 private:
  int64_t handle_;
};

}  // namespace game::testing
