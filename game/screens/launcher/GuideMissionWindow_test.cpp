// The guide window, opened by the tutorial's dialog service and driven by
// the kit's click: the reward amounts a step shows, what a claim adds to the
// wallet, and the guide link's request and address.
#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "game/core/BuildConfig.h"
#include "game/core/ServerConfig.h"
#include "game/data/TablePacker.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialDialogService.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/TutorialRowsFixture_test.h"
#include "game/net/ProtocolKeys.h"
#include "game/models/PlayerData.h"
#include "game/screens/launcher/GuideMissionWindow.h"
#include "game/ui/kit/Button2D.h"

namespace game {
namespace {

constexpr int32_t kLinkStep = 3000;
constexpr int32_t kClaimStep = 2400;

// A step's only action, with its reward kind (the row's marker) and the step after it.
std::vector<std::string> RewardAction(int32_t step, int32_t rewardKind, int32_t next) {
  std::vector<std::string> row = testing::TutorialActionCells(step, step * 10, 1, 0);
  row[2] = std::to_string(next);
  row[17] = std::to_string(rewardKind);
  return row;
}

class GuideMissionTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    WriteDataTables({
        TablePacker::Pack("tutorial_actions", {RewardAction(kLinkStep, 2, 3001), RewardAction(kClaimStep, 3, 0)}),
        TablePacker::Pack("tutorial_rewards", {{"3001", "10", "20", "30"},
                                               {"3002", "1", "2", "3"},
                                               {"2400", "100", "200", "7"}}),
    });
    TutorialManager::Instance().LoadActions();
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    PlayerData::SetCapacity3(100000);
    GuideMissionWindow::RegisterWindow();
  }
  // The tables a test wrote go with the session's restart.
  void TearDown() override {
    ServerConfig::SetGuideLinkUrl("");
    ApiTest::TearDown();
  }
  // The tutorial at the step shows the named dialog.
  static GuideMissionWindow* ShowAt(int32_t step, const char* dialog) {
    TutorialManager::Instance().SetStep(step);
    TutorialDialogService::Instance().ShowDialog(dialog, false, nullptr, TutorialDialogService::kNoSound);
    return WindowManager::Instance().Get<GuideMissionWindow>();
  }
  static void Tap(const engine::Ref<Button2D>& button) {
    ASSERT_TRUE(button);
    button->OnTouchBegan(0.0f, 0.0f);
    button->OnTouchEnded(0.0f, 0.0f);
  }
  static std::vector<std::string> Amounts(const GuideMissionWindow& window) {
    std::vector<std::string> shown;
    for (const auto& label : window.amountLabels) shown.push_back(label ? label->GetText() : "-");
    return shown;
  }
};

TEST_F(GuideMissionTest, StepThreeThousandShowsTheRewardOfStep3002NotOfTheStepAfterIt) {
  GuideMissionWindow* window = ShowAt(kLinkStep, "guide_reward");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(Amounts(*window), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(GuideMissionTest, AClaimAddsResourcesOneAndTwoOnlyAndMarksTheStep) {
  SetWallet(1000, 2000, 3000, 50);
  GuideMissionWindow* window = ShowAt(kClaimStep, "guide_reward");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Amounts(*window), (std::vector<std::string>{"100", "200", "7"}));
  Tap(window->claimButton);
  // The premium is the server's to grant.
  EXPECT_EQ(Wallet(), (WalletAmounts{1100, 2200, 3000, 50}));
  EXPECT_EQ(TutorialManager::Instance().missionStep, kClaimStep);
  EXPECT_NE(std::find(Sounds().begin(), Sounds().end(), 91), Sounds().end());
}

struct LinkCase {
  const char* url;
  bool opened;
};

// Each address on a session of its own: no address an earlier one opened
// is counted.
class GuideMissionLinkTest : public GuideMissionTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(GuideMissionLinkTest, TheLinkSendsItsRequestWhateverTheAddressAndOpensOnlyAWebAddress) {
  const LinkCase c = GetParam();
  ServerConfig::SetGuideLinkUrl(c.url);
  net().Clear();
  GuideMissionWindow* window = ShowAt(kLinkStep, "guide_link");
  ASSERT_NE(window, nullptr);
  Tap(window->actionButtons[0]);
  const auto& queued = net().commands();
  EXPECT_EQ(std::count_if(queued.begin(), queued.end(), [](const auto& r) { return r->command == 130009; }), 1)
      << c.url;
  EXPECT_EQ(engine::Application::OpenedUrls().size(), c.opened ? 1u : 0u) << c.url;
}

INSTANTIATE_TEST_SUITE_P(Addresses, GuideMissionLinkTest,
                         ::testing::Values(LinkCase{"", false}, LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"https://guide.example/a", true}));

