#pragma once
// Test support only: the kit's fixture with an interface root that the
// window manager builds windows under, the fixture font, the client's popup
// prefabs, the scene's sound player and frame guard, and a string table
// holding the given texts by id and by key. Tap touches a point given from the
// screen's middle.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "game/base/SoundPlayer.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/StringTableFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/SharedPopups.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game::testing {

class WindowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ClientSession::Restart();
    InstallFixtureFont();
    WriteTexts({});
    VeskerUI* root = MakeRoot();
    WindowManager::Instance().SetRoot(root->transform());
    SharedPopups::RegisterPrefabs();
    engine::GameObject* scene = engine::GameObject::Create("scene");
    SceneRefs::soundPlayer = scene->AddComponent<SoundPlayer>();
    SceneRefs::frameGuard = scene->AddComponent<FrameGuard>();
  }
  void TearDown() override {
    ClientSession::Restart();
    KitTest::TearDown();
  }

  // Ids beyond the given ones read empty; the keyed texts follow them.
  void WriteTexts(const std::map<int32_t, std::string>& byId,
                  const std::map<std::string, std::string>& byKey = {}) {
    const size_t count = byId.empty() ? 1 : static_cast<size_t>(byId.rbegin()->first) + 1;
    std::vector<std::string> keys(count);
    std::vector<std::string> texts(count);
    for (const auto& [id, text] : byId) texts[static_cast<size_t>(id)] = text;
    for (const auto& [key, text] : byKey) {
      keys.push_back(key);
      texts.push_back(text);
    }
    WriteResource("Texts/lang_keys.bytes", EncodeStringTable(keys));
    WriteResource("Texts/lang_en.bytes", EncodeStringTable(texts));
    // Loaded content is cached: the texts written here replace it.
    engine::Resources::UnloadUnusedAssets();
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SwitchLanguage(0);
  }

  template <class W>
  static W* OpenWindow() {
    W* window = WindowManager::Instance().GetOrCreate<W>();
    if (window != nullptr) window->Open();
    return window;
  }

  void Tap(float x, float y) {
    Begin(x + 480.0f, y + 320.0f);
    End();
    Step();
  }
};

}  // namespace game::testing
