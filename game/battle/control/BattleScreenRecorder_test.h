/*
 * Replaces the two static steps of BattleScreenLink for its own lifetime, so code that asks the
 * link for the battle screen gets this object instead. Its overrides append text to `calls` in the
 * order they run, and a test reads that list whole or through Of. A test steers the answers by
 * setting `made` and `leaveShown` directly.
 */
#pragma once
// Test support only: a recorder that answers for the battle screen behind its
// door (BattleScreenLink), held while `made`; each call is kept as its name
// and values ("ShowBaseHealth 25"). The steps found are given back at the end.

#include <cstdint>
#include <string>
#include <vector>

#include "game/models/BattleScreenLink.h"

namespace game::testing {

class BattleScreenRecorder : public BattleScreenLink {
 public:
  BattleScreenRecorder() {
    current_ = this;
    // With `made` false the link answers null, as if no battle screen existed, and the recorder
    // stays installed.
    BattleScreenLink::madeStep = []() -> BattleScreenLink* { return current_ != nullptr && current_->made ? current_ : nullptr; };
    BattleScreenLink::openStep = [](int32_t destructionPercent) {
      if (current_ == nullptr) return;
      // Opening also makes the screen, so a test that starts with `made` false sees it available
      // from here on.
      current_->made = current_->open = true;
      current_->calls.push_back("Open " + std::to_string(destructionPercent));
    };
  }
  ~BattleScreenRecorder() {
    BattleScreenLink::madeStep = givenMade_;
    BattleScreenLink::openStep = givenOpen_;
    current_ = nullptr;
  }
  // A copy's destructor would put the old steps back and clear current_ while the first recorder
  // is still in use.
  BattleScreenRecorder(const BattleScreenRecorder&) = delete;
  BattleScreenRecorder& operator=(const BattleScreenRecorder&) = delete;

  void Close() override {
    // `made` stays true, so a closed screen can still be reached through madeStep.
    open = false;
    calls.emplace_back("Close");
  }
  void ShowBattleStart() override { calls.emplace_back("ShowBattleStart"); }
  void ShowVictory() override { calls.emplace_back("ShowVictory"); }
  void ShowDefeat() override { calls.emplace_back("ShowDefeat"); }
  void ShowBaseHealth(int32_t destructionPercent) override {
    calls.push_back("ShowBaseHealth " + std::to_string(destructionPercent));
  }
  bool IsLeaveShown() const override { return leaveShown; }
  void RefreshResourceBar() override { calls.emplace_back("RefreshResourceBar"); }
  void ShowBattleControls() override { calls.emplace_back("ShowBattleControls"); }
  void RefreshPoints() override { calls.emplace_back("RefreshPoints"); }
  void PlayPointsGainEffect() override { calls.emplace_back("PlayPointsGainEffect"); }
  void EndAbilityTargeting(int32_t abilityType, bool cancelOnly) override {
    calls.push_back("EndAbilityTargeting " + std::to_string(abilityType) + (cancelOnly ? " cancel" : ""));
  }
  // std::to_string prints a float with six decimals, so a speed of 2 is kept as "SetGameSpeed
  // 2.000000".
  void SetGameSpeed(float speed) override { calls.push_back("SetGameSpeed " + std::to_string(speed)); }
  void EnterPickMode() override { calls.emplace_back("EnterPickMode"); }
  void ShowWaveCountdown(float seconds) override { calls.push_back("ShowWaveCountdown " + std::to_string(seconds)); }

  // The calls whose text starts with `name`.
  std::vector<std::string> Of(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
      // A prefix match: "ShowBattle" finds both ShowBattleStart and ShowBattleControls.
      if (call.compare(0, name.size(), name) == 0) out.push_back(call);
    }
    return out;
  }

  bool made = true;
  bool open = false;
  bool leaveShown = false;
  std::vector<std::string> calls;

 private:
  // The step lambdas capture nothing and find the recorder through this pointer.
  static inline BattleScreenRecorder* current_ = nullptr;
  // Member initializers run before the constructor's body, so these two hold the steps from before
  // it replaced them.
  MadeStep givenMade_ = BattleScreenLink::madeStep;
  OpenStep givenOpen_ = BattleScreenLink::openStep;
};

}  // namespace game::testing
