#pragma once
// Test support only: a fresh runtime with an empty engine keychain, for the
// tests of what keeps an identity in it.

#include <gtest/gtest.h>

#include "engine/platform/Keychain.h"
#include "testing/RuntimeFixture.h"

namespace game {

// The runtime fixture empties the keychain around each test.
using KeychainTest = engine::RuntimeTest;

}  // namespace game
