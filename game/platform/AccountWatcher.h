#pragma once
// The scene component that drives the account session every frame and
// notices when the device's platform account changes while the game runs
// (another player signed in on the device), then starts the account check. One instance (Instance), kept across
// scene loads.

#include <functional>
#include <string>
#include <string_view>

#include "game/core/SingletonBehaviour.h"

namespace game {

class AccountWatcher : public SingletonBehaviour<AccountWatcher> {
 public:
  // The stored id before any check: no platform id equals it, so the first
  // check after a reset sees the signed-in platform user as a change.
  static constexpr std::string_view kInitialStoredId = "<none>";
  static constexpr float kCheckSpacingSeconds = 4.0f;
  // The catalogue window; while it is open no check runs.
  static constexpr std::string_view kHubScreenKey = "game::HubScreen";

  void Awake() override;
  // Every frame: the change check, then the account session's step, then
  // one step of the account check a change started.
  void Update() override;

  void ResetStoredId() { storedPlatformId_ = std::string(kInitialStoredId); }
  // At most one check per 4 s of real time unless forced. A platform user
  // other than the stored one, with a game user signed in, starts the
  // account sequence (with onDone) and becomes the stored one.
  void CheckAccountChange(bool force, std::function<void()> onDone);

  const std::string& storedPlatformId() const { return storedPlatformId_; }

 private:
  float lastCheckTime_ = 0.0f;
  std::string storedPlatformId_{kInitialStoredId};
};

}  // namespace game
