#pragma once
// Test support only: a fresh runtime with an empty engine keychain, for the
// tests of what keeps an identity in it.

#include <gtest/gtest.h>

#include "engine/platform/Keychain.h"
#include "testing/RuntimeFixture.h"

namespace game {

class KeychainTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Keychain::ResetForTesting();
  }
  void TearDown() override {
    engine::Keychain::ResetForTesting();
    RuntimeTest::TearDown();
  }
};

}  // namespace game
