#pragma once
// The platform account check: when the platform player signed in on the
// device changes, two steps run one after the other. The link step links a
// free platform player to this game account (state 4 of the account
// session's machine); the conflict step tells the player when the platform
// player is bound to another game account (or this account to another
// platform player) and offers to switch this device to the other account,
// which restarts the game at the boot scene.
//
// AccountCheckSequence holds the running sequence; the account watcher
// starts it and steps it once per frame after the session's own step.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "game/core/SequenceStep.h"
#include "game/core/StepSequence.h"

namespace game {

class MessageBoxPopup;

class AccountCheckSequence {
 public:
  using Completion = std::function<void(const std::string& result)>;

  // A new sequence of a link step and a conflict step, started at once; a
  // sequence still running is dropped.
  static void Start(Completion onComplete);
  static void Update();
  // Calls the completion callback, when one is set.
  static void Complete(const std::string& result);
  static StepSequence* Current();

  static void ResetToStart();
};

class PlatformLinkStep : public SequenceStep {
 public:
  void Begin() override;
  int32_t Poll() override;
  void End() override {}
  void OnLinkDone(const std::string& result);

  // The pause after the first refused link (at least the batch interval),
  // doubled after each further one up to the last.
  static constexpr double kFirstRetrySeconds = 0.5;
  static constexpr double kMaxRetrySeconds = 240.0;

  int32_t status = 0;
  bool needsLink = false;
  bool started = false;
  // Seconds of the last pause (0 before a refusal) and the real time since
  // start-up before which the link is not begun again.
  double retryDelay = 0.0;
  double retryAt = 0.0;

  ~PlatformLinkStep() override { *self_ = nullptr; }

 private:
  // The link's callback may come after a new check dropped this step.
  std::shared_ptr<PlatformLinkStep*> self_ = std::make_shared<PlatformLinkStep*>(this);
};

class AccountConflictStep : public SequenceStep {
 public:
  static constexpr int32_t kBoundElsewhereTextId = 1725;
  static constexpr int32_t kConfirmSwitchTextId = 1726;
  static constexpr int32_t kLinkedElsewhereTextId = 1727;

  // A lazily made instance; the sequence makes its own.
  static AccountConflictStep& Instance();

  void Begin() override;
  int32_t Poll() override;
  void End() override {}

  void ShowConflict(int32_t conflictStatus);
  void ConfirmSwitch();
  void SwitchAccount();
  void KeepAccount();
  void OnSwitchDone(const std::string& result);

  // The message popup this step shows at the moment (empty when none).
  static engine::Ref<MessageBoxPopup>& HeldPopup();

  int32_t status = 0;
  bool shown = false;
  bool lookupSent = false;

  ~AccountConflictStep() override { *self_ = nullptr; }

 private:
  // Popup actions and the switch's callback may come after the step is
  // gone: they reach it only while it lives.
  std::shared_ptr<AccountConflictStep*> self_ = std::make_shared<AccountConflictStep*>(this);
};

}  // namespace game