TEST_F(GuideMissionTest, TheLinkGrantSetsTheWalletFromItsFourTexts) {
  SetWallet(1, 1, 1, 1);
  JsonObject wallet;
  wallet.insert_or_assign(std::string(ProtocolKeys::kWallet1), JsonData(std::string("5")));
  wallet.insert_or_assign(std::string(ProtocolKeys::kWallet2), JsonData(std::string("6")));
  wallet.insert_or_assign(std::string(ProtocolKeys::kWallet3), JsonData(std::string("7")));
  wallet.insert_or_assign(std::string(ProtocolKeys::kPremium), JsonData(std::string("8")));
  ScriptReply(130009, JsonData(std::move(wallet)));
  GuideMissionWindow* window = ShowAt(kLinkStep, "guide_link");
  ASSERT_NE(window, nullptr);
  Tap(window->actionButtons[0]);
  Exchange();
  EXPECT_EQ(Wallet(), (WalletAmounts{5, 6, 7, 8}));
}

TEST_F(GuideMissionTest, ADialogTextThatNamesNoDialogShowsOnThePlainDialog) {
  GuideMissionWindow* window = ShowAt(kLinkStep, "Your first battle begins");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->overlay);
  EXPECT_EQ(window->overlay->name(), GuideMissionWindow::kPlainDialog);
  EXPECT_NE(WindowManager::Instance().DumpOpenWindows().find("Your first battle begins"), std::string::npos);
}

// The battle flow's hint dialog closes with the dialog's tap only under one
// of its two build switches (77 is on as shipped); with both off the flow
// keeps its mark.
struct HintCase {
  int switchOn;
  bool closes;
};

// Each switch on a session of its own, with the build switches and the
// flow at their start.
class GuideMissionHintTest : public GuideMissionTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(GuideMissionHintTest, ATapClosesTheFlowsHintDialogOnlyUnderItsBuildSwitches) {
  const HintCase c = GetParam();
  BuildConfig::switches[77] = false;
  BuildConfig::switches[79] = false;
  if (c.switchOn >= 0) BuildConfig::switches[static_cast<size_t>(c.switchOn)] = true;
  GameFlowController::Instance().SkillReportFlagsForTesting().tutorialDialogShown = true;
  TutorialDialogService::Instance().ShowDialog("Tap to begin", true, nullptr, TutorialDialogService::kNoSound);
  GuideMissionWindow* window = WindowManager::Instance().Get<GuideMissionWindow>();
  ASSERT_NE(window, nullptr);
  Tap(window->tapElement);
  EXPECT_EQ(GameFlowController::Instance().GetSkillReportFlags().tutorialDialogShown, !c.closes) << c.switchOn;
  EXPECT_EQ(TutorialDialogService::Instance().IsShowing(), !c.closes) << c.switchOn;
  EXPECT_EQ(window->IsOpen(), !c.closes) << c.switchOn;
  TutorialDialogService::Instance().Hide();
}

INSTANTIATE_TEST_SUITE_P(Switches, GuideMissionHintTest,
                         ::testing::Values(HintCase{-1, false}, HintCase{77, true}, HintCase{79, true}));

}  // namespace
}  // namespace game
