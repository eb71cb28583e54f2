// The troop info window: the cost layouts, the bonus marks of the two
// pages, a bar without reference, the model preview's framing and its empty
// state, and where the two close actions lead.

#include "game/screens/training/TroopInfoWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/base/BaseViewFixture_test.h"

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/api/BaseLevelTables_test.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/InventoryCounts.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::BaseViewTest;
using testing::CellRow;

// A troop row: costs (r1, a1) and (r2, a2), primary stat, model prefab.
std::vector<std::string> TroopRowOf(int32_t id, int32_t r1, int32_t a1, int32_t r2, int32_t a2, int32_t primary,
                                    const char* prefab = "none") {
  // The array keeps the number texts in named storage, so the c_str() pointers handed to CellRow
  // stay valid until the function returns.
  const std::string s[] = {std::to_string(id), std::to_string(r1), std::to_string(a1), std::to_string(r2),
                           std::to_string(a2), std::to_string(primary)};
  // Columns 8 to 11 take the two cost pairs, 18 the primary stat and 5 the prefab name.
  // TroopRowOf(3, 2, 80, 3, 9, 10) thus writes 2, 80, 3 and 9 into columns 8 to 11 and 10 into
  // column 18. The other cells are the same for all troops, so tests that expect a time of 0.8 s
  // or a range of 4 rely on them.
  return CellRow(37, {{0, s[0].c_str()}, {5, prefab}, {7, "2"}, {8, s[1].c_str()}, {9, s[2].c_str()},
                      {10, s[3].c_str()}, {11, s[4].c_str()}, {14, "60"}, {18, s[5].c_str()}, {20, "4.5"},
                      {22, "4"}, {31, "0.5"}, {32, "0.3"}, {34, "-"}});
}

// Serves plain and parameterized tests alike: TEST_F cases leave the size_t parameter alone, while
// the close cases, run under the alias further down, use it as an index into kCloseCases.
// GetParam() is valid only inside those TEST_P runs.
class TroopInfoTest : public BaseViewTest, public ::testing::WithParamInterface<size_t> {
 protected:
  // The base fixture goes first. The old tables are dropped before the new rows are written, and
  // the bundle file exists before any test opens the window.
  void SetUp() override {
    BaseViewTest::SetUp();
    ResetTables();
    GameDataRegistry::DropLevelTables();
    // Each row covers one situation: 1 has a second cost of zero, 2 has a primary stat of 0 and no
    // model, 3 and 4 pair other resources, and 6 and 11 bring a model for the framing test.
    WriteTables({TablePacker::Pack("troops", {TroopRowOf(1, 1, 50, 2, 0, 10, "troop_model"),
                                              TroopRowOf(2, 1, 50, 2, 7, 0), TroopRowOf(3, 2, 80, 3, 9, 10),
                                              TroopRowOf(4, 1, 40, 3, 6, 10),
                                              TroopRowOf(6, 1, 40, 2, 0, 10, "troop_model"),
                                              TroopRowOf(11, 1, 40, 2, 0, 10, "troop_model")})});
    // The prefab carries what the preview test looks up afterwards: a BattleUnit on the root and
    // the effect child below it.
    engine::Prefabs::Register("prefabs/troop_model", [](engine::Transform* parent) {
      engine::GameObject* model = engine::GameObject::Create("TroopModel", parent);
      model->AddComponent<BattleUnit>();
      engine::GameObject::Create(BattleUnit::kEffectChild, model->transform());
      return model;
    });
    engine::AssetBundleWriter writer;
    // The first name has to equal the one in column 5 of the troop rows; the second has to equal
    // the path registered above.
    writer.AddPrefab("troop_model", "prefabs/troop_model");
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(
        ResourceNames::kBundleFileNames[static_cast<size_t>(PrefabSpawner::kEffectBundle)]);
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs without
    // its bundle.
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, writer.ToBytes()));
    TroopInfoWindow::RegisterWindow();
  }
  // Uses EXPECT because ASSERT cannot return from a function with a result. Callers therefore
  // check the pointer themselves before using it.
  TroopInfoWindow* OpenInfo() {
    auto* info = OpenWindow<TroopInfoWindow>();
    EXPECT_NE(info, nullptr);
    return info;
  }
  // Gives null both for an unset panel and for a name the panel lacks.
  static Element2D* Child(const engine::Ref<Element2D>& panel, std::string_view name) {
    return panel ? panel->GetChildComponent<Element2D>(name) : nullptr;
  }
  static std::string ChildText(Element2D* panel, std::string_view name) {
    auto* label = panel != nullptr ? panel->GetChildComponent<Label2D>(name) : nullptr;
    return label != nullptr ? label->GetText() : "<none>";
  }
  // The bar is looked up beside the value label, under the same parent. Null means the row has no
  // bar, which is a legitimate result that callers test for; row must be below info.rows.size().
  static ProgressBar2D* MainBar(const TroopInfoWindow& info, size_t row) {
    engine::Transform* parent = info.rows[row].value->transform()->parent();
    engine::Transform* bar = parent->Find(std::string(TroopInfoWindow::kMainBar));
    return bar != nullptr ? bar->GetComponent<ProgressBar2D>() : nullptr;
  }
};

