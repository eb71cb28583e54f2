/*
 * Checks how prefab templates and their clones behave, using one registered prefab whose builder
 * counts its own runs. The Box component records when Awake and Start reach it, which shows that
 * templates stay asleep and that clones wake only once fully built. The remaining tests cover
 * poses under a parent, objects that came from no prefab, and builders that fail.
 */
#include "engine/assets/Instantiate.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/AssetsTestFixture_test.h"

namespace engine {
namespace {

// A prefab's component: its field is bound by the builder, before Awake.
class Box : public MonoBehaviour {
 public:
  Transform* label = nullptr;
  int awakeCount = 0;
  // Recorded inside Awake, because looking at `label` later could not tell whether it was bound in
  // time.
  bool labelBoundAtAwake = false;
  int startCount = 0;
  void Awake() override {
    ++awakeCount;
    labelBoundAtAwake = label != nullptr;
  }
  void Start() override { ++startCount; }
  int Add(int a, int b) const { return a + b; }
};

class InstantiateTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Registered after the base SetUp has restarted the asset services. The builder captures the
    // fixture so that it can count into `builds_`.
    Prefabs::Register("UI/Box", [this](Transform* parent) {
      ++builds_;
      GameObject* root = GameObject::Create("Box", parent);
      // A position other than zero, so that a clone which lost it would be noticed.
      root->transform()->SetLocalPosition(Vector3(0, 5, 0));
      // The component is added before its label exists. labelBoundAtAwake can therefore be true
      // only if Awake waits until the builder has finished.
      auto* box = root->AddComponent<Box>();
      box->label = GameObject::Create("Label", root->transform())->transform();
      return root;
    });
  }
  // Counts the template's build too: the first load makes it 1 and the first Instantiate 2.
  int builds_ = 0;
};

TEST_F(InstantiateTest, TemplateIsKeptInactiveAndCallable) {
  GameObject* prefab = Resources::Load<GameObject>("UI/Box");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("UI/Box"), prefab);
  // The second load returned the same template without running the builder again.
  EXPECT_EQ(builds_, 1);
  EXPECT_FALSE(prefab->activeSelf());
  EXPECT_FALSE(prefab->activeInHierarchy());
  EXPECT_TRUE(prefab->keptAcrossLoads());
  EXPECT_EQ(prefab->name(), "Box");
  Box* box = prefab->GetComponent<Box>();
  ASSERT_NE(box, nullptr);
  // Plain methods work on a template's component although it never woke.
  EXPECT_EQ(box->Add(2, 3), 5);

  // The template does bear the name "Box", yet searches by name or by type must pass over it.
  EXPECT_EQ(GameObject::Find("Box"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Box>(), nullptr);
  // Even a step of the runtime must not wake or start the template's component.
  Step();
  EXPECT_EQ(box->awakeCount, 0);
  EXPECT_EQ(box->startCount, 0);
  EXPECT_EQ(Resources::LoadAll<GameObject>("UI"), std::vector<GameObject*>{prefab});

  // Kept across a scene load; rebuilt once destroyed.
  SceneManager::RegisterScene(0, "Next", [] {});
  SceneManager::LoadScene(0);
  EXPECT_EQ(Resources::Load<GameObject>("UI/Box"), prefab);
  Object::DestroyImmediate(prefab);
  GameObject* rebuilt = Resources::Load<GameObject>("UI/Box");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->alive());
  EXPECT_EQ(builds_, 2);
}

TEST_F(InstantiateTest, InstantiateRunsTheBuilderAndWakesTheClone) {
  GameObject* prefab = Resources::Load<GameObject>("UI/Box");
  GameObject* clone = Instantiate(prefab);
  ASSERT_NE(clone, nullptr);
  // One build for the template and one for the clone: cloning runs the builder and does not copy
  // the template's tree.
  EXPECT_EQ(builds_, 2);
  EXPECT_NE(clone, prefab);
  EXPECT_EQ(clone->name(), "Box(Clone)");
  EXPECT_TRUE(clone->activeInHierarchy());
  EXPECT_EQ(clone->transform()->parent(), nullptr);
  // The clone has no parent, so its world position equals the local (0, 5, 0) taken from the
  // template.
  EXPECT_EQ(clone->transform()->position(), Vector3(0, 5, 0));
  EXPECT_EQ(clone->transform()->childCount(), 1);
  Box* box = clone->GetComponent<Box>();
  EXPECT_EQ(box->awakeCount, 1);
  EXPECT_TRUE(box->labelBoundAtAwake);
  // Each build makes its own label, so the clone must not point into the template's tree.
  EXPECT_NE(box->label, prefab->GetComponent<Box>()->label);
  EXPECT_EQ(prefab->GetComponent<Box>()->awakeCount, 0);
  EXPECT_EQ(GameObject::Find("Box(Clone)"), clone);
  // Awake has already run inside Instantiate; Start is looked for only after this step.
  Step();
  EXPECT_EQ(box->startCount, 1);

  // An instance is instantiated by building it again too.
  GameObject* second = Instantiate(Ref<GameObject>(clone));
  // Template, clone, and now the clone of the clone.
  EXPECT_EQ(builds_, 3);
  EXPECT_EQ(second->name(), "Box(Clone)(Clone)");
  // An instance remembers its prefab path, which is what lets it be rebuilt in turn.
  EXPECT_EQ(Prefabs::SourcePathOf(second), "UI/Box");
  EXPECT_EQ(second->GetComponent<Box>()->awakeCount, 1);
}

