// The open layout editor puts its mode's environment preset on the scene
// when the slot counters arrive (the call's part: TimedCallTest).

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/EnvironmentPreset.h"
#include "game/models/SceneRefs.h"
#include "game/models/SlotEntryModel.h"
#include "game/screens/TimedCallScreensFixture_test.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"

namespace game {
namespace {

using BaseLayoutWindowSlotPresetsTest = TimedCallScreensTest;

// Runs one open layout window through both of its modes and checks which preset lands on the
// scene. A single scripted reply carries "2" for preset_a and "3" for preset_b, so mode 1 must end
// on preset 2 and mode 2 on preset 3. The window stays open between the passes, so the second also
// proves that a preset already applied is replaced.
TEST_F(BaseLayoutWindowSlotPresetsTest, TheSlotPresetsGoOntoTheSceneByTheOpenLayoutWindowsMode) {
  for (const char* name : {"dawn", "dusk", "night"}) {
    engine::Prefabs::Register(std::string(EnvironmentPreset::kPrefabFolder) + name,
                              [](engine::Transform* parent) { return engine::GameObject::Create("env", parent); });
  }
  EnvironmentPreset* environment = engine::GameObject::Create("scene")->AddComponent<EnvironmentPreset>();
  environment->prefabNames = {"dawn", "dusk", "night"};
  SceneRefs::environment = environment;
  Reply(360003, R"({"preset_a":"2","preset_b":"3"})");
  AddBareWindow<BaseLayoutWindow>(985, "Test/Layout");
  BaseLayoutWindow* layout = Opened<BaseLayoutWindow>();
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    layout->editContext = static_cast<LayoutPage>(mode);
    ServerApi::RequestSlotCounters();
    Exchange();
    EXPECT_EQ(environment->GetCurrentPreset(), mode == 1 ? 2 : 3);
  }
  // The model is a singleton, so counters left in it would reach whichever test runs next.
  SlotEntryModel::Instance().Reset();
}

}  // namespace
}  // namespace game
