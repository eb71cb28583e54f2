// Courier visits on a small base: the start-up of a visit, the drop of the
// courier on buildings with its outcomes and rewards, the wait after it, the
// drag kept on the map; the aircraft's flight in, parking and flight out;
// the hangar's status ticks and markers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/HangarBuilding.h"
#include "game/base/presentation/CourierAircraft.h"
#include "game/base/presentation/CourierModel.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ClientSession.h"
#include "game/core/DurationFormatter.h"
#include "game/core/RandomService.h"
#include "game/models/PlayerData.h"
#include "game/models/StateFlowMachine.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceLoader.h"
#include "game/core/ObjectPool.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/base/WorldLabelManager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Both paths are keys into engine::Prefabs. RegisterPrefabs files the factories under them, the
// bundle maps the model's prefab names to them, and TearDown unregisters the same two, so a path
// added here must be added in all three places.
constexpr const char* kAircraftPath = "test/courier_aircraft";
constexpr const char* kCourierPath = "test/courier";

CourierModel& Model() { return CourierModel::Instance(); }
Building* Find(int32_t id) { return BaseView::Instance().FindBuildingById(id); }

// The base: hangar 1 (type 13, level 3) at (10, 30), main building 2 at
// (10, 10), producers 3 and 5 (type 2) at (20, 20) and (25, 20), wall 4 at (30, 30).
class CourierTest : public testing::ApiTest, protected testing::BaseViewPart {
 protected:
  // These are the text ids the model declares for its titles and messages. The cases below expect
  // "#" plus the id, such as "#4510", so an id the model starts to show has to be listed here too.
  CourierTest() { extraTexts_ = {2038, 2102, 2103, 2116, 4500, 4501, 4509, 4510}; }

  void SetUp() override {
    ApiTest::SetUp();
    StartBaseView(*this);
    ResetTables();
    WriteTables({}, {{HangarBuilding::kTypeId, 6, 1, 3, {1}, 10}});
    RegisterPrefabs();
    // The hangar's frame step runs the visitor cycle: each test starts it afresh.
    ResetVisitorCycle();
    ObjectPool::SetFactory([](const std::string& name) { return GameObject::Create(name); });
    // The model is a singleton, so what the previous test left in it is cleared before the base is
    // loaded.
    Model().Reset();
    // The fields of a row are id, type, level and cell: "1|13|3|10|30" is building 1, the hangar,
    // of type 13 and level 3 at (10, 30). The drop, height and drag tests rely on these ids, the
    // level and the cells.
    LoadOwnBase(R"(["1|13|3|10|30","2|1|1|10|10","3|2|1|20|20","4|8|1|30|30","5|2|1|25|20"])");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use Hangar()
    // without a check of their own.
    ASSERT_NE(Hangar(), nullptr);
    // The fixture's level rows hold no storage limits: room for every reward.
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    PlayerData::SetCapacity3(100000);
    net().Clear();
  }
  void TearDown() override {
    // Model and visitor cycle are singletons and would carry their state into the next test. They
    // are reset while the base still stands, and the fixture bases are torn down last, in the
    // reverse of the set-up order.
    Model().Reset();
    ResetVisitorCycle();
    BaseView::Instance().DestroyAll();
    ClientSession::Restart();
    for (const char* path : {kAircraftPath, kCourierPath}) engine::Prefabs::Unregister(path);
    StopBaseView();
    ApiTest::TearDown();
  }

  static void ResetVisitorCycle() {
    StateFlowMachine& cycle = StateFlowMachine::Instance();
    cycle.ResetCycle();
    cycle.Reset();
  }

