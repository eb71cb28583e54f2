// The end of a guided building focus: the building is selected when the
// tutorial's current action is a selecting one and the step row names that
// building or lets another be chosen.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/ClientSession.h"
#include "game/data/TablePacker.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/TutorialRowsFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/scene/GuidedSequencePlayer.h"

namespace game {
namespace {

constexpr int32_t kStep = 1;
constexpr int32_t kFirstAction = 10;
constexpr int32_t kSelectingAction = 11;
constexpr int32_t kFocusedType = 2;

// An action row of the step: its kind, the action and the one after it.
std::vector<std::string> ActionRow(int32_t kind, int32_t action, int32_t next) {
  return testing::TutorialActionCells(kStep, action, kind, next);
}

// The step's row: the building type it names and its flag column.
std::vector<std::string> StepRow(int32_t buildingType, bool anyBuilding) {
  return {std::to_string(kStep), "-", "0", std::to_string(buildingType), "-", anyBuilding ? "1" : "0",
          "0",                   "0", "0"};
}

class GuidedSelectionTest : public testing::BaseViewTest, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    BaseViewTest::SetUp();
    selection_ = SceneRefs::sceneController->gameObject()->AddComponent<MapSelectionController>();
    SceneRefs::selection = selection_;
  }
  void TearDown() override {
    BaseView::Instance().DestroyAll();
    ClientSession::Restart();
    BaseViewTest::TearDown();
  }
  static TutorialManager& tutorial() { return TutorialManager::Instance(); }
  // Frames until the tutorial waits for the player on the action.
  void WaitOn(int32_t action) {
    for (int i = 0; i < 40 && !(tutorial().GetActionPhase() == 4 && tutorial().GetExpectedCode() == action); ++i) {
      Advance(0.05f);
    }
    ASSERT_EQ(tutorial().GetExpectedCode(), action);
    ASSERT_EQ(tutorial().GetActionPhase(), 4);
  }
  // Plays one sequence of a focus on the type to its end.
  void PlayFocus() {
    auto* player = engine::GameObject::Create("Overlay")->AddComponent<GuidedSequencePlayer>();
    GuidedSequence sequence;
    GuidedStep focus(static_cast<int32_t>(GuidedStepKind::FocusBuilding));
    focus.data.buildingType = kFocusedType;
    sequence.steps = {focus};
    sequence.startDelay = 0.0f;
    sequence.endDelay = 0.0f;
    player->sequences = {sequence};
    player->Play();
    for (int i = 0; i < 40 && !player->IsFinished(); ++i) Advance(0.05f);
    ASSERT_TRUE(player->IsFinished());
  }

  MapSelectionController* selection_ = nullptr;
};

struct GuidedSelectionFocusCase {
  const char* name;
  int32_t stepBuildingType;
  bool anyBuilding;
  int32_t action;  // the current action when the focus ends
  bool selected;
};
const GuidedSelectionFocusCase kGuidedSelectionFocusCases[] = {
    {"the step's own building", kFocusedType, false, kSelectingAction, true},
    {"another building without the flag", 3, false, kSelectingAction, false},
    {"another building with the flag", 3, true, kSelectingAction, true},
    {"an action that selects nothing", kFocusedType, false, kFirstAction, false},
};

using GuidedSelectionFocusTest = GuidedSelectionTest;

TEST_P(GuidedSelectionFocusTest, AFocusEndsBySelectingTheBuildingOnlyWhenTheTutorialsRowsAllowIt) {
  const GuidedSelectionFocusCase& c = kGuidedSelectionFocusCases[GetParam()];
  SCOPED_TRACE(c.name);
  BaseView::Instance().DestroyAll();
  ResetTables();
  // The step waits for the player (kind 2, on its first row); its second
  // action is the selecting one.
  WriteTables({TablePacker::Pack("tutorial_actions", {ActionRow(2, kFirstAction, kSelectingAction),
                                                      ActionRow(1, kSelectingAction, 0)}),
               TablePacker::Pack("tutorial_steps", {StepRow(c.stepBuildingType, c.anyBuilding)})});
  tutorial().LoadActions();
  Building* building = Make(5, kFocusedType, 1);
  ASSERT_NE(building, nullptr);
  selection_->Select(nullptr);
  tutorial().Start(0);
  WaitOn(kFirstAction);
  ASSERT_NE(tutorial().GetCurrentStepRow(), nullptr);
  if (c.action == kSelectingAction) {
    tutorial().ReportAction(kFirstAction);
    WaitOn(kSelectingAction);
  }
  PlayFocus();
  EXPECT_EQ(selection_->GetSelected(), c.selected ? building->gameObject() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuidedSelectionFocusTest, ::testing::Range(size_t{0}, std::size(kGuidedSelectionFocusCases)));

}  // namespace
}  // namespace game
