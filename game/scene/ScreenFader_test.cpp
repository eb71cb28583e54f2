// The screen fader: overlays shown and hidden by name, the one fade overlay
// its fade operations share, and the troop a scripted scene places.

#include "game/scene/ScreenFader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/SceneRefs.h"
#include "game/scene/GuidedSequencePlayer.h"

namespace game {
namespace {

// A power of two, so each step adds up exactly in a float; on a 1.5 s fade one step moves the
// alpha by 0.125 / 1.5, about 0.083.
constexpr float kFrame = 0.125f;

class ScreenFaderTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Cleared before as well as after each test, because the fader and the scene references are
    // static and outlive the fixture object.
    Reset();
    // The builder runs for each overlay the fader makes, so every new overlay gets its own fade
    // component and its own pair of textures.
    engine::Prefabs::Register(std::string(ScreenFader::kFadePrefabPath), [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("Fade", parent);
      auto* fade = root->AddComponent<FadeOverlay>();
      fade->firstTexture = std::make_shared<engine::Texture2D>(2, 2);
      fade->secondTexture = std::make_shared<engine::Texture2D>(2, 2);
      return root;
    });
    // "Intro" is the one overlay name registered here; any other name, such as "Missing" below,
    // stands for an overlay without a prefab.
    engine::Prefabs::Register(ScreenFader::overlayPathPrefix + "Intro", [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("Intro", parent);
      root->AddComponent<GuidedSequencePlayer>();
      return root;
    });
    // Has to come after Reset, which clears SceneRefs. Overlays and scripted troops are parented
    // here, so the tests count this object's children.
    sceneRoot_ = engine::GameObject::Create("SceneRoot");
    SceneRefs::objectRoot = sceneRoot_;
  }
  void TearDown() override {
    Reset();
    DataTest::TearDown();
  }
  static void Reset() {
    SceneRefs::Clear();
    ResetBattleState();
  }
  engine::GameObject* sceneRoot_ = nullptr;
};

TEST_F(ScreenFaderTest, OverlaysAreShownOncePerNameAndHiddenByName) {
  ScreenFader& fader = ScreenFader::Instance();
  fader.ShowOverlay("Missing");
  EXPECT_TRUE(fader.overlays.empty()) << "a missing prefab changes nothing";
  EXPECT_EQ(fader.GetOverlayPlayer("Missing"), nullptr);

  fader.ShowOverlay("Intro");
  // A copy of the reference, not a pointer into the map: the second show replaces the map's entry,
  // and this copy must still tell whether the first object is alive.
  engine::Ref<engine::GameObject> first = *fader.overlays.find("Intro");
  fader.ShowOverlay("Intro");
  // The step gives the destruction a frame to take effect before the old object is checked and the
  // children are counted.
  Step(kFrame);
  EXPECT_FALSE(first) << "the second show of a name destroys the first";
  ASSERT_EQ(fader.overlays.size(), 1u);
  engine::GameObject* second = fader.overlays.find("Intro")->Get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform()->parent(), sceneRoot_->transform());
  EXPECT_EQ(sceneRoot_->transform()->childCount(), 1);
  EXPECT_EQ(fader.GetOverlayPlayer("Intro"), second->GetComponent<GuidedSequencePlayer>());

  // Forgetting leaves the object in the scene: one child stays here, the next show makes it two,
  // and the hide brings it back to one. The final count of 1 is therefore the forgotten overlay,
  // not the hidden one.
  fader.ClearOverlays();
  EXPECT_EQ(fader.GetOverlayPlayer("Intro"), nullptr);
  fader.ShowOverlay("Intro");
  fader.HideOverlay("Intro");
  fader.HideOverlay("Intro");  // a second hide finds nothing
  Step(kFrame);
  EXPECT_TRUE(fader.overlays.empty());
  EXPECT_EQ(sceneRoot_->transform()->childCount(), 1) << "cleared overlays stay, hidden ones go";
}

TEST_F(ScreenFaderTest, FadeOperationsShareOneOverlay) {
  ScreenFader& fader = ScreenFader::Instance();
  // The rows run in order on the same overlay, so each one also checks that the flags of the row
  // before are gone. The alpha is the value an operation starts from, before any pass has moved
  // it.
  const struct {
    const char* name;
    void (*operation)(ScreenFader&);
    float alpha;
    bool revealing, covering, skip, holding, second;
  } cases[] = {
      {"reveal", [](ScreenFader& f) { f.Reveal(); }, 1.0f, true, false, true, false, false},
      {"reveal again", [](ScreenFader& f) { f.Reveal(); }, 1.0f, true, false, true, false, false},
      {"alternate", [](ScreenFader& f) { f.RevealAlternate(); }, 1.0f, true, false, true, false, true},
      {"fade", [](ScreenFader& f) { f.StartFade(0.0f); }, 0.0f, false, true, true, false, false},
      {"hold", [](ScreenFader& f) { f.HoldOpaque(); }, 1.0f, false, false, false, true, false},
      {"cover", [](ScreenFader& f) { f.ShowCover(); }, 1.0f, false, false, false, true, false},
  };
  // Taken from the first row; every later row must give the same component back.
  FadeOverlay* shared = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.operation(fader);
    FadeOverlay* fade = fader.GetFadeOverlay();
    ASSERT_NE(fade, nullptr);
    if (shared == nullptr) shared = fade;
    EXPECT_EQ(fade->skipNextStep, c.skip);
    EXPECT_EQ(fade, shared) << "a live overlay is restarted, never doubled";
    // A half-run fade before the next operation.
    const float before = fade->alpha;
    // The first step only uses up skipNextStep, the second moves the alpha: a reveal goes from 1
    // to about 0.917, a fade from 0 to about 0.083, and hold and cover stay at 1. Two steps are
    // 0.25 s, far short of 1.5 s, so no reveal finishes and takes the shared overlay with it.
    Step(kFrame);
    Step(kFrame);
    if (c.revealing) {
      EXPECT_LT(fade->alpha, before);
    }
    EXPECT_EQ(fade->alpha, c.alpha + (c.revealing ? -kFrame / 1.5f : c.covering ? kFrame / 1.5f : 0.0f))
        << "the first pass keeps the alpha, the second moves it";
    EXPECT_EQ(fade->revealing, c.revealing);
    EXPECT_EQ(fade->covering, c.covering);
    EXPECT_EQ(fade->holding, c.holding);
    EXPECT_EQ(fade->useSecondTexture, c.second);
  }
  // Counts the components in the whole scene, which would also catch an overlay made but no longer
  // referenced by the fader.
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<FadeOverlay>().size(), 1u);
}