  // Prefabs get here in two steps: a factory registered under a path builds the object, and a
  // bundle written to disk ties the name the model asks for to that path. The label prefabs skip
  // the bundle and are registered under their full prefix-and-kind key.
  static void RegisterPrefabs() {
    // The aircraft: a combat entity with its model child and its sound child.
    engine::Prefabs::Register(kAircraftPath, [](engine::Transform* parent) {
      // The factory adds no CourierAircraft, so that component comes from the code that spawns the
      // aircraft. The combat entity must know the model child, since ModelHeight reads the flight
      // height from it.
      GameObject* aircraft = GameObject::Create("Aircraft", parent);
      GameObject* model = GameObject::Create("Model", aircraft->transform());
      GameObject::Create(BattleEntity::kSoundChildName, aircraft->transform())->AddComponent<engine::AudioSource>();
      aircraft->AddComponent<CombatEntity>()->SetModel(model);
      return aircraft;
    });
    // Both courier kinds share this bare object, so the tests tell the kinds apart by event and
    // outcome and not by prefab.
    engine::Prefabs::Register(kCourierPath, [](engine::Transform* parent) {
      return GameObject::Create("Courier", parent);
    });
    for (int32_t kind : {CourierModel::kCourierLabelKind, HangarBuilding::kStatusLabelKind, Building::kTimerLabelKind}) {
      // The key is the prefix followed by the kind, so kind 18, the courier's label, is registered
      // as the prefix plus "18".
      engine::Prefabs::Register(std::string(WorldLabelManager::kLabelPrefabPrefix) + std::to_string(kind),
                                [kind](engine::Transform* parent) {
                                  GameObject* label = GameObject::Create("Label" + std::to_string(kind), parent);
                                  GameObject* time = GameObject::Create(std::string(Building::kTimeTextChild),
                                                                        label->transform());
                                  // The child with the text component is made before Label2D is
                                  // added and initialised; keep this order, as the status test
                                  // reads the time back through GetText.
                                  GameObject::Create(std::string(Label2D::kTextChildName), time->transform())
                                      ->AddComponent<UITextInstance>();
                                  time->AddComponent<Label2D>()->Init();
                                  return label;
                                });
    }
    engine::AssetBundleWriter writer;
    writer.AddPrefab(std::string(CourierModel::kDefaultAircraftPrefab), kAircraftPath);
    writer.AddPrefab(std::string(CourierModel::kTypeCourierPrefab), kCourierPath);
    writer.AddPrefab(std::string(CourierModel::kWorkCourierPrefab), kCourierPath);
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    // The bundle is written where the built-in effect bundle is looked up, under the file name the
    // spawner's own constant selects, so a changed constant moves the test bundle along with it.
    const std::string path = AssetBundleManager::GetBuiltInBundlePath(
        ResourceNames::kBundleFileNames[static_cast<size_t>(PrefabSpawner::kEffectBundle)]);
    // An ASSERT in a helper ends just that helper. The failure is still recorded as fatal during
    // SetUp, so the test body does not run without prefabs.
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, writer.ToBytes()));
  }

  static HangarBuilding* Hangar() { return dynamic_cast<HangarBuilding*>(Find(1)); }
  static int32_t Now() { return static_cast<int32_t>(GameClock::NowSeconds()); }

  // Seeds the engine's generator so that its next draw gives the type.
  static void SeedForType(int32_t type) {
    // Tries seeds 1 to 9999 and keeps the first whose opening draw in [0, 100) maps to the type.
    // For type 1 a draw such as 0 or 9 will do.
    for (int32_t seed = 1; seed < 10000; ++seed) {
      engine::Random::InitState(seed);
      if (CourierModel::TypeOfDraw(engine::Random::Range(0, 100)) != type) continue;
      // The trial draw has used up the seed's first number, so the generator is seeded again for
      // the code under test to receive that same number.
      engine::Random::InitState(seed);
      return;
    }
    FAIL() << "no seed draws type " << type;
  }
  // The wait info, then the event: the visit begins (a type courier wants the main building).
  static void StartVisit(const CourierEvent& event) {
    // The random service seeds the generator when it is first made: made
    // first, so the seed below holds for the event's draw.
    RandomService::Instance();
    // Type 1 is building 2, the main building, and is present on the base, so the model's search
    // ends at its first try.
    SeedForType(1);
    // With both parts needed for a visit, this call alone begins nothing and the SetEvent after it
    // does. The end time 100 s ahead and the count of 3 serve the tests of the wait notice.
    Model().SetWaitInfo(Now() + 100, 3);
    Model().SetEvent(event);
  }
  // The courier out at the hangar and dragged to the middle of a building's first cell.
  static void DragOnto(int32_t buildingId) {
    Model().SpawnCourier();
    // A failure here returns to the calling test, which then carries on with its own checks.
    ASSERT_NE(Model().courierObject(), nullptr);
    const GridPoint cell = Find(buildingId)->GetCell();
    Model().BeginDrag();
    // DragTo adds its offset to the place where the drag began, so the target has to be given as a
    // difference. For building 3 at (20, 20) the cell's middle is (20.5, 0, 20.5), and from the
    // hangar's (10, 0, 30) the offset is (10.5, 0, -9.5).
    Model().DragTo(Vector3{cell.x + 0.5f, 0.0f, cell.y + 0.5f} - Model().GetCourierPosition());
  }
  // Callers take the mark after the courier is spawned and dragged, so sounds from those steps
  // stay out of the comparison.
  static std::vector<int32_t> SoundsSince(size_t mark) {
    return {Sounds().begin() + static_cast<std::ptrdiff_t>(mark), Sounds().end()};
  }
  // Null means that no message box exists, which the cases keep apart from a box whose optional
  // message is unset.
  static const std::optional<std::string>* BoxText() {
    MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
    return box != nullptr ? &box->message() : nullptr;
  }
};