TEST_F(TroopInfoTest, TheCostAreaFollowsTheTroopsTwoResourceTypes) {
  TroopInfoWindow* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  // Exactly one of the three panels is expected per troop. A second amount of 0 selects the single
  // cost panel even though the row names a second resource type, and only then does the marker
  // show.
  const struct {
    const char* name;
    int32_t type;
    bool one;
    bool two;
    bool cost23;
    bool marker;
  } cases[] = {
      {"resources 1 and 2, nothing of the second", 1, true, false, false, true},
      {"resources 1 and 2", 2, false, true, false, false},
      {"resources 2 and 3", 3, false, false, true, false},
      {"resources 1 and 3", 4, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    info->ShowTroop(c.type);
    // This panel is reached by name as a sibling of oneCostPanel.
    Element2D* cost23 = info->oneCostPanel->transform()->parent()->Find(std::string(TroopInfoWindow::kCost23Panel))
                            ->GetComponent<Element2D>();
    EXPECT_EQ(info->oneCostPanel->IsVisible(), c.one);
    EXPECT_EQ(info->twoCostPanel->IsVisible(), c.two);
    EXPECT_EQ(cost23->IsVisible(), c.cost23);
    EXPECT_EQ(info->singleCostMarker->IsVisible(), c.marker);
  }
  // Visibility alone would not show wrong amounts, so the texts are read too. The second label
  // reads "0" here although its panel is not the visible one.
  info->ShowTroop(1);
  EXPECT_EQ(ChildText(info->oneCostPanel.Get(), "Amount1"), "50");
  EXPECT_EQ(info->secondCostLabel->GetText(), "0");
  info->ShowTroop(3);
  Element2D* cost23 = info->oneCostPanel->transform()->parent()->Find(std::string(TroopInfoWindow::kCost23Panel))
                          ->GetComponent<Element2D>();
  EXPECT_EQ(ChildText(cost23, "Amount2"), "80");
  EXPECT_EQ(ChildText(cost23, "Amount3"), "9");
  // Resources 1 and 3 share the panel that resources 1 and 2 use; what differs is that the third
  // icon replaces the second.
  info->ShowTroop(4);
  EXPECT_EQ(ChildText(info->twoCostPanel.Get(), "Amount1"), "40");
  EXPECT_EQ(ChildText(info->twoCostPanel.Get(), "Amount3"), "6");
  EXPECT_FALSE(Child(info->twoCostPanel, "Icon2")->IsVisible());
  EXPECT_TRUE(Child(info->twoCostPanel, "Icon3")->IsVisible());
  // The shown marks are the resources' pictograms, each before its amount.
  for (const auto& [icon, amount, resource] : {std::tuple{"Icon1", "Amount1", Icon::Resource1},
                                               std::tuple{"Icon3", "Amount3", Icon::Resource3}}) {
    // Child returns the base type, while imageQuad belongs to Label2D, hence the cast and its
    // check.
    auto* mark = dynamic_cast<Label2D*>(Child(info->twoCostPanel, icon));
    ASSERT_NE(mark, nullptr) << icon;
    EXPECT_EQ(mark->imageQuad->GetComponent<engine::MeshRenderer>()->sharedMaterial(), IconSheet::Material(resource));
    const Element2D* label = Child(info->twoCostPanel, amount);
    // Positions are centres, so half a width gives an edge. A mark 20 wide centred at 0 ends at
    // 10, and a label 60 wide must then be centred at 40 or further right.
    EXPECT_GE(label->GetLocalPosition().x - label->size.x / 2, mark->GetLocalPosition().x + mark->size.x / 2) << amount;
  }
}

TEST_F(TroopInfoTest, OnlyTheCurrentLevelPageShowsTheBonusAndABarWithoutReferenceFillsNothing) {
  // The 25 under key 4 acts as a 25 percent raise: 10 becomes 12.5, and the label shows the
  // difference, +2.5.
  InventoryCounts::Instance().SetOwnTable({{4, 25}});
  TroopInfoWindow* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  info->ShowTroop(1);
  EXPECT_EQ(info->rows[0].value->GetText(), "10");
  EXPECT_TRUE(info->rows[0].bonus->IsVisible());
  EXPECT_EQ(info->rows[0].bonus->GetText(), "+2.5") << "12.5 against 10";
  EXPECT_EQ(ChildText(info->timePanel.Get(), std::string(TroopInfoWindow::kPanelValue)), "0.8 s")
      << "a time reads with its unit";
  // The inventory still holds the raise, so a hidden bonus here comes from the page being opened
  // for a fixed level.
  info->ShowTroopAtLevel(1, 3);
  EXPECT_FALSE(info->rows[0].bonus->IsVisible());
  EXPECT_EQ(info->pageLevel, 3);
  info->ShowTroop(2);
  ASSERT_NE(MainBar(*info, 0), nullptr);
  // Value and reference are both 0. The exact comparison also catches a division of 0 by 0,
  // because NaN equals nothing.
  EXPECT_EQ(MainBar(*info, 0)->value, 0.0f) << "a primary stat of 0 at level 12 too";
  InventoryCounts::Instance().SetOwnTable({});
  info->ShowTroop(1);
  EXPECT_FALSE(info->rows[0].bonus->IsVisible()) << "boosted equals base";
}

// A bar beside a stat reads the share the page gives it: a row whose stat
// gives none (the range, beside its rating on the scale of 5) shows no meter
// rather than an empty one.
TEST_F(TroopInfoTest, EveryStatBarBesideAValueShowsItsShare) {
  TroopInfoWindow* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  info->ShowTroop(1);
  EXPECT_EQ(info->rows[3].value->GetText(), "4");
  EXPECT_EQ(MainBar(*info, 3), nullptr);
  ASSERT_NE(MainBar(*info, 5), nullptr);
  // The range of 4 divided by 5 gives 0.8.
  EXPECT_FLOAT_EQ(MainBar(*info, 5)->value, 0.8f) << "the range on its scale of 5";
  for (size_t row = 0; row < info->rows.size(); ++row) {
    SCOPED_TRACE(row);
    const ProgressBar2D* bar = MainBar(*info, row);
    // Rows without a bar are skipped, and so are rows whose value is 0, since an empty bar is
    // right for them.
    if (bar == nullptr || info->rows[row].value->GetText() == "0") continue;
    EXPECT_GT(bar->value, 0.0f) << info->rows[row].value->GetText();
  }
}

TEST_F(TroopInfoTest, ThePreviewFramesEachTroopTypeAndStaysEmptyWithoutAModel) {
  TroopInfoWindow* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  const engine::Camera* camera = info->preview->previewCamera.Get();
  ASSERT_NE(camera, nullptr);
  // Type 1 comes last on purpose of the check: it follows the differing framing of 11, so values
  // left over from the previous troop would fail.
  const struct {
    int32_t type;
    float x;
    float y;
  } cases[] = {{6, 1.4f, 10.4f}, {11, 1.85f, 8.6f}, {1, 1.4f, 8.55f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    info->ShowTroop(c.type);
    // The model is fetched again after every ShowTroop, because the preview shows another troop by
    // then.
    engine::GameObject* model = info->preview->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<BattleUnit>()->spawnType, TroopTypeOf(c.type));
    EXPECT_FALSE(model->transform()->Find(BattleUnit::kEffectChild)->gameObject()->activeSelf());
    // Drawn by the preview camera and held still, off every battle layer.
    const auto* presenter = model->GetComponent<ModelPresenter>();
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->TurnSpeed, 0.0f);
    EXPECT_EQ(model->GetComponent<BattleUnit>()->movementLayer, 3);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, c.x);
    EXPECT_FLOAT_EQ(camera->transform()->localPosition().y, c.y);
  }
  // FramingOf is static and takes the type alone; SetUp writes no troop row for 17, yet its
  // framing can be asked for.
  EXPECT_EQ(TroopInfoWindow::FramingOf(11).size, 2.0f);
  EXPECT_EQ(TroopInfoWindow::FramingOf(11).turn, 330.0f);
  EXPECT_EQ(TroopInfoWindow::FramingOf(17).size, 1.5f);
  // Type 1's model was on show just before, so null also proves that the old model was taken away.
  info->ShowTroop(2);
  EXPECT_EQ(info->preview->GetModel(), nullptr) << "its prefab does not load";
}