TEST_F(ScreenFaderTest, AFadeAfterAFinishedRevealMakesANewOverlay) {
  ScreenFader& fader = ScreenFader::Instance();
  fader.Reveal();
  engine::Ref<engine::GameObject> first = fader.fadeOverlay;
  // 1.5 s in steps of an eighth of the fade: the skipped pass, eight to 0,
  // then the pass that goes below 0.
  constexpr float kEighth = 0.1875f;
  // Each pass after the skipped one takes 0.1875 / 1.5 = 0.125 off the alpha. Eighths are exact in
  // a float, so eight passes land on exactly 0 and the equality check below can hold.
  Steps(9, kEighth);
  ASSERT_TRUE(first) << "at 0, not yet below";
  EXPECT_EQ(fader.GetFadeOverlay()->alpha, 0.0f);
  // This pass would take the alpha to -0.125, and going below 0 is what ends a reveal.
  Step(kEighth);
  EXPECT_FALSE(first) << "a finished reveal removes its overlay";

  // A length of 0 selects the default 1.5 s, so the passes are again eighths of the fade.
  fader.StartFade(0.0f);
  ASSERT_TRUE(fader.fadeOverlay);
  EXPECT_NE(fader.fadeOverlay.Get(), first.Get());
  FadeOverlay* fade = fader.GetFadeOverlay();
  EXPECT_EQ(fade->alpha, 0.0f) << "darkens from clear";
  // One skipped pass and seven that count: the alpha is at 0.875.
  Steps(8, kEighth);
  EXPECT_LT(fade->alpha, 1.0f);
  // The first of these reaches 1, the second would give 1.125, so the check also shows that the
  // alpha is held at 1.
  Steps(2, kEighth);
  EXPECT_EQ(fade->alpha, 1.0f) << "opaque 1.5 s after the skipped pass, and stays";
  // Unlike a finished reveal, a finished darkening keeps its overlay, since removing it would
  // uncover the screen.
  EXPECT_TRUE(fader.fadeOverlay);
}

TEST_F(ScreenFaderTest, WithoutTheFadePrefabFadesDoNothing) {
  // Undoes the registration for this test only; SetUp registers the prefab again for the next one.
  engine::Prefabs::Unregister(ScreenFader::kFadePrefabPath);
  ScreenFader& fader = ScreenFader::Instance();
  fader.Reveal();
  fader.StartFade(1.0f);
  fader.HoldOpaque();
  EXPECT_FALSE(fader.fadeOverlay);
}

TEST_F(ScreenFaderTest, AScriptedTroopStandsOnTheGroundPointAtThePrefabsHeight) {
  WriteTables({TablePacker::Pack("troops", DemoTable("troops"))});
  engine::Prefabs::Register("prefabs/troop", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Troop", parent);
    // The height differs from the y passed to the spawn below (9), so the result shows which of
    // the two was used.
    go->transform()->SetLocalPosition(engine::Vector3(0.0f, 2.5f, 0.0f));
    go->AddComponent<BattleUnit>();
    return go;
  });
  engine::AssetBundleWriter writer;
  writer.AddPrefab("Grenadier", "prefabs/troop");
  writer.AddTextAsset("1|effects", "");
  writer.SetMainAsset("1|effects");
  WriteBundle(PrefabSpawner::kEffectBundle, writer);

  auto* shared = engine::GameObject::Create("Audio")->AddComponent<engine::AudioSource>();
  SceneRefs::audioSource = shared;
  EXPECT_EQ(ScreenFader::SpawnScriptedTroop(999, false, 1.0f, 2.0f, 3.0f), nullptr) << "no troop row";
  // The prefab's unit has no view of its own, which is the case the last check needs.
  engine::GameObject* troop = ScreenFader::SpawnScriptedTroop(2, false, 4.0f, 9.0f, -6.0f);
  ASSERT_NE(troop, nullptr);
  EXPECT_EQ(troop->transform()->parent(), sceneRoot_->transform());
  const engine::Vector3 p = troop->transform()->localPosition();
  EXPECT_FLOAT_EQ(p.x, 4.0f);
  EXPECT_FLOAT_EQ(p.y, 2.5f) << "y of the point is not used";
  EXPECT_FLOAT_EQ(p.z, -6.0f);
  auto* unit = troop->GetComponent<BattleUnit>();
  EXPECT_EQ(unit->GetTypeId(), 2);
  // The battle position is flat: its second component is the world's z, so the height does not
  // appear in it.
  EXPECT_EQ(unit->GetPosition(), (FixedVector{Fixed::FromFloat(4.0f), Fixed::FromFloat(-6.0f)}));
  EXPECT_EQ(unit->GetLevel(), 1);
  EXPECT_EQ(unit->GetView().Get(), shared) << "a unit without a view gets the shared one";
}

}  // namespace
}  // namespace game