TEST_F(CourierTest, AVisitBeginsOnlyOnceBothTheEventAndTheWaitInfoAreKnown) {
  const CourierEvent work{.kind = 3, .seconds = 60};
  struct Case {
    const char* name;
    std::function<void()> run;
    int32_t state;
    bool aircraft;
  };
  // The order in which event and wait info arrive is varied because either may come first. The
  // aircraft column is checked apart from the state: a visit that is called off goes back to
  // waiting, yet its aircraft object is still expected.
  const Case cases[] = {
      {"event first: nothing yet", [&] { Model().SetEvent(work); }, CourierModel::kStateFresh, false},
      {"event, then wait info: the visit", [&] { Model().SetEvent(work); Model().SetWaitInfo(Now() + 5, 2); },
       CourierModel::kStateVisiting, true},
      {"wait info, then event", [&] { StartVisit(work); }, CourierModel::kStateVisiting, true},
      {"no visit: waiting", [&] { StartVisit({}); }, CourierModel::kStateWaiting, false},
      {"a done event: waiting", [&] { StartVisit({.kind = 3, .done = true}); }, CourierModel::kStateWaiting, false},
      {"a new wait info during a visit: waiting", [&] { StartVisit(work); Model().SetWaitInfo(Now() + 9, 1); },
       CourierModel::kStateWaiting, true},
      {"a new courier announced, begun by the rebuild",
       [&] {
         // An event that arrives while the model is already waiting is just announced, and the
         // scene rebuild turns it into a visit. Unlike visits begun by SetEvent, this one is
         // expected to have no aircraft object yet.
         StartVisit({});
         Model().SetEvent({.kind = 2});
         EXPECT_EQ(Model().GetState(), CourierModel::kStateAnnounced);
         Model().OnSceneRebuilt();
       },
       CourierModel::kStateVisiting, false},
      {"no visit announced: waiting", [&] { StartVisit(work); Model().SetEvent({}); }, CourierModel::kStateWaiting,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().Reset();
    // The aircraft can outlive the model's Reset. It is destroyed at once, with no frame stepped,
    // or the next case that expects no aircraft would find the old one.
    if (GameObject* old = Model().aircraftObject()) engine::Object::DestroyImmediate(old);
    c.run();
    EXPECT_EQ(Model().GetState(), c.state);
    EXPECT_EQ(Model().aircraftObject() != nullptr, c.aircraft);
    if (c.aircraft) {
      // The parked aircraft stands on the hangar at its level's height.
      CourierAircraft* aircraft = Model().aircraft();
      ASSERT_NE(aircraft, nullptr);
      EXPECT_EQ(aircraft->GetState(), CourierAircraft::kStateParked);
      EXPECT_EQ(aircraft->transform()->parent(), Hangar()->transform());
      // The height is local to the hangar, the aircraft's parent; 0.13 is the parking height of
      // level 3, the level of hangar 1.
      EXPECT_FLOAT_EQ(aircraft->transform()->localPosition().y, 0.13f);
      EXPECT_TRUE(Model().IsPadMarkerOn());
    }
  }
}

TEST_F(CourierTest, TheDrawnTypeIsTheFirstPresentOfThreeTriesElseTheLast) {
  // The pairs pin sample draws and both ends of the range: 0 and 9 give type 1, while 90 and 99
  // give type 6.
  const std::pair<int32_t, int32_t> draws[] = {{0, 1},  {9, 1},  {10, 10}, {25, 9}, {35, 11}, {45, 12},
                                               {55, 2}, {65, 3}, {75, 4},  {85, 8}, {90, 6},  {99, 6}};
  for (const auto& [draw, type] : draws) EXPECT_EQ(CourierModel::TypeOfDraw(draw), type) << draw;
  // The base has types 1, 2, 8 and 13: replayed draws give the type to expect.
  for (int32_t seed = 1; seed <= 30; ++seed) {
    // The test replays the generator: it makes the draws itself to learn the expected type, then
    // seeds again and lets the model make the same ones.
    engine::Random::InitState(seed);
    int32_t expected = 0;
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
      expected = CourierModel::TypeOfDraw(engine::Random::Range(0, 100));
      // Of the drawable types above, 1, 2 and 8 stand on this base. Draws 25, 35, 55 give types 9,
      // 11 and 2, and the search ends on 2; draws 25, 35, 45 give 9, 11 and 12, and 12 is kept as
      // the last try though it is absent.
      if (expected == 1 || expected == 2 || expected == 8) break;
    }
    engine::Random::InitState(seed);
    EXPECT_EQ(CourierModel::PickTargetBuildingType(), expected) << seed;
  }
}

