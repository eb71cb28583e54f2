// The battle input reads what the deployment bar armed from DeployBarModel
// alone: these tests write the model and touch the map with no window made;
// a recorder takes the bar's steps.

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/battle/control/DeployTouchRig_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/presentation/GridOverlay.h"
#include "game/models/DeployBarLink.h"
#include "game/models/DeployBarModel.h"
#include "game/models/GameTime.h"
#include "game/models/SceneRefs.h"
#include "game/models/BaseGrid.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

// The bar's steps the input takes after a deployment, as text.
class RecordingBar final : public DeployBarLink {
 public:
  void SetTabsEnabled(bool, bool, bool) override {}
  void SetUnitCount(int32_t type, int32_t count) override {
    steps.push_back("count " + std::to_string(type) + " " + std::to_string(count));
  }
  void RefreshSquadRows() override { steps.push_back("squad rows"); }
  void ShowFirstTutorialHint() override { steps.push_back("first hint"); }
  void SetOptionalButtons(bool, bool, bool, bool) override { steps.push_back("optional buttons"); }
  void OnCommanderDeployed(int32_t, int32_t, bool) override {}
  void OnCommanderDied(int32_t) override {}
  void SelectCommanderByEntity(int32_t) override {}
  void EndSkillAim(int32_t) override {}
  void RefreshResourceBars() override {}

  bool open = true;
  std::vector<std::string> steps;

 protected:
  bool IsBarOpen() const override { return open; }
  bool IsBarMade() const override { return true; }
};

class BarDeployTest : public DeployTouchRig {
 protected:
  void SetUp() override {
    DeployTouchRig::SetUp();
    DeployBarModel::Instance().Reset();
    DeployBarLink::Register(&bar_);
    CentreView();
  }
  void TearDown() override {
    DeployBarLink::Leave(&bar_);
    DeployBarModel::Instance().Reset();
    DeployTouchRig::TearDown();
  }
  static DeployBarModel& model() { return DeployBarModel::Instance(); }

  RecordingBar bar_;
};

// A tap deploys the unit type the model holds armed, and only while the bar
// is open and deployment is not locked; the bar is told the row's new count.
TEST_F(BarDeployTest, WhatTheModelHoldsArmedDecidesWhatATapDeploys) {
  const struct {
    const char* name;
    bool armed;
    int32_t type;
    bool locked;
    bool open;
    bool deploys;
  } cases[] = {
      {"the armed unit type", true, kUnitType, false, true, true},
      {"a row chosen, then disarmed", false, kUnitType, false, true, false},
      {"armed with no type", true, 0, false, true, false},
      {"deployment locked by a skill aimed", true, kUnitType, true, true, false},
      {"the bar closed", true, kUnitType, false, false, false},
  };
  float z = 20.5f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model().Reset();
    model().unitDeployArmed = c.armed;
    model().armedUnitType = c.type;
    model().skillAiming = c.locked;
    bar_.open = c.open;
    bar_.steps.clear();
    const size_t before = Deploys().size();
    const int32_t left = UnitStatsModel::Instance().GetUnitCount(TroopTypeOf(kUnitType));

    Tap(ScreenOf(20.5f, z));
    z += 1.0f;
    const std::vector<CommandRecord> deploys = Deploys();
    ASSERT_EQ(deploys.size(), before + (c.deploys ? 1 : 0));
    if (!c.deploys) {
      EXPECT_TRUE(bar_.steps.empty());
      continue;
    }
    EXPECT_EQ(deploys.back()[3], kUnitType);
    EXPECT_EQ(bar_.steps, std::vector<std::string>{"count 5 " + std::to_string(left - 1)});
    EXPECT_TRUE(model().unitDeployArmed) << "a unit stays armed for the next tap";
  }
}

