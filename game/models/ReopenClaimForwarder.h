#pragma once
// A static way into the reward scene for code that holds no reference to it:
// reopens the claim on the live reward scene controller, nothing when none
// is loaded.

namespace game {

class ReopenClaimForwarder {
 public:
  static void Reopen();
};

}  // namespace game