TEST_F(CourierTest, ADropOnTheWantedBuildingEndsTheVisitAndAWrongOneExplainsWhy) {
  struct Case {
    const char* name;
    CourierEvent event;
    int32_t building;
    bool working;
    bool success;
    const char* text;  // of the message box; null when none shows
    std::vector<int32_t> sounds;
  };
  // A wrong building brings up the reason but makes no sound and leaves the visit running, since a
  // failed outcome is applied by FinishVisit and not by Drop. The wall is of an excluded kind, so
  // there is not even a box. In the first case 76 is the reward sound of the visit's end.
  const Case cases[] = {
      {"type courier on the drawn type", {.kind = 2, .premiumAmount = 5}, 2, false, true, nullptr, {88, 76}},
      {"type courier elsewhere", {.kind = 2}, 3, false, false, "#4510", {}},
      {"work courier on a building under work", {.kind = 3, .seconds = 30}, 5, true, true, nullptr, {79}},
      {"work courier on an idle building", {.kind = 3, .seconds = 30}, 3, false, false, "#4509", {}},
      {"a wall takes no courier", {.kind = 2}, 4, false, false, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().Reset();
    // The no-box cases check for null, so a box left by the case before has to go first.
    if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox()) engine::Object::DestroyImmediate(box->gameObject());
    Building* target = Find(c.building);
    // The base is loaded once for the whole loop and a building keeps its work between cases.
    // Building 5 is therefore the one put to work, and building 3 stays idle for the failing work
    // drop.
    if (c.working && target->GetState() != Building::kStateWorking) target->StartWork();
    // Read after StartWork, which sets the timer going, and before the drop, so the later
    // difference is the courier's doing.
    const int64_t timerStart = target->GetTimerStart();
    StartVisit(c.event);
    DragOnto(c.building);
    const size_t mark = Sounds().size();
    Model().Drop();
    EXPECT_FALSE(Model().IsDragging());
    EXPECT_EQ(Model().LastDropSucceeded(), c.success);
    EXPECT_EQ(Model().GetState(), c.success ? CourierModel::kStateOver : CourierModel::kStateVisiting);
    // Success removes the courier along with the visit; after a failure it stays out, so the
    // player can try another building.
    EXPECT_EQ(Model().IsCourierPresent(), !c.success);
    EXPECT_EQ(SoundsSince(mark), c.sounds);
    const auto* text = BoxText();
    if (c.text == nullptr) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->value_or(""), c.text);
    }
    // Only the work courier's success moves the work's start.
    const int64_t shift = c.success && c.event.kind == 3 ? 30'000 : 0;
    // The event's 30 s become 30,000 ms by which the start moves back, so the work counts as 30 s
    // further along. The other cases must leave the timer untouched.
    EXPECT_EQ(target->GetTimerStart(), timerStart - shift);
  }
}