TEST_F(InstantiateTest, PoseAndParent) {
  GameObject* prefab = Resources::Load<GameObject>("UI/Box");
  GameObject* parent = GameObject::Create("Parent");
  // Moved and turned, so that local and world values differ and a mix-up of the two would show
  // below.
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));

  GameObject* local = Instantiate(prefab, parent->transform());
  EXPECT_EQ(local->transform()->parent(), parent->transform());
  // Without a pose the template's position is read as local to the parent, not as a world
  // position.
  EXPECT_EQ(local->transform()->localPosition(), Vector3(0, 5, 0));

  const Quaternion turn = Quaternion::Euler(0, 0, 30);
  GameObject* placed = Instantiate(prefab, Vector3(1, 2, 3), turn, parent->transform());
  EXPECT_EQ(placed->transform()->parent(), parent->transform());
  EXPECT_EQ(placed->transform()->position(), Vector3(1, 2, 3));
  // Compared by angle with a small tolerance, since the rotation passes through the parent's
  // inverse and back and picks up rounding.
  EXPECT_TRUE(Quaternion::Angle(placed->transform()->rotation(), turn) < 0.01f);

  GameObject* top = Instantiate(prefab, Vector3(4, 4, 4), Quaternion::identity);
  EXPECT_EQ(top->transform()->parent(), nullptr);
  EXPECT_EQ(top->transform()->position(), Vector3(4, 4, 4));

  // An inactive parent: the clone waits to wake until the parent is active.
  parent->SetActive(false);
  GameObject* sleeping = Instantiate(prefab, parent->transform());
  EXPECT_EQ(sleeping->GetComponent<Box>()->awakeCount, 0);
  // Activating the parent delivers the delayed Awake, and the count shows that it comes once.
  parent->SetActive(true);
  EXPECT_EQ(sleeping->GetComponent<Box>()->awakeCount, 1);
}

TEST_F(InstantiateTest, PlainObjectsCopyNameAndTransformOnly) {
  GameObject* plain = GameObject::Create("Plain");
  plain->transform()->SetLocalPosition(Vector3(1, 2, 3));
  plain->transform()->SetLocalScale(Vector3(2, 2, 2));
  // The component and the child are there to be left out: the copy below must have neither.
  plain->AddComponent<Box>();
  GameObject::Create("Child", plain->transform());

  GameObject* copy = Instantiate(plain);
  EXPECT_EQ(copy->name(), "Plain(Clone)");
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(copy->GetComponent<Box>(), nullptr);
  EXPECT_EQ(copy->transform()->childCount(), 0);
  EXPECT_TRUE(log().Contains("'Plain' was not built from a prefab"));

  // The cast selects the overload taking a pointer.
  EXPECT_THROW(Instantiate(static_cast<GameObject*>(nullptr)), std::invalid_argument);
  // Taken while the object is alive, so the Ref outlives what it points to and Instantiate must
  // treat it like null.
  Ref<GameObject> gone(plain);
  Object::DestroyImmediate(plain);
  EXPECT_THROW(Instantiate(gone), std::invalid_argument);
}

TEST_F(InstantiateTest, FailingBuildersLeaveNothingBehind) {
  Prefabs::Register("UI/Throws", [](Transform* parent) -> GameObject* {
    // Leaves a half-built object behind before throwing, which the final object count must not
    // show.
    GameObject::Create("Half", parent);
    throw std::runtime_error("builder fault");
  });
  Prefabs::Register("UI/Empty", [](Transform*) -> GameObject* { return nullptr; });
  // Taken after registration and before both loads, so a leftover from either failure would change
  // the count.
  const size_t before = runtime().objectCount();
  // The builder's own exception comes through Load, whereas a builder that returns null gives a
  // null result and a log message.
  EXPECT_THROW(Resources::Load<GameObject>("UI/Throws"), std::runtime_error);
  EXPECT_EQ(Resources::Load<GameObject>("UI/Empty"), nullptr);
  EXPECT_TRUE(log().Contains("the builder of 'UI/Empty' made no object"));
  EXPECT_EQ(runtime().objectCount(), before);
}

}  // namespace
}  // namespace engine