// The state of the production window before the info window opens; None means it has not been
// created.
enum class Production { None, Suspended };
// Created means that the window exists but is not open, which differs from Suspended, a state it
// reaches only after having been open.
enum class Expect { Created, Suspended, Open };
struct CloseCase {
  const char* name;
  int button;  // 1..3
  bool hubOpen;
  Production production;
  Expect expect;
};
const CloseCase kCloseCases[] = {
    {"the first resumes it", 1, false, Production::Suspended, Expect::Open},
    {"the third resumes it", 3, false, Production::Suspended, Expect::Open},
    {"the first gives way to the battle hub", 1, true, Production::Suspended, Expect::Suspended},
    {"the second never resumes it", 2, false, Production::Suspended, Expect::Suspended},
    {"the second creates it unopened", 2, false, Production::None, Expect::Created},
};

// Each case on a session of its own, with none of the windows another made.
using TroopInfoCloseTest = TroopInfoTest;

// The production window is opened and suspended first, then the hub, and the info window comes
// last, so the click meets the finished starting state.
TEST_P(TroopInfoCloseTest, EachCloseButtonLeavesTheProductionWindowAsItsRuleSays) {
  const CloseCase& c = kCloseCases[GetParam()];
  SCOPED_TRACE(c.name);
  Register<UnitProductionWindow>(9301);
  Register<BattleHubWindow>(9302);
  if (c.production == Production::Suspended) {
    auto* production = OpenWindow<UnitProductionWindow>();
    ASSERT_NE(production, nullptr);
    production->Suspend();
  }
  if (c.hubOpen) {
    auto* hub = OpenWindow<BattleHubWindow>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->IsOpen());
  }
  TroopInfoWindow* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  info->ShowTroop(1);
  Button2D* buttons[] = {info->firstCloseButton.Get(), info->secondCloseButton.Get(), info->thirdCloseButton.Get()};
  // The table counts buttons from 1 and the array from 0.
  Button2D* button = buttons[c.button - 1];
  ASSERT_NE(button, nullptr);
  button->Raise(UiEventKind::Click);
  EXPECT_FALSE(info->IsOpen());
  // Looked up after the click, so in the case that starts without a production window it finds the
  // one the click made.
  auto* production = WindowManager::Instance().Get<UnitProductionWindow>();
  switch (c.expect) {
    case Expect::Created:
      ASSERT_NE(production, nullptr);
      EXPECT_FALSE(production->IsOpen());
      break;
    case Expect::Suspended:
      ASSERT_NE(production, nullptr);
      EXPECT_EQ(production->state(), Screen2DHandler::kSuspended);
      break;
    case Expect::Open:
      ASSERT_NE(production, nullptr);
      EXPECT_TRUE(production->IsOpen());
      break;
  }
}

// The end of the range is exclusive: five cases give the indices 0 to 4. A row added to
// kCloseCases is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Buttons, TroopInfoCloseTest, ::testing::Range(size_t{0}, std::size(kCloseCases)));

// Runs both closes in one session, unlike the table cases: the second close must leave the
// suspended window in a state from which the first can still resume it.
TEST_F(TroopInfoTest, TheFirstCloseResumesTheProductionWindowUnlessTheHubIsOpen) {
  Register<UnitProductionWindow>(9301);
  auto* production = OpenWindow<UnitProductionWindow>();
  ASSERT_NE(production, nullptr);
  production->Suspend();
  TroopInfoWindow* info = OpenInfo();
  ASSERT_NE(info, nullptr);
  info->ShowTroop(1);
  info->secondCloseButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(info->IsOpen());
  EXPECT_EQ(production->state(), Screen2DHandler::kSuspended) << "the second close resumes nothing";
  info = OpenInfo();
  info->ShowTroop(1);
  info->firstCloseButton->Raise(UiEventKind::Click);
  EXPECT_FALSE(info->IsOpen());
  EXPECT_TRUE(production->IsOpen());
}

}  // namespace
}  // namespace game
