#pragma once
// Test support only: the clan war screens against the fake game server,
// with a string table whose every text shows its id ("t4540"), the data
// tables a test writes read afresh, and the kit's click.

#include <cstdint>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/models/ClanWarState.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/ui/kit/InteractiveElement2D.h"

namespace game::testing {

inline std::string T(int32_t id) { return "t" + std::to_string(id); }
inline JsonData Json(const std::string& text) { return JsonCodec::Deserialize(text); }

class ClanWarScreenTest : public ApiTest {
 protected:
  // The texts up to `count`, those listed carrying a placeholder after the id.
  void LoadIdTexts(size_t count, const std::vector<int32_t>& withValue = {}) {
    std::vector<std::string> texts(count);
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = T(static_cast<int32_t>(i));
    for (int32_t id : withValue) texts[static_cast<size_t>(id)] += " {0}";
    ASSERT_TRUE(LoadTextsForTesting(texts));
  }
  void TearDown() override {
    ClanWarState::Instance().Reset();
    ApiTest::TearDown();
  }
  // The kit's click: a touch that begins and ends on the element.
  static void Tap(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  template <class E>
  static void Tap(const engine::Ref<E>& element) {
    Tap(element.Get());
  }
};

}  // namespace game::testing