// With nothing to deploy, a drop point asked for or a chosen squad row takes
// the tap: a free cell places the drop point and the input clears what the
// model armed; a blocked cell keeps it. An armed unit goes before a squad
// row.
TEST_F(BarDeployTest, ADropPointTapClearsTheModelsArmingOnAFreeCellOnly) {
  BaseGrid::Instance().footprintCounts(30, 30) = 1;
  const struct {
    const char* name;
    bool dropMode, squadArmed, unitArmed;
    float x, z;
    bool dropModeAfter, squadArmedAfter;
    size_t deploys;
  } cases[] = {
      {"drop point, free cell", true, false, false, 20.5f, 20.5f, false, false, 0},
      {"drop point, blocked cell", true, false, false, 30.5f, 30.5f, true, false, 0},
      {"squad row, free cell", false, true, false, 20.5f, 22.5f, false, false, 0},
      {"squad row, blocked cell", false, true, false, 30.5f, 30.5f, false, true, 0},
      {"squad row under an armed unit", false, true, true, 20.5f, 24.5f, false, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model().Reset();
    model().dropPointMode = c.dropMode;
    model().squadDeployArmed = c.squadArmed;
    model().unitDeployArmed = c.unitArmed;
    model().armedUnitType = c.unitArmed ? kUnitType : 0;
    const size_t before = Deploys().size();

    Tap(ScreenOf(c.x, c.z));
    EXPECT_EQ(model().dropPointMode, c.dropModeAfter);
    EXPECT_EQ(model().squadDeployArmed, c.squadArmedAfter);
    EXPECT_EQ(Deploys().size(), before + c.deploys);
    PopupManager::Instance().CloseMessageBox();
    Rest();
  }
}

// A unit chosen under a second ago (the model's choice time): the touch that
// begins shows the grid of cells it may land on; a later touch does not, nor
// does one with no unit armed.
TEST_F(BarDeployTest, ATouchRightAfterTheModelsUnitChoiceShowsTheDeployGrid) {
  SceneRefs::gridOverlay = engine::GameObject::Create("Overlay")->AddComponent<GridOverlay>();
  GridOverlay* overlay = SceneRefs::gridOverlay.Get();
  const struct {
    bool armed;
    float secondsSinceChoice;
    bool shown;
  } cases[] = {{true, 0.5f, true}, {true, 1.5f, false}, {false, 0.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondsSinceChoice + (c.armed ? 0.0f : 10.0f));
    overlay->SetVisible(false);
    model().unitDeployArmed = c.armed;
    model().armedUnitType = kUnitType;
    model().selectTime = GameTime::Now() - c.secondsSinceChoice;
    Down(ScreenOf(40.5f, 40.5f));
    EXPECT_EQ(overlay->IsVisible(), c.shown);
    model().unitDeployArmed = false;  // the release deploys nothing
    Up();
  }
}

// The commander a touch deploys: the armed one while a slot is free under
// both the bar's three slots and the battle's limit (0 for none).
TEST(DeployBarModelTest, AnArmedCommanderWaitsForAFreeSlot) {
  constexpr int32_t kCommander = 9;
  const struct {
    bool armed;
    int32_t deployed, limit;
    int32_t expected;
  } cases[] = {
      {true, 0, 0, kCommander}, {true, 2, 0, kCommander}, {true, 3, 0, 0}, {true, 1, 2, kCommander},
      {true, 2, 2, 0},          {true, 2, 5, kCommander}, {false, 0, 0, 0},
  };
  DeployBarModel& model = DeployBarModel::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.armed << " " << c.deployed << "/" << c.limit);
    model.Reset();
    model.commanderDeployArmed = c.armed;
    model.pendingCommanderId = kCommander;
    model.deployedCommanderCount = c.deployed;
    model.commanderSlotLimit = c.limit;
    EXPECT_EQ(model.CanDeployCommander(), c.deployed < 3 && (c.limit <= 0 || c.deployed < c.limit));
    EXPECT_EQ(model.GetArmedCommanderId(), c.expected);
  }
  model.Reset();
}

}  // namespace
}  // namespace game
