#pragma once
// A fresh runtime per test with an empty tween registry, the random
// service switched on and a fixed frame of 0.1 s.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/media/Gizmos.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/core/RandomService.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"
#include "testing/MathExpect.h"
#include "testing/RuntimeFixture.h"

namespace game {

// Records the messages a tween sends to its object.
class MessageLog : public engine::MonoBehaviour {
 public:
  struct Entry {
    std::string name;
    std::any arg;
  };
  std::vector<Entry> entries;
  void Listen(const std::string& name) {
    RegisterMessage(name, [this, name](const engine::MessageArg& arg) { entries.push_back({name, arg}); });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : entries) n += e.name == name ? 1 : 0;
    return n;
  }
};

class TweenTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    engine::RuntimeTest::SetUp();
    ClientSession::Restart();
    RandomService::Instance().SetEnabled(true);
  }
  void TearDown() override {
    engine::RuntimeTest::TearDown();
    ClientSession::Restart();
    RandomService::Instance().SetEnabled(true);
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
  }
  static constexpr float kFrame = 0.1f;
  void Frame(int n = 1) { Steps(n, kFrame); }
  engine::GameObject* Object(const char* name = "tweened") { return engine::GameObject::Create(name); }
};

}  // namespace game