TEST_F(CourierTest, TheRewardIsTheFirstAmountOfOneOrMoreAndOnlyResourcesReachTheWallet) {
  struct Case {
    const char* name;
    CourierEvent event;
    std::vector<int32_t> sounds;
    int32_t textKind;  // 0: no floating text
    const char* text;
    WalletAmounts wallet;
  };
  // The wallet lists resources 1, 2 and 3, then premium. With premium 50 and resource 1 at 300,
  // the premium comes first and the resource is not granted; the 50 shows as "+50" while the
  // wallet's premium stays at 100. The label amounts behave likewise, kind 11 ahead of kind 10.
  const Case cases[] = {
      {"premium before resource 1", {.kind = 2, .resource1Amount = 300, .premiumAmount = 50}, {88, 76}, 5, "+50",
       {1000, 1000, 1000, 100}},
      {"resource 1", {.kind = 2, .resource1Amount = 300, .resource2Amount = 7}, {86, 76}, 1, "+300",
       {1300, 1000, 1000, 100}},
      {"resource 3 before resource 2", {.kind = 2, .resource2Amount = 7, .resource3Amount = 4}, {117, 76}, 3, "+4",
       {1000, 1000, 1004, 100}},
      {"resource 2", {.kind = 2, .resource2Amount = 7}, {87, 76}, 2, "+7", {1000, 1007, 1000, 100}},
      {"a label amount shows only", {.kind = 2, .label11Amount = 9, .label10Amount = 3}, {76}, 11, "+9",
       {1000, 1000, 1000, 100}},
      {"nothing to grant", {.kind = 2}, {76}, 0, nullptr, {1000, 1000, 1000, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().Reset();
    // Model().Reset() does not restore the wallet, so it is refilled here; otherwise the 300 of
    // the second case would still be in the third.
    SetWallet(1000, 1000, 1000, 100);
    StartVisit(c.event);
    DragOnto(2);
    const size_t mark = Sounds().size();
    const size_t texts = Texts().size();
    Model().Drop();
    EXPECT_EQ(SoundsSince(mark), c.sounds);
    // With no amount of one or more there is no floating text, yet the drop still succeeds and the
    // reward sound plays.
    if (c.textKind == 0) {
      EXPECT_EQ(Texts().size(), texts);
    } else {
      // Fatal, because the checks below read the last entry and would otherwise look at an older
      // text or at none.
      ASSERT_EQ(Texts().size(), texts + 1);
      EXPECT_EQ(Texts().back().kind, c.textKind);
      EXPECT_EQ(Texts().back().text, c.text);
    }
    EXPECT_EQ(Wallet(), c.wallet);
  }
}

TEST_F(CourierTest, TheWaitAfterAVisitIsSetOnce) {
  StartVisit({.kind = 3, .seconds = 10});
  DragOnto(3);  // an idle building: the drop fails, the player gives up
  Model().Drop();
  const int32_t start = Now();
  // The failed drop has left the visit open, so this call closes it and sets the wait to 600 s
  // from now.
  Model().FinishVisit();
  EXPECT_EQ(Model().GetState(), CourierModel::kStateOver);
  EXPECT_EQ(Model().GetWaitingEndTime(), start + CourierModel::kWaitSeconds);
  EXPECT_EQ(Model().GetRemainingSeconds(), CourierModel::kWaitSeconds);
  // With the clock 100 s further on, a second call must not start the wait anew: the end time
  // stays and 600 - 100 = 500 s remain.
  engine::WallClock::SetFixedUtcMillis(kStartMs + 100'000);
  Model().FinishVisit();
  EXPECT_EQ(Model().GetWaitingEndTime(), start + CourierModel::kWaitSeconds);
  EXPECT_EQ(Model().GetRemainingSeconds(), CourierModel::kWaitSeconds - 100);
  // At 1000 s the difference is 600 - 1000 = -400, which the query reports as 0.
  engine::WallClock::SetFixedUtcMillis(kStartMs + 1'000'000);
  EXPECT_EQ(Model().GetRemainingSeconds(), 0);
}

TEST_F(CourierTest, TheDraggedCourierStaysOnTheMapAndOnTheGround) {
  StartVisit({.kind = 2});
  Model().SpawnCourier();
  GameObject* courier = Model().courierObject();
  ASSERT_NE(courier, nullptr);
  EXPECT_EQ(courier->transform()->position(), (Vector3{10.0f, 0.0f, 30.0f}));  // the hangar's cell
  ASSERT_NE(Model().courierLabel(), nullptr);
  Model().BeginDrag();
  EXPECT_TRUE(Model().IsDragging());
  // The drag begins at (10, 0, 30) and the map runs from 0 to 50 on x and z. The first offset
  // gives (15, 0, 27) with its height of 2 dropped; the second would reach (110, 130) and is held
  // at (50, 50); the third would reach x = -90 and is held at 0.
  const std::pair<Vector3, Vector3> drags[] = {
      {{5.0f, 2.0f, -3.0f}, {15.0f, 0.0f, 27.0f}},
      {{100.0f, 0.0f, 100.0f}, {50.0f, 0.0f, 50.0f}},
      {{-100.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 35.0f}},
  };
  for (const auto& [offset, expected] : drags) {
    Model().DragTo(offset);  // always from where the drag began
    EXPECT_EQ(courier->transform()->position(), expected);
  }
  // A drop outside any building changes nothing but the remembered place.
  Model().DragTo({-100.0f, 0.0f, 5.0f});
  Model().Drop();
  EXPECT_EQ(Model().GetState(), CourierModel::kStateVisiting);
  // The remembered place follows the drop even though nothing was hit, and it is the clamped one
  // and not the raw sum.
  EXPECT_EQ(Model().GetCourierPosition(), (Vector3{0.0f, 0.0f, 35.0f}));
  EXPECT_EQ(BoxText(), nullptr);
  Model().FinishVisit();
  // A frame has to pass before the removed courier and its label read as null.
  Step();
  EXPECT_EQ(Model().courierObject(), nullptr);
  EXPECT_EQ(Model().courierLabel(), nullptr);
}

TEST_F(CourierTest, HidingKeepsTheMarkerFlagsAndDropsTheAircraftFlyingAway) {
  StartVisit({.kind = 3});
  HangarBuilding* hangar = Hangar();
  ASSERT_NE(hangar->padMarker(), nullptr);
  EXPECT_TRUE(hangar->padMarker()->activeSelf());
  EXPECT_EQ(hangar->padMarker()->transform()->parent(), hangar->transform());
  // The Ref watches the object's life: it turns false once the aircraft is destroyed, without
  // keeping it alive.
  const engine::Ref<GameObject> parked = Model().aircraftObject();
  // Sending the aircraft away clears the parked flag at once and enters the object in the
  // registry, from which HideAll picks it up.
  Model().SendAircraftAway();
  EXPECT_FALSE(Model().IsAircraftParked());
  EXPECT_EQ(Model().registeredCount(), 1u);
  Model().HideAll();
  EXPECT_TRUE(Model().IsHidden());
  // No frame has run since the aircraft was sent off, so its lift has not yet switched the pad
  // off. HideAll turns off the marker's object and leaves the flag, from which ShowAll then
  // restores the marker.
  EXPECT_TRUE(Model().IsPadMarkerOn());
  EXPECT_FALSE(hangar->padMarker()->activeSelf());
  EXPECT_EQ(Model().registeredCount(), 0u);
  Step();
  EXPECT_FALSE(parked);
  Model().ShowAll();
  EXPECT_TRUE(hangar->padMarker()->activeSelf());
}

TEST_F(CourierTest, TheNoticesShowOnlyInTheirStates) {
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* text;  // null: no box
  };
  // Arrivals show as notices (type 2), the wait info as a message box.
  const auto shown = []() -> std::optional<std::string> {
    // The message box is tried before the notice, so a box that is still there would mask an
    // arrival notice.
    if (const auto* box = BoxText()) return box->value_or("");
    NoticePopup* popup = PopupManager::Instance().GetNotice();
    if (popup == nullptr || !popup->IsOpen() || popup->activeLabel() == nullptr) return std::nullopt;
    return popup->activeLabel()->GetText();
  };
  // The wait message joins text 2103 and the count text 2116 with a line break. With a count of 0
  // it does not show although the model is waiting, and during a visit it does not show at all.
  const Case cases[] = {
      {"wait info while waiting", [] { StartVisit({}); Model().ShowWaitInfo(); }, "#2103\n#2116"},
      {"wait info with no count", [] { Model().SetWaitInfo(Now(), 0); Model().SetEvent({}); Model().ShowWaitInfo(); },
       nullptr},
      {"wait info during a visit", [] { StartVisit({.kind = 3}); Model().ShowWaitInfo(); }, nullptr},
      {"arrival of a work courier", [] { StartVisit({.kind = 3}); Model().ShowArrivalNotice(); }, "#4501"},
      {"arrival of a type courier", [] { StartVisit({.kind = 2}); Model().ShowArrivalNotice(); }, "#4500"},
      {"no arrival while waiting", [] { StartVisit({}); Model().ShowArrivalNotice(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().Reset();
    // Both popups outlast the model's reset, so they are destroyed here for shown() to report what
    // this case brought up.
    if (MessageBoxPopup* box = PopupManager::Instance().GetMessageBox()) engine::Object::DestroyImmediate(box->gameObject());
    if (NoticePopup* popup = PopupManager::Instance().GetNotice()) engine::Object::DestroyImmediate(popup->gameObject());
    c.run();
    if (c.text == nullptr) {
      EXPECT_EQ(shown(), std::nullopt);
    } else {
      EXPECT_EQ(shown(), c.text);
    }
  }
}

// ---- the aircraft ----

class CourierAircraftTest : public CourierTest {
 protected:
  // Frames of 0.1 s until the aircraft is in the state (at most `limit` frames).
  void StepUntil(const CourierAircraft* aircraft, int32_t state, int32_t limit = 400,
                 const std::function<void()>& each = {}) {
    // The callback runs after each stepped frame, including the one that reaches the state, so a
    // caller sees the switch frame too. The default limit is 400 frames of 0.1 s, that is 40 s.
    for (int32_t i = 0; i < limit && aircraft->GetState() != state; ++i) {
      Step(0.1f);
      if (each) each();
    }
    ASSERT_EQ(aircraft->GetState(), state);
  }
  // The flight height is the model child's local height. The aircraft's own transform carries the
  // parking height instead, such as 0.13, so the two must not be mixed up.
  static float ModelHeight(const CourierAircraft* aircraft) {
    return aircraft->GetComponent<CombatEntity>()->GetModel()->transform()->localPosition().y;
  }
  static float Volume(const CourierAircraft* aircraft) {
    return aircraft->GetComponent<CombatEntity>()->GetView()->volume();
  }
};

TEST_F(CourierAircraftTest, ParkingHeightsFollowTheHangarLevel) {
  GameObject* object = GameObject::Create("Aircraft");
  auto* aircraft = object->AddComponent<CourierAircraft>();
  // Level 3 parks lower than level 2, so the heights follow a table and not a rising formula.
  // Level 11 has no entry and gives back the fallback of -1 passed by the caller.
  const std::pair<int32_t, float> heights[] = {{1, 0.0f},  {2, 0.16f}, {3, 0.13f}, {5, 0.23f},
                                               {8, 0.45f}, {9, 0.72f}, {10, 0.95f}, {11, -1.0f}};
  for (const auto& [level, height] : heights) EXPECT_FLOAT_EQ(aircraft->ParkingHeightOf(level, -1.0f), height) << level;
}

TEST_F(CourierAircraftTest, AFlightInTurnsToAMovedHangarAndSwitchesThePadOnceBelowHeightTwo) {
  // The flight in needs no visit: the model is still fresh here, and the parked flag stays off
  // until the landing.
  Model().LaunchAircraft();
  CourierAircraft* aircraft = Model().aircraft();
  ASSERT_NE(aircraft, nullptr);
  EXPECT_FALSE(Model().IsAircraftParked());
  Step(0.1f);
  EXPECT_EQ(aircraft->GetState(), CourierAircraft::kStateFlyingIn);
  EXPECT_FLOAT_EQ(ModelHeight(aircraft), CourierAircraft::kFlightHeight);
  HangarBuilding* hangar = Hangar();
  ASSERT_NE(hangar->landingMarker(), nullptr);
  EXPECT_TRUE(hangar->landingMarker()->activeSelf());
  EXPECT_FLOAT_EQ(hangar->landingMarker()->transform()->localPosition().y, 0.13f);
  // Half way the hangar moves: the aircraft flies on from its old target.
  Steps(30, 0.1f);
  const Vector3 moved = hangar->transform()->position() + Vector3{6.0f, 0.0f, 0.0f};
  hangar->transform()->SetPosition(moved);
  StepUntil(aircraft, CourierAircraft::kStateDescending);
  EXPECT_FALSE(hangar->landingMarker()->activeSelf());
  // From the descent on, the aircraft is the hangar's child, so a hangar moved now would carry it
  // along.
  EXPECT_EQ(aircraft->transform()->parent(), hangar->transform());
  // The arrival is measured against the moved hangar, 6 units along x from the first target. The
  // tolerance of 0.2 allows for a flight that advances in frames.
  EXPECT_LT(engine::Vector3::Distance(aircraft->transform()->position(), moved), 0.2f);
  // The descent: the pad marker comes on once, as the model passes below 2.
  int32_t switches = 0;
  // Flag and height of the previous frame are kept, so a switch can be tied to the very frame of
  // the crossing: at or above the marker height before it, below it after.
  bool wasOn = aircraft->padMarkerOn();
  float previous = ModelHeight(aircraft);
  StepUntil(aircraft, CourierAircraft::kStateParked, 40, [&] {
    if (aircraft->padMarkerOn() != wasOn) {
      ++switches;
      EXPECT_LT(ModelHeight(aircraft), CourierAircraft::kMarkerHeight);
      EXPECT_GE(previous, CourierAircraft::kMarkerHeight);
      EXPECT_FLOAT_EQ(Volume(aircraft), CourierAircraft::kParkedVolume);
    }
    // Updated after the comparison; the other way round no switch would ever be seen.
    wasOn = aircraft->padMarkerOn();
    previous = ModelHeight(aircraft);
  });
  EXPECT_EQ(switches, 1);
  EXPECT_TRUE(Model().IsAircraftParked());
  EXPECT_TRUE(hangar->padMarker()->activeSelf());
}

TEST_F(CourierAircraftTest, TheLiftSwitchesThePadOffOnceAboveHeightTwoAndTheFlightOutEndsTheAircraft) {
  StartVisit({.kind = 3});
  CourierAircraft* aircraft = Model().aircraft();
  const engine::Ref<GameObject> object = Model().aircraftObject();
  Model().SendAircraftAway();
  EXPECT_EQ(aircraft->GetState(), CourierAircraft::kStateLifting);
  // The aircraft is detached as soon as it lifts off, so its flight no longer depends on the
  // hangar.
  EXPECT_EQ(aircraft->transform()->parent(), nullptr);
  int32_t switches = 0;
  bool wasOn = aircraft->padMarkerOn();
  StepUntil(aircraft, CourierAircraft::kStateFlyingAway, 40, [&] {
    if (aircraft->padMarkerOn() != wasOn) {
      ++switches;
      EXPECT_GT(ModelHeight(aircraft), CourierAircraft::kMarkerHeight);
      EXPECT_FLOAT_EQ(Volume(aircraft), CourierAircraft::kFlyingVolume);
    }
    wasOn = aircraft->padMarkerOn();
  });
  EXPECT_EQ(switches, 1);
  EXPECT_FALSE(Hangar()->padMarker()->activeSelf());
  // After 5.9 s of flying away the aircraft still exists and is registered; three more frames
  // bring it to 6.2 s, by which time it has destroyed itself and left the registry. Use the Ref
  // from here on, as the raw pointer will dangle.
  Steps(59, 0.1f);
  EXPECT_TRUE(object);
  EXPECT_EQ(Model().registeredCount(), 1u);
  Steps(3, 0.1f);
  EXPECT_FALSE(object);
  EXPECT_EQ(Model().registeredCount(), 0u);
}

TEST_F(CourierAircraftTest, WithoutAHangarTheAircraftStaysWhereItIs) {
  BaseView::Instance().DeleteBuildingObject(*Hangar());
  // The frame lets the deletion take effect before the aircraft looks for a hangar.
  Step();
  Model().LaunchAircraft();
  CourierAircraft* launched = Model().aircraft();
  Steps(5, 0.1f);
  EXPECT_EQ(launched->GetState(), CourierAircraft::kStateFlyingIn);
  EXPECT_EQ(launched->transform()->position(), CourierAircraft::kFlyInStart);
  // Placing without a hangar still ends in the parked state, but the pad marker must stay off as
  // there is no pad to light.
  auto* placed = GameObject::Create("Placed")->AddComponent<CourierAircraft>();
  placed->PlaceAtHangar();
  EXPECT_EQ(placed->GetState(), CourierAircraft::kStateParked);
  EXPECT_FALSE(Model().IsPadMarkerOn());
}

// ---- the hangar ----

TEST_F(CourierTest, TheHangarSetsItsEntityOnCalls61122And183) {
  // A new hangar, whose count starts with this test.
  auto* hangar = dynamic_cast<HangarBuilding*>(Make(9, HangarBuilding::kTypeId, 1, Building::kStateIdle, {40, 40}));
  ASSERT_NE(hangar, nullptr);
  BattleEntity* entity = hangar->gameObject()->GetComponent<BattleEntity>();
  if (entity == nullptr) entity = hangar->gameObject()->AddComponent<BattleEntity>();
  std::vector<int32_t> acted;
  for (int32_t call = 1; call <= 183; ++call) {
    // State 5 is set again before each call, so a call that acts shows as a departure from 5.
    if (entity->GetState() != 5) entity->ChangeState(5);
    hangar->UpdateEntityState();
    if (entity->GetState() != 5) acted.push_back(call);
  }
  // The hangar acts on one call in 61: 61, 2 x 61 = 122 and 3 x 61 = 183. The loop ends on an
  // acting call, which is why the entity is left idle below.
  EXPECT_EQ(acted, (std::vector<int32_t>{61, 122, 183}));
  EXPECT_EQ(entity->GetState(), Building::kEntityIdle);
}

TEST_F(CourierTest, TheHangarStatusShowsTheWorkTimerOrTheCountdownToTheNextVisit) {
  HangarBuilding* hangar = Hangar();
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.Machine.ChangeState(StateFlowMachine::kStateWaiting);
  machine.NextVisitTime = Now() + 90;
  const auto tick = [&] {
    // The status refreshes once per kStatusPeriod calls. Calling it directly keeps frames out of
    // the test, so the countdown still reads the full 90 s.
    for (int32_t i = 0; i < HangarBuilding::kStatusPeriod; ++i) hangar->UpdateStatus();
  };
  tick();
  ASSERT_NE(hangar->statusLabel(), nullptr);
  EXPECT_EQ(hangar->timerLabel(), nullptr);
  const Label2D* time =
      hangar->statusLabel()->transform()->Find(std::string(Building::kTimeTextChild))->gameObject()->GetComponent<Label2D>();
  EXPECT_EQ(time->GetText(), DurationFormatter::Format(90));
  machine.NextVisitTime = Now();  // nothing left to count
  tick();
  // The label's removal shows after a frame, so one is stepped before the null check.
  Step();
  EXPECT_EQ(hangar->statusLabel(), nullptr);
  // Work replaces the countdown: the timer label appears and the status label stays away.
  hangar->StartWork();
  tick();
  EXPECT_NE(hangar->timerLabel(), nullptr);
  EXPECT_EQ(hangar->statusLabel(), nullptr);
  // The state machine is shared, so its waiting state and visit time are put back for what runs
  // next.
  machine.Machine.ChangeState(StateFlowMachine::kStateStart);
  machine.NextVisitTime = 0;
}

TEST_F(CourierTest, TheHangarPausesItsColliderForThreeAndAHalfSeconds) {
  HangarBuilding* hangar = Hangar();
  // The base view gives every building its footprint box.
  auto* collider = hangar->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  hangar->PauseCollider();
  EXPECT_FALSE(collider->enabled());
  // 34 frames are 3.4 s, just short of the pause, and two more make 3.6 s, just past it. The exact
  // 3.5 s is left out because summed steps of 0.1 may fall to either side.
  Steps(34, 0.1f);
  EXPECT_FALSE(collider->enabled());
  Steps(2, 0.1f);
  EXPECT_TRUE(collider->enabled());
}

}  // namespace
}  // namespace game
