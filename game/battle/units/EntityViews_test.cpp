/*
 * Drives spawned battle entities and checks what they show: pooled effects and markers, tints,
 * shader swaps, rings, outlines, skins and starting poses. Two fixtures carry it: one records the
 * names the object pool is asked for, the other builds a two-renderer model view and fills the
 * shader cache. A test first writes the tables, bundles and prefabs the game code will look up,
 * then spawns a unit, calls it or steps time, and reads the scene objects back. The pool factory,
 * shader cache, prefab registry, random service and the highlight flag are reached globally, so a
 * test sets them up before the unit needs them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animation.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/CommanderAura.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/CommandLineMesh.h"
#include "game/battle/core/DamageOverTimeEffect.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/StageDisplay.h"
#include "game/battle/core/StateScript.h"
#include "game/battle/core/UnitRing.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/UnitLevelHeight.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/CommanderLevelTableRegistry.h"
#include "game/battle/units/EntityMarkerView.h"
#include "game/battle/units/EffectComponent.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/ModelComponentManager.h"
#include "game/battle/units/OutlineComponent.h"
#include "game/battle/units/ShaderCache.h"
#include "game/battle/units/TransientMarker.h"
#include "game/core/RandomService.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/data/rows/TroopType.h"
#include "game/battle/units/MovementLayer.h"

namespace game {
namespace {

// For tests that need an entity but no full model view. A name lands in pooled when the pool's
// factory is called, so its size and order show how many objects were made and which requests were
// dropped before the pool.
class EntityViewsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Set after the base SetUp and before the test body, so effects made by a test go through it.
    // The object made is bare and sits at the origin, which is why a prefab's own offset reads as
    // zero below.
    ObjectPool::SetFactory([this](const std::string& name) {
      pooled.push_back(name);
      return engine::GameObject::Create(name);
    });
  }
  // The footprint is set in the spawn callback, before the single Step, so the entity already has
  // its width when it is first stepped. The same width is used for both sides.
  CombatEntity* Entity(uint8_t width) {
    auto* e = Spawn<CombatEntity>("e", [&](CombatEntity& c) { c.SetFootprint(width, width); });
    e->Step();
    return e;
  }
  void WriteModels(const std::vector<std::string>& names) { data.WriteBareModels(names); }

  testing::ScopedBattleData data;
  std::vector<std::string> pooled;
};

TEST_F(EntityViewsTest, ThePingStandsAtHalfTheWidthAndShowsForAMoment) {
  // The marker's model has to be in the bundle before ShowPing is called.
  WriteModels({std::string(FixedMath::AssetName(13))});
  // Half the width holds for 2 and 3 (1.0 and 1.5), but width 8 would give 4.0 and is expected at
  // 2.5, so the height is capped. Keep a wide case here, or the cap goes untested.
  const std::pair<uint8_t, float> heights[] = {{2, 1.0f}, {3, 1.5f}, {8, 2.5f}};
  for (const auto& [width, height] : heights) {
    CombatEntity* e = Entity(width);
    e->ShowPing();
    TransientMarker* marker = e->GetTransientMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent(), e->transform());
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(0.0f, height, 0.0f)) << "width " << int{width};
  }
  CombatEntity* e = Entity(2);
  e->ShowPing();
  TransientMarker* marker = e->GetTransientMarker();
  // Seven steps reach 0.7 s, just short of the limit of 0.76667 s, and the eighth reaches 0.8 s
  // and passes it. Larger steps would blur which side of the limit is tested.
  Steps(7, 0.1f);
  EXPECT_TRUE(marker->gameObject()->activeSelf()) << "0.7 s";
  Step(0.1f);
  EXPECT_FALSE(marker->gameObject()->activeSelf()) << "past 0.76667 s";
  e->ShowPing();
  EXPECT_EQ(e->GetTransientMarker(), marker) << "shown again, not made again";
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  // Showing again restarts the time from zero; without that a reused marker, already past its
  // limit, would vanish on the next step.
  EXPECT_EQ(marker->timer, 0.0f);
}

TEST_F(EntityViewsTest, AnAttachedEffectTakesItsAnchorAndItsDuration) {
  CombatEntity* e = Entity(2);
  e->transform()->SetPosition({10.0f, 0.0f, 10.0f});
  // Two ways to ask for nothing: a real name with no anchor, and an empty name with a real anchor.
  // Both must return before the pool is asked, so pooled stays empty.
  e->AttachEffect("Effects/none", Fixed::Zero, CombatEntity::kAnchorNone);
  e->AttachEffect("", Fixed::Zero, CombatEntity::kAnchorOverhead);
  EXPECT_TRUE(pooled.empty());

  // The same name is attached twice on purpose. Effects are kept in a list under their name, so
  // the second joins the first instead of replacing it, and the order of attaching is the order in
  // the list.
  e->AttachEffect("Effects/glow", Fixed::Zero, CombatEntity::kAnchorOverhead);
  e->AttachEffect("Effects/glow", Fixed::Zero, 2);
  // R takes the raw fixed-point value, where 2048 stands for one second, so this effect lasts
  // three. The zero duration given to the glows means no time limit: they are still there after
  // the steps below.
  e->AttachEffect("Effects/aura", R(3 * 2048), CombatEntity::kAnchorViewOffset);
  auto* glows = e->GetEffects("Effects/glow");
  ASSERT_NE(glows, nullptr);
  ASSERT_EQ(glows->size(), 2u);
  EXPECT_EQ((*glows)[0]->transform()->parent(), e->transform());
  EXPECT_EQ((*glows)[0]->transform()->localPosition(), engine::Vector3(0.0f, 3.0f, 0.0f)) << "no health bar: 3 up";
  EXPECT_EQ((*glows)[1]->transform()->localPosition(), engine::Vector3::zero) << "the prefab's own offset";
  auto* auras = e->GetEffects("Effects/aura");
  ASSERT_NE(auras, nullptr);
  EXPECT_EQ((*auras)[0]->transform()->localPosition(), e->GetViewOffset());
  // The flag is raised after the earlier attachments, so the check that follows is about the next
  // call alone, which has a duration of one second.
  e->SetHoldFlag(true);
  e->AttachEffect("Effects/aura", R(2048), 2);
  EXPECT_FALSE(e->GetHoldFlag()) << "a timed effect clears the hold";

  // The reference is taken while the effect is alive and turns false once the object is destroyed,
  // which a raw pointer could not show.
  const engine::Ref<engine::GameObject> timed((*auras)[0].Get());
  // Ten steps make 2.5 s, inside the three seconds; three more make 3.25 s and pass the end.
  Steps(10, 0.25f);
  EXPECT_TRUE(timed);
  Steps(3, 0.25f);
  EXPECT_FALSE(timed) << "gone after its three seconds";
  // Fetched before ForgetEffects, because that call drops the list and with it the way to reach
  // the object.
  engine::GameObject* glow = (*glows)[0].Get();
  e->ForgetEffects("Effects/glow");
  EXPECT_EQ(e->GetEffects("Effects/glow"), nullptr);
  EXPECT_NE(glow->transform()->parent(), nullptr) << "forgotten objects stay";
}

TEST_F(EntityViewsTest, IndicatorsFootprintsAndStateMarkersAreMadeOnce) {
  WriteModels({std::string(FixedMath::AssetName(19)), std::string(FixedMath::AssetName(21))});
  CombatEntity* wide = Entity(8);
  wide->SetIndicator(0);
  engine::GameObject* first = wide->GetIndicator();
  ASSERT_NE(first, nullptr);
  // A different value does not swap the indicator while one exists. To change it, the caller has
  // to destroy the old one first, as the steps below do.
  wide->SetIndicator(5);
  EXPECT_EQ(wide->GetIndicator(), first) << "the first indicator stays";
  // Width 8 is limited to 5 here; a narrower entity would have its indicator at its own width.
  EXPECT_EQ(first->transform()->localPosition().y, 5.0f) << "the width, at most 5";
  wide->DestroyIndicator();
  EXPECT_EQ(wide->GetIndicator(), nullptr);
  wide->SetIndicator(5);
  ASSERT_NE(wide->GetIndicator(), nullptr);
  // rfind with position 0 tests for a prefix, so the object may carry something after the asset
  // name. This also proves that the value 5 took effect this time, after the destroy.
  EXPECT_EQ(wide->GetIndicator()->name().rfind(std::string(FixedMath::AssetName(21)), 0), 0u);

  // Widths 3 and 4 lie on either side of the change from the small prefab to the large one.
  const std::pair<uint8_t, const char*> footprints[] = {{3, CombatEntity::kSmallFootprintPrefab},
                                                        {4, CombatEntity::kLargeFootprintPrefab}};
  for (const auto& [width, prefab] : footprints) {
    CombatEntity* e = Entity(width);
    e->ShowFootprintMarker();
    e->ShowFootprintMarker();
    e->ShowSecondFootprintMarker();
    ASSERT_NE(e->GetFootprintMarker(0), nullptr);
    EXPECT_EQ(e->GetFootprintMarker(0)->name(), prefab) << "width " << int{width};
    // Slot 0 holds the first form and slot 1 the second. They are separate objects, so hiding the
    // second must leave the first in place.
    EXPECT_NE(e->GetFootprintMarker(1), e->GetFootprintMarker(0)) << "each form its own";
    e->HideSecondFootprintMarker();
    EXPECT_EQ(e->GetFootprintMarker(1), nullptr);
    EXPECT_NE(e->GetFootprintMarker(0), nullptr);
  }
  // Cleared so that the count below covers just the next four calls: two kinds of marker, each
  // asked for twice, give two objects.
  pooled.clear();
  CombatEntity* e = Entity(2);
  e->ShowStateMarker2();
  e->ShowStateMarker2();
  e->ShowStatusMarker(CombatEntity::kStatusMarkerPrefab);
  e->ShowStatusMarker(CombatEntity::kStatusMarkerPrefab);
  EXPECT_EQ(pooled.size(), 2u);
  EXPECT_EQ(e->GetStatusMarker()->transform()->parent(), nullptr) << "the status marker is not parented";
  e->HideStatusMarker();
  EXPECT_EQ(e->GetStatusMarker(), nullptr);
  // None of the markers shown so far may fill the effect anchor.
  EXPECT_EQ(e->GetEffectAnchor(), nullptr);

  engine::GameObject::Create(CombatEntity::kOverheadChildName, e->transform());
  e->ReplaceOverheadEffect();
  // Checked with no Step in between: the old child must be out of the hierarchy when the call
  // returns, or a lookup in the same frame would still find it.
  EXPECT_EQ(e->transform()->Find(CombatEntity::kOverheadChildName), nullptr) << "the old overhead child goes at once";
  // Pooled names hold a '/', which Find would read as a path.
  auto hasChild = [e](const std::string& name) {
    // Compares whole names of direct children only, so an object nested deeper does not count.
    for (engine::Transform* child : e->transform()->children()) {
      if (child->gameObject()->name() == name) return true;
    }
    return false;
  };
  EXPECT_TRUE(hasChild(CombatEntity::kOverheadEffectPrefab));
  e->ShowEffectMarker4();
  // The fourth effect marker is entry 3, since the prefab names are counted from zero.
  EXPECT_TRUE(hasChild(CombatEntity::kEffectMarkerPrefabs[3]));
}

// A live hit effect gives way only to a higher priority; an attached one
// stands at the view offset under the entity, a loose one at the entity.
TEST_F(EntityViewsTest, AHitEffectGivesWayOnlyToAHigherPriority) {
  // One request and what should be on show after it. A null expected name means no hit effect at
  // all.
  struct Shown {
    const char* name;
    int32_t priority;
    bool attach;
    const char* expected;  // the hit effect shown afterwards, by name
  };
  CombatEntity* e = Entity(2);
  e->transform()->SetPosition({4.0f, 0.0f, 6.0f});
  e->SetViewOffset({0.0f, 1.5f, 0.0f});
  // The rows run in order on one entity, so each starts from what the last one left. Priority 2 is
  // shown first, 2 and 1 are then refused, and 3 replaces it. Reordering the rows changes what
  // they test.
  const Shown steps[] = {
      {"Effects/none", 0, false, nullptr},     // no priority: nothing
      {"", 5, false, nullptr},                 // no name: nothing
      {"Effects/low", 2, false, "Effects/low"},
      {"Effects/equal", 2, true, "Effects/low"},  // an equal one never replaces it
      {"Effects/lower", 1, true, "Effects/low"},
      {"Effects/high", 3, true, "Effects/high"},
  };
  for (const Shown& step : steps) {
    SCOPED_TRACE(step.name);
    e->ShowHitEffect(step.name, step.priority, step.attach);
    engine::GameObject* shown = e->GetHitEffect();
    if (step.expected == nullptr) {
      EXPECT_EQ(shown, nullptr);
      continue;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), step.expected);
  }
  engine::GameObject* high = e->GetHitEffect();
  EXPECT_EQ(high->transform()->parent(), e->transform());
  // The entity stands at (4, 0, 6) and the view offset is (0, 1.5, 0), so an attached effect ends
  // up at (4, 1.5, 6) in the world.
  EXPECT_EQ(high->transform()->position(), (engine::Vector3{4.0f, 1.5f, 6.0f}));
  // Six requests but two names: a refused request must not take an object from the pool and then
  // throw it away.
  EXPECT_EQ(pooled, (std::vector<std::string>{"Effects/low", "Effects/high"}));
}

// Builds the smallest event that makes a unit put on a model: the action number, passed as a
// 16-bit value, and the model's name. Units get it through OnAnimationEvent, which looks the name
// up in the unit model bundle, so the bundle must be written first.
ScriptAction ModelEventFor(const std::string& name) {
  ScriptAction event;
  event.Add(std::string(ScriptKeys::Action), int16_t{20});
  event.Add(std::string(ScriptKeys::Name), name);
  return event;
}

// For tests that look at materials. It gives them a view with known colours and a known shader,
// plus cache entries at 5, 6 and 7, the ones the swaps and highlights below are compared with.
class EntityModelViewTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();  // the session's restart empties the shader cache
    // Registered by name before Fill, which has to find them. An index left out here can have no
    // shader in the cache, and the swap test relies on that for 9.
    for (size_t i : {size_t{5}, size_t{6}, size_t{7}}) {
      engine::Shader::Register(std::string(ShaderCache::kShaderNames[i]), {});
    }
    ShaderCache::Instance().Fill();
  }
  void TearDown() override {
    // The highlight flag is static and shared by all views, so a test that ended with it on would
    // start the next one highlighted.
    EntityModelView::SetHighlightOnForTesting(false);
    BattleTest::TearDown();
  }
  // The model event (script action 20) that puts on the test's unit model,
  // registered and written to the unit model bundle.
  ScriptAction UnitModelEvent(testing::ScopedBattleData& data) {
    // The prefab is a function, so every unit that puts the model on gets new objects and new
    // materials. The bundle then ties the short name in the event to this registered prefab.
    engine::Prefabs::Register("test/unitmodel", [this](engine::Transform* parent) { return Model(parent)->gameObject(); });
    data.WriteUnitModelBundle({{"unitmodel", "test/unitmodel"}});
    return ModelEventFor("unitmodel");
  }
  // A model of two renderers whose materials have a main colour.
  EntityModelView* Model(engine::Transform* parent = nullptr) {
    // Adds two child parts, each with one renderer, and lists them in the view in that order.
    // Index 0 and 1 in the tests therefore always mean the first and second part. With no parent
    // given, the view stands at the top of the scene, which changes how it is highlighted.
    engine::GameObject* go = engine::GameObject::Create("model", parent);
    auto* view = go->AddComponent<EntityModelView>();
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* part = engine::GameObject::Create("part", go->transform());
      auto* r = part->AddComponent<engine::MeshRenderer>();
      // Each renderer gets its own material, so a tint that reached just one of them would be
      // noticed on the other.
      auto m = std::make_shared<engine::Material>(original);
      m->SetColor(EntityModelView::kMainColourProperty, engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
      r->SetSharedMaterial(m);
      view->renderers.emplace_back(r);
    }
    return view;
  }
  // Reads through material(), the renderer's own copy, as that is what a tint or a restore
  // changes; the shared material could still hold the old colour.
  static engine::Color Colour(EntityModelView* view, size_t i) {
    return view->renderers[i]->material()->GetColor(EntityModelView::kMainColourProperty);
  }
  // A member initialiser, so the shader exists before SetUp and before any model is built. Tests
  // compare against this pointer to see that a swap was fully undone.
  std::shared_ptr<engine::Shader> original = engine::Shader::Register("test/model", {EntityModelView::kMainColourProperty});
};

TEST_F(EntityModelViewTest, ATintAndAShaderSwapAreUndoneEachByItsOwnRestore) {
  EntityModelView* view = Model();
  view->TintWarning();
  // The tint is given in steps of 255, so the comparison allows for rounding. Red is read from one
  // renderer and green from the other to show that both were tinted.
  EXPECT_NEAR(Colour(view, 0).r, 247.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(Colour(view, 1).g, 44.0f / 255.0f, 1e-6f);
  view->SwapShader(6);
  EXPECT_EQ(view->renderers[0]->material()->shader(), ShaderCache::Instance().Get(6));
  // Undone in a different order than usual nesting: the tint was applied first and is also removed
  // first, while the shader swap is still on. The two must keep separate saved values for this to
  // work.
  view->RestoreTint();
  EXPECT_EQ(Colour(view, 0), engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
  EXPECT_EQ(view->renderers[0]->material()->shader(), ShaderCache::Instance().Get(6)) << "the swap stays";
  view->RestoreShaders();
  EXPECT_EQ(view->renderers[1]->material()->shader(), original);
  EXPECT_FALSE(view->IsSwapped());
  view->RestoreTint();  // no tint: nothing to undo
  EXPECT_EQ(Colour(view, 1), engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
  view->SwapShader(9);  // no shader at 9: nothing happens
  EXPECT_FALSE(view->IsSwapped());
}

TEST_F(EntityModelViewTest, TheHitTintGoesThroughTheModelsView) {
  auto* e = Spawn<CombatEntity>("e");
  // The view is a child of the entity, but it counts as the model only after SetModel is given its
  // object.
  EntityModelView* view = Model(e->transform());
  e->SetModel(view->gameObject());
  e->SetHitTint(true);
  EXPECT_NEAR(Colour(view, 0).r, 238.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(Colour(view, 0).b, 96.0f / 255.0f, 1e-6f);
  e->SetHitTint(false);
  EXPECT_EQ(Colour(view, 0), engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
  auto* bare = Spawn<CombatEntity>("bare");
  // An entity with no model must take the call without failing, since there is no view to pass the
  // tint to.
  bare->SetHitTint(true);  // no model: nothing
  engine::GameObject* part = engine::GameObject::Create("extra");
  // The extra part has no parent, so the list is the one link between it and the view. Switching
  // it off shows that SetModelPartsActive goes through that list and not through the hierarchy.
  view->extraParts.emplace_back(part);
  e->SetModelPartsActive(false);
  EXPECT_FALSE(part->activeSelf());
}

// The highlight has two layers: one flag shared by the views, and a state in each view for whether
// it has swapped its shader. Applying or removing it on one view changes the flag; another view
// follows when SyncHighlight is called on it.
TEST_F(EntityModelViewTest, AHighlightIsSharedAndAHighlightedViewIgnoresASecondRequest) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  EntityModelView* a = Model(parent->transform());
  EntityModelView* b = Model();
  a->ApplyHighlight();
  EXPECT_TRUE(EntityModelView::HighlightOn());
  EXPECT_EQ(a->renderers[0]->material()->shader(), ShaderCache::Instance().Get(5)) << "a view with a parent";
  // A second request must not save the highlight shader as the one to go back to. The last check
  // on this view, which expects the original shader, would fail if it did.
  a->ApplyHighlight();
  EXPECT_TRUE(a->IsHighlighted());
  b->SyncHighlight();
  EXPECT_EQ(b->renderers[0]->material()->shader(), ShaderCache::Instance().Get(6)) << "a view without a parent";
  // With the flags set while the highlight is on, removing it leads to the status shader at 7 and
  // not back to the original one.
  b->SetStatusFlags();
  // Removed on b although a switched it on. The flag goes off for both, but a keeps the highlight
  // shader until its own sync below.
  b->RemoveHighlight();
  EXPECT_FALSE(EntityModelView::HighlightOn());
  EXPECT_EQ(b->renderers[0]->material()->shader(), ShaderCache::Instance().Get(7)) << "status flag A";
  a->SyncHighlight();
  EXPECT_EQ(a->renderers[0]->material()->shader(), original);

  EntityModelView* hidden = Model();
  // This kind leaves shaders aside and switches the renderers off for as long as the highlight
  // lasts.
  hidden->highlightKind = EntityModelView::kHighlightByHiding;
  hidden->ApplyHighlight();
  EXPECT_FALSE(hidden->renderers[0]->enabled());
  hidden->RemoveHighlight();
  EXPECT_TRUE(hidden->renderers[1]->enabled());
}

TEST_F(EntityModelViewTest, AUnitsRangeRingOpensUnderTheViewsParentAndCloses) {
  testing::ScopedBattleData data;
  // The prefab carries a UnitRing because the view drives the ring through that component: its
  // target scale and its opening and closing.
  engine::Prefabs::Register("test/unitring", [](engine::Transform* parent) {
    engine::GameObject* ring = engine::GameObject::Create("unit_ring", parent);
    ring->AddComponent<UnitRing>();
    return ring;
  });
  data.WriteModelBundle({{"unit_ring", "test/unitring"}});
  // The row is for variant 2 of commander 3 and names the ring prefab in its fifth column. The 1
  // after it is what makes GetVariantKind answer First. Both numbers must match the unit spawned
  // below.
  data.WriteTable(std::string(ResourceNames::kCommanderVariantTable),
                  {{"2", "3", "model", "image", "unit_ring", "1", "0", "0", "0", "", "", "", "", "0"}});
  auto* unit = Spawn<BattleUnit>("commander", [](BattleUnit& u) {
    u.commanderId = 3;
    u.commanderVariant = 2;
  });
  engine::GameObject* parent = engine::GameObject::Create("parent");
  EntityModelView* view = Model(parent->transform());
  EXPECT_EQ(EntityModelView::GetVariantKind(*unit), VariantStatGroup::First);
  // Two refusals come before the real request: a radius of zero, and variant 7, for which the
  // table has no row. Neither may leave a ring behind.
  view->ShowRangeRing(true, F(0), *unit, 2);
  EXPECT_EQ(view->GetRangeRing(), nullptr) << "no radius, no ring";
  view->ShowRangeRing(true, F(3), *unit, 7);
  EXPECT_EQ(view->GetRangeRing(), nullptr) << "a variant without a row has no ring";

  view->ShowRangeRing(true, F(3), *unit, 2);
  engine::GameObject* ring = view->GetRangeRing();
  ASSERT_NE(ring, nullptr);
  // The ring hangs under the view's parent, beside the view and not inside it, so it does not move
  // or turn with the model itself.
  EXPECT_EQ(ring->transform()->parent(), parent->transform());
  EXPECT_EQ(ring->transform()->localPosition(), engine::Vector3(0.0f, EntityModelView::kRingHeight, 0.0f));
  // The radius of 3 is used directly as the scale the ring grows to.
  EXPECT_EQ(ring->GetComponent<UnitRing>()->toScale(), 3.0f);
  EXPECT_TRUE(ring->GetComponent<UnitRing>()->opening());
  view->ApplyHighlight();
  EXPECT_FALSE(ring->activeSelf()) << "a highlight hides the ring";
  view->RemoveHighlight();
  EXPECT_TRUE(ring->activeSelf());
  view->ShowRangeRing(false, F(3), *unit, 2);
  // The view lets go of the ring at once, while the ring object lives on to play its closing. That
  // is why the raw pointer taken earlier is still used on the next line.
  EXPECT_EQ(view->GetRangeRing(), nullptr);
  EXPECT_TRUE(ring->GetComponent<UnitRing>()->closing());
}

TEST_F(EntityModelViewTest, AUnitViewShowsABadgeOrARingByTheSlotValue) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/largering", [](engine::Transform* parent) {
    engine::GameObject* ring = engine::GameObject::Create("unit_ring_large", parent);
    ring->AddComponent<UnitRing>();
    return ring;
  });
  data.WriteModelBundle({{"unit_ring_large", "test/largering"}});
  // Variant 1 picks the slot entry's kind column, variant 2 its value column.
  auto variant = [](int v, const char* kind) {
    // The two rows differ in the kind column and in one flag, and share the ring name. The unit's
    // variant therefore decides which number of the slot entry is looked at.
    return std::vector<std::string>{std::to_string(v), "3", "model", "image", "unit_ring_large", kind,
                                    "0", v == 1 ? "0" : "1", "0", "", "", "", "", "0"};
  };
  // One row of commander 3's level table. Level 5 must equal the level given to the units below,
  // or no entry is found. Variant 1 reads 18 and ends with a badge; variant 2 reads 4 and ends
  // with a ring.
  std::vector<std::string> slot(14, "0");
  slot[2] = "18";  // kind
  slot[7] = "4";   // value
  slot[13] = "5";  // level
  data.WriteTables({{std::string(ResourceNames::kCommanderVariantTable), {variant(1, "1"), variant(2, "2")}},
                    {CommanderLevelTableRegistry::FileName(3), {slot}}});
  std::vector<std::string> badges;
  // Replaces the factory to record the badges. The ring does not appear in this list, as it comes
  // from the registered prefab.
  ObjectPool::SetFactory([&](const std::string& name) {
    badges.push_back(name);
    return engine::GameObject::Create(name);
  });
  auto unit = [&](int32_t id, int32_t v) {
    return Spawn<BattleUnit>("commander", [&](BattleUnit& u) {
      u.SetId(id);
      u.commanderId = 3;
      u.commanderVariant = v;
      u.SetLevel(5);
    });
  };
  // The parent is a bare object apart from its name, yet the badge is expected 6 above the view.
  engine::GameObject* parent = engine::GameObject::Create("tower_tall");
  EntityModelView* view = Model(parent->transform());
  view->transform()->SetLocalPosition({2.0f, 0.0f, 3.0f});
  BattleUnit* badged = unit(7, 1);
  // The view has not been initialised as a unit view yet, so both showing and hiding must pass
  // without effect. Init comes after them for that reason.
  view->ShowUnitMarker(true, *badged);
  EXPECT_EQ(view->GetBadge(), nullptr) << "only a unit view shows markers";
  view->ShowUnitMarker(false, *badged);
  view->Init(EntityModelView::kUnitView, 0);

  view->ShowUnitMarker(true, *badged);
  ASSERT_NE(view->GetBadge(), nullptr);
  EXPECT_EQ(badges, std::vector<std::string>{std::string(EntityModelView::kBadgePrefab)});
  EXPECT_EQ(view->GetUnitRing(), nullptr);
  // The view stands at (2, 0, 3) in its parent and the badge takes the same x and z, so with the
  // lift it is at (2, 6, 3).
  EXPECT_EQ(view->GetBadge()->transform()->localPosition(), engine::Vector3(2.0f, 6.0f, 3.0f)) << "lifted by its parent";
  view->ShowUnitMarker(true, *badged);
  EXPECT_EQ(badges.size(), 1u) << "the same unit is shown already";

  // Held before the switch, because GetBadge returns null as soon as the other unit is shown,
  // although the object itself lives a little longer.
  const engine::Ref<engine::GameObject> badge(view->GetBadge());
  // Another unit with the other variant, on the same view. The view must drop the badge and open
  // the ring in one call, and remember the new unit's id.
  view->ShowUnitMarker(true, *unit(8, 2));
  ASSERT_NE(view->GetUnitRing(), nullptr);
  EXPECT_EQ(view->GetBadge(), nullptr);
  EXPECT_EQ(view->GetShownUnitId(), 8);
  EXPECT_EQ(view->GetUnitRing()->toScale(), 1.1f) << "one of the two large ring names";
  EXPECT_EQ(view->GetUnitRing()->transform()->localPosition(), engine::Vector3(2.0f, EntityModelView::kRingHeight, 3.0f));
  // Six steps make 0.6 s, just past the half second after which the badge is destroyed.
  Steps(6, 0.1f);
  EXPECT_FALSE(badge) << "the old badge goes half a second later";
}

// Links: the marker follows the highest level among the linked entities
// and goes with the last link; the link mark is kept without a view.
TEST_F(EntityModelViewTest, ALinkMarkerStandsForTheHighestLevelLinkAndGoesWithTheLast) {
  std::vector<std::string> pooled;
  ObjectPool::SetFactory([&](const std::string& name) {
    pooled.push_back(name);
    return engine::GameObject::Create(name);
  });
  auto* u = Spawn<BattleUnit>("unit");
  EntityModelView* view = Model(u->transform());
  u->SetModel(view->gameObject());
  // Id and level are set in the spawn callback, so they are known before the entity is linked to
  // anything. The level picks the link that is shown, and the id is what the view reports.
  auto linked = [&](int32_t id, int32_t level) {
    return Spawn<CombatEntity>("host", [&](CombatEntity& c) {
      c.SetId(id);
      c.SetLevel(level);
    });
  };
  CombatEntity* low = linked(11, 2);
  CombatEntity* high = linked(12, 3);
  u->AddLinkedEntity(low);
  EXPECT_EQ(view->GetLinkedId(), 11);
  u->AddLinkedEntity(high);
  // Level 3 beats level 2. The marker is kept and just points to another id, which is why the pool
  // was asked once.
  EXPECT_EQ(view->GetLinkedId(), 12) << "the higher level shows";
  ASSERT_NE(view->GetLinkMarker(), nullptr);
  EXPECT_EQ(view->GetLinkMarker()->transform()->parent(), view->transform());
  EXPECT_EQ(pooled, std::vector<std::string>{std::string(EntityModelView::kLinkPrefab)}) << "one marker serves all";
  // Taking away the link on show forces a new choice among those left. Falling back to 11 proves
  // that the lower link was still kept while it was not shown.
  u->RemoveLinkedEntity(high);
  EXPECT_EQ(view->GetLinkedId(), 11) << "what is left shows";
  u->RemoveLinkedEntity(low);
  EXPECT_EQ(view->GetLinkMarker(), nullptr);
  // Minus one is the id for no link.
  EXPECT_EQ(view->GetLinkedId(), -1);

  auto* bare = Spawn<BattleUnit>("bare");
  // The model is a plain object with no view component. The link is still recorded, though nothing
  // can display it.
  bare->SetModel(engine::GameObject::Create("viewless", bare->transform()));
  bare->AddLinkedEntity(low);
  EXPECT_TRUE(bare->HasLinkedEntity(11));
  // With no model at all the link is refused, so HasLinkedEntity answers no. Code that links
  // entities must give the unit its model first.
  auto* modelless = Spawn<BattleUnit>("modelless");
  modelless->AddLinkedEntity(low);
  EXPECT_FALSE(modelless->HasLinkedEntity(11));
}

TEST_F(EntityModelViewTest, HidingTurnsTheDefendingSidesRenderersOffAndShowingBringsTheViewBack) {
  // Both sides become hidden, but only the defending side stops being drawn. IsHidden therefore
  // says nothing about whether the renderers are on, and callers must not treat it so.
  const struct {
    bool defending;
    bool drawnWhileHidden;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.defending ? "defending side" : "own side");
    auto* u = Spawn<BattleUnit>("unit", [&](BattleUnit& b) { b.seeker = c.defending; });
    EntityModelView* view = Model(u->transform());
    u->SetModel(view->gameObject());
    u->SetModelVisible(false);
    EXPECT_TRUE(view->IsHidden());
    EXPECT_EQ(view->renderers[0]->enabled(), c.drawnWhileHidden);
    view->gameObject()->SetActive(false);  // as an untargetable unit's model event leaves it
    // Showing has more to undo than hiding did: the object was switched off in the meantime, so it
    // must be made active again as well as having its renderers enabled.
    u->SetModelVisible(true);
    EXPECT_FALSE(view->IsHidden());
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_TRUE(view->renderers[1]->enabled());
  }
}

TEST_F(EntityModelViewTest, TheEndEffectIsLeftWhereTheModelStands) {
  std::vector<engine::GameObject*> pooled;
  ObjectPool::SetFactory([&](const std::string& name) {
    pooled.push_back(engine::GameObject::Create(name));
    return pooled.back();
  });
  auto* u = Spawn<BattleUnit>("unit");
  // Returns false and takes nothing from the pool; the count of one after the second call depends
  // on that.
  EXPECT_FALSE(u->ShowDeathMarker()) << "no model";
  EntityModelView* view = Model(u->transform());
  view->transform()->SetPosition({4.0f, 0.5f, 6.0f});
  u->SetModel(view->gameObject());
  EXPECT_TRUE(u->ShowDeathMarker());
  ASSERT_EQ(pooled.size(), 1u);
  EXPECT_EQ(pooled[0]->name(), EntityModelView::kEndEffectPrefab);
  // The effect takes the model's world position, (4, 0.5, 6), and not the unit's own, which was
  // never set here.
  EXPECT_EQ(pooled[0]->transform()->position(), engine::Vector3(4.0f, 0.5f, 6.0f));
  EXPECT_EQ(pooled[0]->transform()->parent(), nullptr) << "it outlives the unit";
}

TEST_F(EntityViewsTest, TheStageFractionReachesTheModelsStageDisplay) {
  CombatEntity* e = Entity(2);
  // The fraction is stored on the entity even when there is no model to show it, and can be read
  // back.
  e->SetStageFraction(F(0.5));  // no model: only kept
  EXPECT_EQ(e->GetStageFraction(), F(0.5));
  engine::GameObject* model = engine::GameObject::Create("model", e->transform());
  auto* display = model->AddComponent<StageDisplay>();
  for (int i = 0; i < 2; ++i) display->stages.emplace_back(engine::GameObject::Create("stage", model->transform()));
  e->SetModel(model);
  // There are two stages and 0.75 lies in the upper half, so the second is shown and the first is
  // switched off. The display sits on the model object, so SetModel has to come first.
  e->SetStageFraction(F(0.75));
  EXPECT_FALSE(display->stages[0]->activeSelf());
  EXPECT_TRUE(display->stages[1]->activeSelf());
}

TEST_F(EntityViewsTest, ABurnShowsItsMarkerWhileTheTargetLives) {
  CombatEntity* e = Entity(2);
  DamageOverTimeEffect burn(1, F(5), e, DamageMessage::Plain(F(10)));
  // The marker is shown by the effect's own Update and not by its constructor. The entity is 2
  // wide, so it gets the small prefab, in slot 1.
  burn.Update();
  ASSERT_NE(e->GetFootprintMarker(1), nullptr);
  EXPECT_EQ(e->GetFootprintMarker(1)->name(), CombatEntity::kSmallFootprintPrefab);
  EXPECT_EQ(e->GetFootprintMarker(0), nullptr) << "the burn shows the second form only";
  e->ChangeState(CombatEntity::kStateDead);
  // The effect notices the death on its next Update and takes its marker away, so it must be
  // updated once more after the target dies.
  burn.Update();
  EXPECT_EQ(e->GetFootprintMarker(1), nullptr);
}

TEST_F(EntityViewsTest, AnEntityMarkerKeepsStatesZeroToThree) {
  auto* marker = engine::GameObject::Create("marker")->AddComponent<EntityMarkerView>();
  EXPECT_EQ(marker->GetState(), 0);
  marker->SetState(3);
  EXPECT_EQ(marker->GetState(), 3);
  // Values outside 0 to 3 are ignored, not moved to the nearest bound: after -1 the state is still
  // 3, where clamping would have made it 0.
  marker->SetState(4);
  marker->SetState(-1);
  EXPECT_EQ(marker->GetState(), 3);
}

// A view the prefab gives the entity beside its model shows it (tints,
// the burrower's clips) while the rules that look at the model stay as
// they are without one: no link is kept. The model's own view comes first.
TEST_F(EntityModelViewTest, APresentationViewShowsTheEntityWithoutCountingAsItsModel) {
  auto* u = Spawn<BattleUnit>("burrower");
  EntityModelView* shown = Model(u->transform());
  auto* clips = shown->gameObject()->AddComponent<engine::Animation>();
  // Clips are found by name, and the name is the animation number as text. Both loop, so a clip
  // goes on playing until the other one takes over.
  clips->AddClip(std::to_string(BattleUnit::kBurrowedAnimation), 1.0f, engine::WrapMode::Loop);
  clips->AddClip(std::to_string(BattleUnit::kSurfacedAnimation), 1.0f, engine::WrapMode::Loop);
  u->SetPresentationView(shown);
  // GetModelView falls back to the presentation view while there is no model, and GetModel stays
  // null. Code that needs to know whether the unit has a model must ask GetModel.
  EXPECT_EQ(u->GetModelView(), shown);
  EXPECT_EQ(u->GetModel(), nullptr);

  u->SetHitTint(true);
  EXPECT_TRUE(shown->IsTinted()) << "a hit shows on the view";
  u->SetHitTint(false);
  EXPECT_FALSE(shown->IsTinted());
  auto* host = Spawn<CombatEntity>("host", [](CombatEntity& c) { c.SetId(31); });
  u->AddLinkedEntity(host);
  EXPECT_FALSE(u->HasLinkedEntity(31)) << "without a model the link rule is unchanged";
  EXPECT_EQ(shown->GetLinkMarker(), nullptr);

  // Surfaced while attacking, burrowed otherwise.
  u->active = true;
  u->ChangeState(BattleUnit::kStateAttacking);
  // ChangeState alone does not switch the clip here; UpdateBurrow reads the state and picks one,
  // so it is called after each change.
  u->UpdateBurrow();
  EXPECT_TRUE(clips->IsPlaying(std::to_string(BattleUnit::kSurfacedAnimation)));
  u->ChangeState(BattleUnit::kStateThinking);
  u->UpdateBurrow();
  EXPECT_TRUE(clips->IsPlaying(std::to_string(BattleUnit::kBurrowedAnimation)));
  EXPECT_FALSE(clips->IsPlaying(std::to_string(BattleUnit::kSurfacedAnimation)));

  EntityModelView* own = Model(u->transform());
  u->SetModel(own->gameObject());
  EXPECT_EQ(u->GetModelView(), own) << "the model's view comes first";
  // The model's view now comes first and has no Animation component, so the call finds no player
  // and must return quietly. The clips on the older view are no longer used.
  u->UpdateBurrow();  // no player on the model's view: nothing
}

// A commander whose prefab gave it a view beside its model opens its
// aura's ring on that view, under the commander.
TEST_F(EntityModelViewTest, ACommandersAuraOpensItsRingOnThePresentationView) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/unitring", [](engine::Transform* parent) {
    engine::GameObject* ring = engine::GameObject::Create("unit_ring", parent);
    ring->AddComponent<UnitRing>();
    return ring;
  });
  data.WriteModelBundle({{"unit_ring", "test/unitring"}});
  // Variant 2 of commander 3 chooses the aura's first description.
  data.WriteTable(std::string(ResourceNames::kCommanderVariantTable),
                  {{"2", "3", "model", "image", "unit_ring", "1", "0", "0", "1", "", "", "", "", "0"}});
  auto* commander = Spawn<CommanderUnit>("commander", [](CommanderUnit& u) {
    u.commanderId = 3;
    u.commanderVariant = 2;
  });
  EntityModelView* shown = Model(commander->transform());
  commander->SetPresentationView(shown);
  auto entry = std::make_shared<AuraSlotEntry>();
  // The radius of 3 is given in the first description, at index 0, the one the variant row
  // selects.
  entry->descriptions[0] = {1, {}, F(3)};
  // The key is the commander's id with its level. It is read from the spawned commander, so the
  // entry is found whatever level it starts with.
  host().auraSlots[{3, commander->GetLevel()}] = entry;
  host().mode = GameMode::Attack;
  // The table, slot entry and game mode are in place by now, as restarting the passive is what
  // looks them up and opens the ring.
  commander->RestartPassive();
  engine::GameObject* ring = shown->GetRangeRing();
  ASSERT_NE(ring, nullptr);
  // The ring goes under the view's parent, which here is the commander itself.
  EXPECT_EQ(ring->transform()->parent(), commander->transform());
  EXPECT_TRUE(ring->GetComponent<UnitRing>()->opening());
  EXPECT_EQ(commander->GetModel(), nullptr) << "the view is not the model";
}

// The order markers: the line from the commander and the point marker, tinted
// by the order (an attack's tint, else whether the point lies on the map).
TEST_F(EntityModelViewTest, OrderMarkersTakeTheAttackTintOrTheMapsTintAndFollowTheOrder) {
  // A 20 by 20 map, so x values of -1 and 21 in the orders below fall outside it on either side.
  MakeMap(20, 20);
  testing::ScopedBattleData data;
  // The order of the tints matters: 0 for a walk on the map, 1 for an attack, 2 for a walk off the
  // map.
  const std::vector<engine::Color> tints = {engine::Color(0.1f, 0.1f, 0.1f, 1.0f), engine::Color(0.5f, 0.0f, 0.0f, 1.0f),
                                            engine::Color(0.0f, 0.0f, 0.5f, 1.0f)};
  // The returned function holds copies of the tints and the line switch, so the registered prefab
  // does not depend on locals of this lambda. Both markers are built the same way, and the line
  // also gets its mesh component.
  auto marker = [this, tints](bool line) {
    return [this, tints, line](engine::Transform* parent) {
      EntityModelView* view = Model(parent);
      view->storedColours = tints;
      if (line) view->gameObject()->AddComponent<CommandLineMesh>();
      return view->gameObject();
    };
  };
  engine::Prefabs::Register("test/orderline", marker(true));
  engine::Prefabs::Register("test/orderpoint", marker(false));
  data.WriteModelBundle({{std::string(FixedMath::AssetName(14)), "test/orderline"},
                         {std::string(FixedMath::AssetName(17)), "test/orderpoint"}});
  auto* commander = Spawn<CommanderUnit>("commander", [](CommanderUnit& c) { c.commanderId = 3; });
  commander->SetPosition(F(5.0), F(5.0));
  auto* target = Spawn<CombatEntity>("target", [](CombatEntity& e) { e.category = kCategoryArmedStructure; });
  target->SetPosition(F(8.0), F(9.0));

  struct Order {
    const char* what;
    bool attack;
    float x, y;
    size_t tint;
  };
  // The orders go to the same commander one after another, so each must replace the tint left by
  // the last. The attack's target at (8, 9) is on the map too, which shows that the attack tint
  // wins over the map test.
  for (const Order& order : {Order{"a walk on the map", false, 2.0f, 3.0f, 0},
                             Order{"an attack", true, 8.0f, 9.0f, 1},
                             Order{"a walk off the map", false, -1.0f, 3.0f, 2},
                             Order{"a walk past the grid's height", false, 21.0f, 3.0f, 2}}) {
    if (order.attack) {
      commander->OrderAttack(target, true);
    } else {
      commander->OrderMove(F(order.x), F(order.y));
    }
    engine::GameObject* line = commander->lineMarker.Get();
    engine::GameObject* point = commander->pointMarker.Get();
    ASSERT_NE(line, nullptr) << order.what;
    ASSERT_NE(point, nullptr) << order.what;
    EXPECT_TRUE(line->activeSelf()) << order.what;
    EXPECT_EQ(point->transform()->parent(), commander->transform()) << order.what;
    // The commander stands at (5, 5) and the marker is its child, so a walk to (2, 3) puts the
    // marker at (-3, 0.01, -2). The 0.01 lifts it just off the ground.
    EXPECT_EQ(point->transform()->localPosition(), engine::Vector3(order.x - 5.0f, 0.01f, order.y - 5.0f)) << order.what;
    EXPECT_EQ(Colour(line->GetComponent<EntityModelView>(), 0), tints[order.tint]) << order.what;
    EXPECT_EQ(Colour(point->GetComponent<EntityModelView>(), 0), tints[order.tint]) << order.what;
  }

  // Markers shown suppressed are left alone by the commander's own hide.
  commander->ShowOrderMarkers(F(2.0), F(3.0), true, false);
  commander->HideOrderMarkers();
  EXPECT_TRUE(commander->lineMarker->activeSelf());
  // Showing the markers again without suppression lets the next hide work, so the suppression
  // belongs to the latest show and does not last.
  commander->ShowOrderMarkers(F(2.0), F(3.0), false, false);
  commander->HideOrderMarkers();
  EXPECT_FALSE(commander->lineMarker->activeSelf());
  EXPECT_FALSE(commander->pointMarker->activeSelf());
}

// A selected commander shows the lookups' selection effect under it, in the
// effect's own first colour; the commander's model keeps its colours.
TEST_F(EntityModelViewTest, ASelectedCommanderShowsTheSelectionEffectInItsOwnFirstColour) {
  testing::ScopedBattleData data;
  const engine::Color first(0.3f, 0.6f, 0.9f, 1.0f);
  engine::Prefabs::Register("test/selection", [this, first](engine::Transform* parent) {
    EntityModelView* view = Model(parent);
    // The second colour is plain red and the model itself starts with another one, so neither a
    // wrong index nor a missing tint could pass for the first stored colour.
    view->storedColours = {first, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)};
    return view->gameObject();
  });
  data.WriteModelBundle({{std::string(FixedMath::AssetName(5)), "test/selection"}});
  auto* commander = Spawn<CommanderUnit>("commander", [](CommanderUnit& c) { c.commanderId = 3; });
  EntityModelView* own = Model(commander->transform());
  const engine::Color ownColour = Colour(own, 0);

  // For a commander this call also brings up the selection effect, which HideRangeRing removes
  // again below.
  commander->ShowRangeRing();
  engine::GameObject* effect = commander->GetSelectionEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->parent(), commander->transform());
  EXPECT_EQ(effect->transform()->localPosition(), engine::Vector3(0.0f, 0.01f, 0.0f));
  EXPECT_EQ(Colour(effect->GetComponent<EntityModelView>(), 0), first);
  // The effect sits under the same commander as the model, so a tint sent to the wrong view would
  // show up here.
  EXPECT_EQ(Colour(own, 0), ownColour);
  commander->ShowRangeRing();
  EXPECT_EQ(commander->GetSelectionEffect(), effect) << "made once";

  commander->HideRangeRing();
  EXPECT_EQ(commander->GetSelectionEffect(), nullptr);
}

// A model event's new model is told the unit's category and side.
TEST_F(EntityModelViewTest, AModelEventTellsTheNewModelsViewTheUnitsSide) {
  testing::ScopedBattleData data;
  const ScriptAction event = UnitModelEvent(data);
  for (const bool defending : {false, true}) {
    // The side is set in the spawn callback, before the event, because the new model's view is
    // told it when it is put on.
    auto* unit = Spawn<BattleUnit>("unit", [defending](BattleUnit& u) { u.seeker = defending; });
    unit->OnAnimationEvent(event);
    ASSERT_NE(unit->GetModel(), nullptr);
    const auto* view = unit->GetModel()->GetComponent<EntityModelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetViewKind(), unit->GetCategory());
    // The view gets the side as a number: 1 for a defender, 0 for an attacker.
    EXPECT_EQ(view->GetViewValue(), defending ? 1 : 0);
  }
}

// A defender's model event shows its side marker under the model; an
// attacker and a repair worker (which does without) show none.
TEST_F(EntityModelViewTest, AModelEventShowsTheSideMarkerUnderADefendersModel) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register(std::string(EntityModelView::kSideMarkerPrefab),
                            [](engine::Transform* parent) { return engine::GameObject::Create("side", parent); });
  const ScriptAction event = UnitModelEvent(data);
  struct Case {
    bool defending;
    bool hidesMarker;
    bool shown;
  };
  // A defender shows the marker, an attacker does not, and a defender that called HideSideMarker
  // before the event does not either.
  for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    auto* unit = Spawn<BattleUnit>("unit", [c](BattleUnit& u) {
      u.seeker = c.defending;
      if (c.hidesMarker) u.HideSideMarker();
    });
    unit->OnAnimationEvent(event);
    ASSERT_NE(unit->GetModel(), nullptr);
    const auto* view = unit->GetModel()->GetComponent<EntityModelView>();
    ASSERT_NE(view, nullptr);
    engine::GameObject* marker = view->GetSideMarker();
    ASSERT_EQ(marker != nullptr, c.shown) << "defending " << c.defending << ", hides " << c.hidesMarker;
    if (marker == nullptr) continue;
    EXPECT_EQ(marker->transform()->parent(), view->transform());
    EXPECT_TRUE(marker->activeSelf());
    // Switched off by hand to show that ShowSideMarker turns the existing marker on again instead
    // of adding another one under the model.
    marker->SetActive(false);
    unit->GetModelView()->ShowSideMarker();
    EXPECT_EQ(view->GetSideMarker(), marker) << "made once, shown again";
    EXPECT_TRUE(marker->activeSelf());
  }
}

// A unit carrying a height per level stands the model its event puts on at
// its level's height, the last entry past the table; without one the model
// keeps the height it was placed at.
TEST_F(EntityModelViewTest, AModelEventStandsTheModelAtTheUnitsLevelHeight) {
  testing::ScopedBattleData data;
  const ScriptAction event = UnitModelEvent(data);
  struct Case {
    bool carries;
    int32_t level;
    float height;
  };
  // The level is used as the index itself: level 2 reads entry 2, which is 0.75. Level 9 is past
  // the four entries and takes the last, 1.5. A unit without the component keeps the prefab's
  // height, 0.
  for (const Case c : {Case{true, 2, 0.75f}, Case{true, 9, 1.5f}, Case{false, 2, 0.0f}}) {
    auto* unit = Spawn<BattleUnit>("unit", [c](BattleUnit& u) {
      if (c.carries) u.gameObject()->AddComponent<UnitLevelHeight>()->heights = {0.0f, 0.25f, 0.75f, 1.5f};
      u.SetLevel(c.level);
    });
    unit->OnAnimationEvent(event);
    ASSERT_NE(unit->GetModel(), nullptr);
    EXPECT_FLOAT_EQ(unit->GetModel()->transform()->localPosition().y, c.height)
        << "carries " << c.carries << ", level " << c.level;
  }
}

// A model assembly's manager runs its parts' outlines and effects. A tint
// pauses the effects in the view's children (they leave the manager and
// rest at their own scale) and its restore runs them again; a highlight of
// a view with a parent, and the renderers' switch, detach the outlines, so
// the highlight's outline colour stays. A disabled manager is left as it is.
TEST_F(EntityModelViewTest, ATintPausesTheModelsEffectsAndAHighlightDetachesItsOutlines) {
  // The manager sits on the parent, the view is its child, and the effects and outlines are on the
  // view's parts. So the parts must find a manager several levels above them.
  engine::GameObject* assembly = engine::GameObject::Create("assembly");
  auto* manager = assembly->AddComponent<ModelComponentManager>();
  EntityModelView* view = Model(assembly->transform());
  std::vector<EffectComponent*> effects;
  std::vector<OutlineComponent*> outlines;
  for (const auto& r : view->renderers) {
    effects.push_back(r->gameObject()->AddComponent<EffectComponent>());
    outlines.push_back(r->gameObject()->AddComponent<OutlineComponent>());
    outlines.back()->SetColour(view->colourB);
  }
  // No Step has run yet, so the parts join the manager as soon as they are added. They need the
  // manager to be there first.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(manager->Holds(*effects[i]));
    EXPECT_EQ(outlines[i]->runState, OutlineComponent::kRunning);
  }
  // One step lets the manager run its parts: the effect changes its part's scale, and the outline
  // writes its colour into the material.
  Step(0.1f);
  engine::Transform* part = effects[0]->transform();
  EXPECT_NE(part->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f)) << "the effect runs";
  EXPECT_EQ(view->renderers[0]->material()->GetColor(EntityModelView::kSwapColourProperty), view->colourB);

  // Of the two kinds of part, the tint touches the effects. A paused effect is disabled, idle and
  // out of the manager, and restoring the tint puts all three back.
  view->TintGreen();
  for (EffectComponent* effect : effects) {
    EXPECT_FALSE(effect->enabled());
    EXPECT_EQ(effect->runState, EffectComponent::kIdle);
    EXPECT_FALSE(manager->Holds(*effect));
  }
  EXPECT_EQ(part->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f)) << "a paused effect rests";
  // A further step shows that the paused effect really has stopped, and was not just reset for one
  // frame.
  Step(0.1f);
  EXPECT_EQ(part->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  view->RestoreTint();
  EXPECT_TRUE(effects[1]->enabled());
  EXPECT_TRUE(manager->Holds(*effects[1]));
  Step(0.1f);
  EXPECT_NE(part->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f)) << "runs again";

  // The highlight writes its own red into the property the outlines use. An outline still running
  // would write colourB over it on the next step, so they are detached first.
  view->ApplyHighlight();
  for (OutlineComponent* outline : outlines) {
    EXPECT_EQ(outline->runState, OutlineComponent::kIdle);
    EXPECT_FALSE(manager->Holds(*outline));
  }
  Step(0.1f);
  EXPECT_EQ(view->renderers[0]->material()->GetColor(EntityModelView::kSwapColourProperty),
            engine::Color(1.0f, 0.0f, 0.0f, 1.0f))
      << "the highlight's outline stays";
  // Switches the shared flag off before the next view is tried.
  view->RemoveHighlight();

  // A view without a parent swaps its shader alone; its outlines stay.
  EntityModelView* alone = Model();
  // Here the manager is on the view's own object, and the view has no parent.
  alone->gameObject()->AddComponent<ModelComponentManager>();
  auto* own = alone->renderers[0]->gameObject()->AddComponent<OutlineComponent>();
  alone->ApplyHighlight();
  EXPECT_EQ(own->runState, OutlineComponent::kRunning);
  alone->RemoveHighlight();
  alone->SetRenderersFlag(true);
  EXPECT_EQ(own->runState, OutlineComponent::kIdle) << "the renderers' switch detaches";

  // A disabled manager keeps what it holds; the part still goes idle.
  auto* kept = alone->renderers[1]->gameObject()->AddComponent<EffectComponent>();
  auto* sleeping = alone->GetComponent<ModelComponentManager>();
  // Disabled before the detach. The part goes idle and is disabled as usual, but a disabled
  // manager does not take it off its list.
  sleeping->SetEnabled(false);
  EffectComponent::Detach(kept);
  EXPECT_TRUE(sleeping->Holds(*kept));
  EXPECT_EQ(kept->runState, EffectComponent::kIdle);
  EXPECT_FALSE(kept->enabled());
  // Null is accepted by both, so callers need not check for a missing part.
  EffectComponent::Detach(nullptr);
  OutlineComponent::Detach(nullptr);
}

// An outline writes its colour only where its material lost it, and then
// in the frame after, as when it wrote every frame: another write of the
// property (the highlight's red on a view alone), a shared material put in
// the slot (copied for the renderer, the shared one left alone), a material
// given as the renderer's own, a new colour. In between, and with no effect
// to run, the manager's frame hook sleeps.
TEST_F(EntityModelViewTest, AnOutlineDrawsItsColourAgainWhereverItsMaterialLostIt) {
  using Hook = engine::MonoBehaviour::Hook;
  EntityModelView* alone = Model();
  auto* manager = alone->gameObject()->AddComponent<ModelComponentManager>();
  engine::Renderer* renderer = alone->renderers[0].Get();
  auto* outline = renderer->gameObject()->AddComponent<OutlineComponent>();
  outline->SetColour(alone->colourB);
  // Compares with the outline's present colour and not a fixed one, so the same check still works
  // in the case that changes the colour.
  const auto outlined = [&] {
    return renderer->material()->GetColor(EntityModelView::kSwapColourProperty) == outline->colour();
  };
  Step(0.1f);
  ASSERT_TRUE(outlined());
  EXPECT_TRUE(manager->hookSleeping(Hook::LateUpdate));
  // The version tells whether a vector or colour was written to the material. If it is the same
  // after another step, the outline saw its colour in place and left the material alone.
  const uint64_t drawn = renderer->sharedMaterial()->vectorsVersion();
  Step(0.1f);
  EXPECT_EQ(renderer->sharedMaterial()->vectorsVersion(), drawn) << "nothing lost, nothing written";

  // The material has no shader and does not hold the outline's colour, so an outline that failed
  // to write would be noticed.
  const auto shared = std::make_shared<engine::Material>(nullptr);
  struct Case {
    const char* what;
    std::function<void()> disturb;
  };
  // Each case makes the material lose the outline's colour in another way. They run in order on
  // one renderer and are not undone, so later ones start from the material the earlier ones left.
  const Case cases[] = {
      {"the highlight's red", [&] { alone->ApplyHighlight(); }},
      {"a shared material", [&] { renderer->SetSharedMaterial(shared); }},
      {"an own material", [&] { renderer->SetMaterial(std::make_shared<engine::Material>(nullptr)); }},
      {"a new colour", [&] { outline->SetColour(engine::Color(0.1f, 0.9f, 0.1f, 1.0f)); }},
  };
  for (const Case& c : cases) {
    c.disturb();
    // A single step is allowed for the repair. The hook has to wake, write the colour and be
    // asleep again by the end of it.
    Step(0.1f);
    EXPECT_TRUE(outlined()) << c.what;
    EXPECT_EQ(outline->runState, OutlineComponent::kRunning) << c.what;
    EXPECT_TRUE(manager->hookSleeping(Hook::LateUpdate)) << c.what;
  }
  // The shared material was put in the renderer's slot and must still lack the colour. Writing to
  // it would have changed any other renderer that used it.
  EXPECT_EQ(shared->GetColor(EntityModelView::kSwapColourProperty), engine::Color::clear)
      << "the outline wrote the renderer's copy";

  // An effect runs every frame; once it leaves, the hook sleeps again.
  auto* effect = alone->renderers[1]->gameObject()->AddComponent<EffectComponent>();
  Step(0.1f);
  Step(0.1f);
  // The hook must stay awake while an effect is held, since the scale changes with time, unlike an
  // outline's colour.
  EXPECT_FALSE(manager->hookSleeping(Hook::LateUpdate));
  EXPECT_NE(effect->transform()->localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EffectComponent::Detach(effect);
  Step(0.1f);
  EXPECT_TRUE(manager->hookSleeping(Hook::LateUpdate));
}

// A new model wears the skin of the unit's type and level (a decoy only on
// its first renderer and what hangs under it; a marked model its second in
// the (1, 1) skin), and a ground unit's model stands shifted off its place
// with the effect child and the view offset beside it.
TEST_F(EntityModelViewTest, AModelEventDressesTheModelInItsSkinAndShiftsGroundUnitsApart) {
  testing::ScopedBattleData data;
  // Rows are type, level and skin. The units below have level 3, so types 2 and 13 find a skin and
  // type 4 finds none. The (1, 1) row is there for the marked model.
  data.WriteTable(std::string(ResourceNames::kUnitSkinTable),
                  {{"1", "1", "skin_plain"}, {"2", "3", "skin_two"}, {"13", "3", "skin_decoy"}});
  data.WriteTextures({"skin_plain", "skin_two", "skin_decoy"});
  engine::Prefabs::Register("test/skinned", [this](engine::Transform* parent) {
    EntityModelView* view = Model(parent);
    view->transform()->SetLocalPosition(engine::Vector3{1.0f, 0.0f, 2.0f});
    // A part drawn under the first renderer.
    engine::GameObject* under = engine::GameObject::Create("under", view->renderers[0]->transform());
    // This renderer is not in the view's own list, so it is dressed only when the skin is also
    // applied to what hangs under the first renderer.
    under->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(original));
    return view->gameObject();
  });
  // One prefab under two names. The ending of the second name is what marks the model, so the
  // cases differ by name alone.
  data.WriteUnitModelBundle({{"plain", "test/skinned"}, {"plain_shared_skin", "test/skinned"}});
  // With the service off the shift comes out as a fixed -0.4, which lets the cases below compare
  // exact positions.
  RandomService::Instance().SetEnabled(false);
  // Reads the texture from the renderer's own material and gives a fixed word when it has none, so
  // a part left undressed can be compared like the others.
  const auto skinOf = [](engine::Renderer* r) {
    auto texture = r->material()->mainTexture();
    return texture ? texture->name() : std::string("none");
  };

  struct Case {
    const char* what;
    int32_t type;
    int32_t layer;
    const char* model;
    std::vector<std::string> skins;  // the two renderers, then the part under the first
    float shift;
  };
  // Ground and air units are shifted, layer 3 is not. The decoy leaves its second renderer bare
  // but dresses the part under the first; the marked model takes the (1, 1) skin on its second
  // renderer.
  for (const Case& c : {Case{"a ground unit", 2, kLayerGround, "plain", {"skin_two", "skin_two", "none"}, -0.4f},
                        Case{"an air unit", 2, kLayerAir, "plain", {"skin_two", "skin_two", "none"}, -0.4f},
                        Case{"a wall unit", 2, 3, "plain", {"skin_two", "skin_two", "none"}, 0.0f},
                        Case{"a decoy", 13, 3, "plain", {"skin_decoy", "none", "skin_decoy"}, 0.0f},
                        Case{"a marked model", 2, 3, "plain_shared_skin", {"skin_two", "skin_plain", "none"}, 0.0f},
                        Case{"a level without skin", 4, 3, "plain", {"none", "none", "none"}, 0.0f}}) {
    auto* unit = Spawn<BattleUnit>("unit", [&c](BattleUnit& u) {
      u.SetTypeId(c.type);
      u.SetLevel(3);
      u.movementLayer = c.layer;
      engine::GameObject::Create(BattleUnit::kEffectChild, u.transform());
    });
    // The qualified name calls the base class's version directly, so the unit's own Step does not
    // run and nothing else moves it before the checks.
    unit->BattleEntity::Step();  // its start only
    // Read after the start and before the event, so the difference later is due to the model
    // alone.
    const engine::Vector3 offset = unit->GetViewOffset();
    unit->OnAnimationEvent(ModelEventFor(c.model));
    ASSERT_NE(unit->GetModelView(), nullptr) << c.what;
    EntityModelView* view = unit->GetModelView();
    EXPECT_EQ(skinOf(view->renderers[0].Get()), c.skins[0]) << c.what;
    EXPECT_EQ(skinOf(view->renderers[1].Get()), c.skins[1]) << c.what;
    EXPECT_EQ(skinOf(view->renderers[0]->transform()->Find("under")->GetComponent<engine::MeshRenderer>()), c.skins[2])
        << c.what;
    const engine::Vector3 shift{c.shift, 0.0f, c.shift};
    // The prefab stands at (1, 0, 2), so a shift of -0.4 puts the model at (0.6, 0, 1.6). The
    // shift is added to the prefab's place and does not replace it.
    EXPECT_EQ(unit->GetModel()->transform()->localPosition(), engine::Vector3(1.0f, 0.0f, 2.0f) + shift) << c.what;
    EXPECT_EQ(unit->GetViewOffset(), offset + shift) << c.what;
    if (c.shift != 0.0f) {
      // The effect child stands at the shift itself, without the prefab's offset, and a little
      // above the ground.
      EXPECT_EQ(unit->transform()->Find(BattleUnit::kEffectChild)->localPosition(),
                engine::Vector3(c.shift, 0.001f, c.shift))
          << c.what;
      // A second model moves the view offset by its own shift only.
      unit->OnAnimationEvent(ModelEventFor(std::string(c.model) + "_shared_skin"));
      // The old model's shift has to be taken off before the new one is added; otherwise the
      // offset would have moved by -0.8 after the second model.
      EXPECT_EQ(unit->GetViewOffset(), offset + shift) << c.what;
    }
  }

  // With the random service on, the shift is drawn within 0.4 each way and
  // the effect child stands where the model was moved to.
  RandomService::Instance().SetEnabled(true);
  auto* unit = Spawn<BattleUnit>("unit", [](BattleUnit& u) {
    u.SetTypeId(2);
    engine::GameObject::Create(BattleUnit::kEffectChild, u.transform());
  });
  unit->BattleEntity::Step();  // its start only
  unit->OnAnimationEvent(ModelEventFor("plain"));
  // Taking off the prefab's own place leaves the drawn shift, which cannot be known beforehand and
  // is therefore checked by its range.
  const engine::Vector3 at = unit->GetModel()->transform()->localPosition() - engine::Vector3(1.0f, 0.0f, 2.0f);
  EXPECT_LE(std::abs(at.x), 0.4f);
  EXPECT_LE(std::abs(at.z), 0.4f);
  EXPECT_EQ(unit->transform()->Find(BattleUnit::kEffectChild)->localPosition(), engine::Vector3(at.x, 0.001f, at.z));
}

// A drop-in's start: in the home base its vehicle hovers on its pad, in a
// battle it waits 35 above; either way it wears the skin of the unit's type
// and level. A burrower in the home base hides its trail.
TEST_F(EntityModelViewTest, ADropInStartsHoveringAtHomeOrHighInBattleInItsSkin) {
  testing::ScopedBattleData data;
  // The 16 is the type number the drop-in unit is looked up by, together with level 2. The unit
  // below is given a troop type and no separate type id.
  data.WriteTable(std::string(ResourceNames::kUnitSkinTable), {{"16", "2", "skin_drop"}});
  data.WriteTextures({"skin_drop"});
  // The child starts switched off, so finding it active later proves that the unit's start
  // switched it on.
  const auto child = [](BattleUnit& u, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, u.transform());
    go->SetActive(false);
    return go;
  };
  for (const bool home : {true, false}) {
    auto* unit = Spawn<BattleUnit>("drop", [&](BattleUnit& u) {
      u.SetTroopType(TroopType::DropIn);
      u.SetLevel(2);
      u.homeBase = home;
      engine::GameObject* vehicle = child(u, BattleUnit::kDropVehicleChild);
      vehicle->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(original));
      // The clip belongs to the vehicle and not to the unit, so the start has to look for the
      // player on that child.
      vehicle->AddComponent<engine::Animation>()->AddClip(BattleUnit::kHoverClip, 1.0f);
      child(u, BattleUnit::kHomePadChild);
    });
    unit->BattleEntity::Step();  // its start only
    engine::Transform* vehicle = unit->transform()->Find(BattleUnit::kDropVehicleChild);
    auto* clip = vehicle->gameObject()->GetComponent<engine::Animation>();
    EXPECT_TRUE(vehicle->gameObject()->activeSelf()) << home;
    // The pad is switched on at home and stays off in battle, while the vehicle is switched on in
    // both.
    EXPECT_EQ(unit->transform()->Find(BattleUnit::kHomePadChild)->gameObject()->activeSelf(), home);
    EXPECT_EQ(clip->IsPlaying(BattleUnit::kHoverClip), home);
    if (home) {
      EXPECT_EQ(clip->wrapMode(), engine::WrapMode::Loop);
      EXPECT_TRUE(unit->IsTargetable()) << "a home figure stays as it was";
    } else {
      EXPECT_EQ(vehicle->localPosition().y, 35.0f);
      // Waiting high up, the unit cannot be targeted yet; a figure at home is not affected by
      // this.
      EXPECT_FALSE(unit->IsTargetable());
    }
    EXPECT_EQ(vehicle->GetComponent<engine::MeshRenderer>()->material()->mainTexture()->name(), "skin_drop") << home;
  }

  // A burrower in battle starts in play and thinking in its own attack
  // mode, whatever it was spawned with; at home it keeps them.
  for (const bool home : {true, false}) {
    // Spawned with attack mode 3 and inactive, values that differ from what a battle start sets.
    // The test can then tell values that were overwritten from values left alone.
    auto* unit = Spawn<BattleUnit>("burrower", [&](BattleUnit& u) {
      u.SetTroopType(TroopType::Burrower);
      u.homeBase = home;
      u.attackMode = 3;
      u.active = false;
      engine::GameObject::Create(BattleUnit::kBurrowHomeChild, u.transform());
    });
    unit->BattleEntity::Step();  // its start only
    // The child is created active, so at home the start must switch it off, and in battle it must
    // leave it on.
    EXPECT_EQ(unit->transform()->Find(BattleUnit::kBurrowHomeChild)->gameObject()->activeSelf(), !home);
    EXPECT_EQ(unit->attackMode, home ? 3 : BattleUnit::kBurrowerAttackMode) << home;
    // The starting attack mode is a copy taken after the mode has been settled, so in battle it
    // holds the burrower's own mode and not the 3 from the spawn.
    EXPECT_EQ(unit->startAttackMode, unit->attackMode) << home;
    EXPECT_EQ(unit->active, !home) << home;
    if (!home) {
      EXPECT_EQ(unit->GetState(), BattleUnit::kStateThinking);
    }
  }
}
}  // namespace
}  // namespace game
