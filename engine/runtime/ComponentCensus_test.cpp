#include "engine/runtime/ComponentCensus.h"

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "testing/RuntimeFixture.h"

namespace engine {

// Outside the anonymous namespace, so that its census name is plain.
class CensusProbe : public MonoBehaviour {};
class CensusPlain : public Component {};

namespace {

const ComponentKind& KindNamed(const std::string& name) {
  const ComponentKind* kind = ComponentCensus::Current()->Find(name);
  if (kind == nullptr) throw std::runtime_error("no kind " + name);
  return *kind;
}

TEST_F(RuntimeTest, TheCensusCountsInstancesAndTheFramesTheyRan) {
  EXPECT_EQ(ComponentCensus::Current(), nullptr) << "a runtime counts nothing until asked";
  ComponentCensus::Open();
  EXPECT_EQ(ComponentCensus::Current()->Find("CensusProbe"), nullptr);
  GameObject* a = GameObject::Create("a");
  a->AddComponent<CensusProbe>();
  GameObject* held = GameObject::Create("held");
  held->SetActive(false);
  held->AddComponent<CensusProbe>();  // a kept template: never awake
  held->AddComponent<CensusPlain>();
  Step(0.1f);
  Step(0.1f);
  EXPECT_EQ(KindNamed("CensusProbe").created, 2);
  EXPECT_EQ(KindNamed("CensusProbe").frames, 2);
  EXPECT_EQ(KindNamed("CensusPlain").frames, 2);  // plain: alive is running

  // Switched off, deactivated or destroyed, it stops counting frames.
  a->GetComponent<CensusProbe>()->SetEnabled(false);
  Step(0.1f);
  a->GetComponent<CensusProbe>()->SetEnabled(true);
  Step(0.1f);
  a->SetActive(false);
  Step(0.1f);
  a->SetActive(true);
  Step(0.1f);
  Object::Destroy(a);
  Object::Destroy(held);
  Step(0.1f);
  Step(0.1f);
  EXPECT_EQ(KindNamed("CensusProbe").frames, 4);
  EXPECT_EQ(KindNamed("CensusProbe").running, 0);
  EXPECT_EQ(KindNamed("CensusProbe").live, 0);
  EXPECT_EQ(KindNamed("CensusPlain").frames, 6);

  // A template woken later counts from then on; the list is sorted by name.
  GameObject* late = GameObject::Create("late");
  late->SetActive(false);
  late->AddComponent<CensusProbe>();
  late->SetActive(true);
  Step(0.1f);
  EXPECT_EQ(KindNamed("CensusProbe").frames, 5);
  // Switched off and on again inside a frame, it runs at the frame's end: one
  // frame; read between frames, nothing is counted twice.
  late->GetComponent<CensusProbe>()->SetEnabled(false);
  late->GetComponent<CensusProbe>()->SetEnabled(true);
  Step(0.1f);
  EXPECT_EQ(KindNamed("CensusProbe").frames, 6);
  // Made and destroyed at once between two frames: no frame.
  GameObject* brief = GameObject::Create("brief");
  brief->AddComponent<CensusPlain>();
  Object::DestroyImmediate(brief);
  Step(0.1f);
  EXPECT_EQ(KindNamed("CensusPlain").frames, 6);
  EXPECT_EQ(KindNamed("CensusPlain").created, 2);
  const auto kinds = ComponentCensus::Current()->Kinds();
  EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end(),
                             [](const ComponentKind* x, const ComponentKind* y) { return x->name < y->name; }));
}

TEST_F(RuntimeTest, APrefabAskedForThatNoBuilderServesIsCountedByPath) {
  ComponentCensus::Open();
  Prefabs::Register("census/served", [](Transform* parent) { return GameObject::Create("served", parent); });
  EXPECT_NE(Prefabs::Build("census/served", nullptr, true, [](GameObject&) {}), nullptr);
  EXPECT_TRUE(ComponentCensus::Current()->MissingPrefabs().empty());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Prefabs::Build("census/absent", nullptr, true, [](GameObject&) {}), nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("census/absent_too"), nullptr);
  const std::map<std::string, int64_t> expected{{"census/absent", 2}, {"census/absent_too", 1}};
  EXPECT_EQ(ComponentCensus::Current()->MissingPrefabs(), expected);
  Prefabs::Unregister("census/served");
}

}  // namespace
}  // namespace engine
