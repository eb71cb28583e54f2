/*
 * Checks the object life cycle by comparing exact sequences of hook calls, along with messages,
 * searches, reparenting and typed component lookup. Recorder behaviours append "name.Hook" entries
 * to one shared list, which tests clear to leave out setup events. Step advances the runtime by a
 * frame, so hooks expected before any Step must have run inside the call that caused them. Small
 * local behaviours interfere from within callbacks to show that the walks over behaviours survive
 * changes.
 */
#include "engine/object/GameObject.h"

#include <gtest/gtest.h>

#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class GameObjectTest : public RuntimeTest {
 protected:
  // The list is shared by all Recorders, which is what lets a test check the order between
  // different objects.
  Events& events() { return Recorder::Events(); }
};

TEST_F(GameObjectTest, LifeCycleOrderFromAddComponentToDestroy) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(events(), (Events{"a.Awake", "a.OnEnable"}));
  events().clear();
  Step();
  Step();
  // Start comes once, ahead of the first Update; the second frame has only Update and LateUpdate.
  EXPECT_EQ(events(), (Events{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  events().clear();
  Object::Destroy(go);
  EXPECT_TRUE(events().empty());  // deferred to the end of the frame
  Step();
  // The doomed object still gets its full last frame, and its closing hooks follow LateUpdate.
  EXPECT_EQ(events(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(GameObjectTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* go = GameObject::Create("a");
  // Has to precede AddComponent: a new object is active, and Awake would otherwise run at once.
  go->SetActive(false);
  go->AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(events().empty());
  go->SetActive(true);
  EXPECT_EQ(events(), (Events{"a.Awake", "a.OnEnable"}));
  // Destroying a behaviour that never woke runs no hooks.
  GameObject* sleeper = GameObject::Create("s");
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>();
  events().clear();
  Object::DestroyImmediate(sleeper);
  // Neither awoken_ nor onEnableCalled_ was ever set, so DestroyNow skips both OnDisable and
  // OnDestroy.
  EXPECT_TRUE(events().empty());
}

TEST_F(GameObjectTest, ActivationRunsDownTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  GameObject* grandchild = GameObject::Create("grand", child->transform());
  root->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  grandchild->AddComponent<Recorder>();
  events().clear();

  root->SetActive(false);
  // Parents come before children, as RefreshActive handles its own components before it descends.
  EXPECT_EQ(events(), (Events{"root.OnDisable", "child.OnDisable", "grand.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  events().clear();

  child->SetActive(false);  // no change in effect: its parent is inactive
  EXPECT_TRUE(events().empty());
  root->SetActive(true);
  // The child is now inactive by its own flag, so the refresh stops there and never reaches the
  // grandchild.
  EXPECT_EQ(events(), (Events{"root.OnEnable"}));
  events().clear();
  child->SetActive(true);
  EXPECT_EQ(events(), (Events{"child.OnEnable", "grand.OnEnable"}));

  // Disabling a behaviour alone is OnDisable for it only.
  events().clear();
  child->GetComponent<Recorder>()->SetEnabled(false);
  // The repeated call finds the flag unchanged and returns, hence a single OnDisable below.
  child->GetComponent<Recorder>()->SetEnabled(false);
  EXPECT_EQ(events(), (Events{"child.OnDisable"}));
}

TEST_F(GameObjectTest, DestroyKindsAndWhatARefSees) {
  GameObject* deferred = GameObject::Create("deferred");
  GameObject* delayed = GameObject::Create("delayed");
  GameObject* immediate = GameObject::Create("immediate");
  GameObject* child = GameObject::Create("child", deferred->transform());
  Ref<GameObject> rDeferred(deferred), rDelayed(delayed), rImmediate(immediate), rChild(child);
  Ref<Transform> rChildTransform(child->transform());

  Object::DestroyImmediate(immediate);
  EXPECT_FALSE(rImmediate);
  // Using a Ref to a destroyed object throws instead of reading freed memory, while comparing it
  // with null just yields true.
  EXPECT_THROW(rImmediate->name(), MissingReference);
  EXPECT_TRUE(rImmediate == nullptr);

  Object::Destroy(deferred);
  // The delay is counted in stepped time: one step and then three more of 0.1 make 0.4, still
  // alive; the fifth reaches 0.5 and the object goes.
  Object::Destroy(delayed, 0.5f);
  EXPECT_TRUE(rDeferred);  // alive until the end of the frame
  Step(0.1f);
  EXPECT_FALSE(rDeferred);
  EXPECT_FALSE(rChild);  // children go with their parent
  EXPECT_FALSE(rChildTransform);
  EXPECT_TRUE(rDelayed);
  Steps(3, 0.1f);
  EXPECT_TRUE(rDelayed);
  Step(0.1f);
  EXPECT_FALSE(rDelayed);
  // Four objects were created, and the child is gone too without a Destroy of its own.
  EXPECT_EQ(runtime().objectCount(), 0u);
}

TEST_F(GameObjectTest, DestroyingAComponentAndRefusingTheTransform) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  // Refused with a logged error; the object and its Recorder stay in use below.
  Object::DestroyImmediate(go->transform());
  EXPECT_TRUE(log().Contains("Can't destroy Transform"));
  events().clear();
  Object::DestroyImmediate(r);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  // DestroyImmediate runs the closing hooks inside the call, so no Step is needed.
  EXPECT_EQ(events(), (Events{"a.OnDisable", "a.OnDestroy"}));
}

// Adds a new behaviour or destroys a neighbour from inside Update.
class Meddler : public MonoBehaviour {
 public:
  GameObject* victim = nullptr;
  bool spawn = false;
  int updates = 0;
  void Update() override {
    ++updates;
    if (victim != nullptr) {
      Object::DestroyImmediate(victim);
      // Forgotten after one use, so the next Update does not destroy a freed object.
      victim = nullptr;
    }
    if (spawn) {
      spawn = false;
      GameObject::Create("spawned")->AddComponent<Recorder>();
    }
  }
};

TEST_F(GameObjectTest, ChangesDuringAnUpdateWalk) {
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>();
  GameObject* a = GameObject::Create("a");
  auto* meddler = a->AddComponent<Meddler>();
  GameObject* c = GameObject::Create("c");
  c->AddComponent<Recorder>();
  // Gets the Starts and first updates out of the way, so the frame examined next shows only the
  // effects of the meddling.
  Step();
  events().clear();

  // Destroying an earlier one at once shifts the list: the one after the
  // walker misses this frame's Update. A new behaviour waits for its Start.
  meddler->victim = b;
  meddler->spawn = true;
  Step();
  // The walk goes b, a, c at places 0, 1, 2. Freeing b while at place 1 moves c there, so going on
  // to place 2 passes it by. LateUpdate is a fresh walk and finds c again.
  EXPECT_EQ(events(), (Events{"b.Update", "b.OnDisable", "b.OnDestroy", "spawned.Awake", "spawned.OnEnable",
                              "c.LateUpdate"}));
  events().clear();
  Step();
  // The pending Start runs before any Update of the frame, and the spawned behaviour then takes
  // its place after c.
  EXPECT_EQ(events(), (Events{"spawned.Start", "c.Update", "spawned.Update", "c.LateUpdate", "spawned.LateUpdate"}));
  EXPECT_EQ(meddler->updates, 3);
}

// A behaviour woken late starts and steps at its place in add order, before
// those added after it, whether its object or only it was switched on; one
// that never woke (a kept template) is in no walk, so destroying it from an
// Update leaves the walk whole.
TEST_F(GameObjectTest, LateWakersStepInAddOrderAndSleepersStayOutOfTheWalks) {
  GameObject* early = GameObject::Create("early");
  early->SetActive(false);
  early->AddComponent<Recorder>();
  GameObject* off = GameObject::Create("off");
  auto* offRecorder = off->AddComponent<Recorder>();
  // Awake and OnEnable have already run here, so switching it back on later brings only OnEnable,
  // followed by its first Start.
  offRecorder->SetEnabled(false);
  GameObject* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>();
  auto* meddler = GameObject::Create("m")->AddComponent<Meddler>();
  GameObject::Create("late")->AddComponent<Recorder>();
  Step();
  events().clear();

  early->SetActive(true);
  offRecorder->SetEnabled(true);
  // The sleeper was added before the meddler, yet destroying it shifts nothing: late still gets
  // its Update, unlike c in the test above.
  meddler->victim = sleeper;
  Step();
  EXPECT_EQ(events(), (Events{"early.Awake", "early.OnEnable", "off.OnEnable", "early.Start", "off.Start",
                              "early.Update", "off.Update", "late.Update", "early.LateUpdate", "off.LateUpdate",
                              "late.LateUpdate"}));
}

// Switches its target on and off again as it starts.
class Switcher : public Recorder {
 public:
  // Must be set before the first frame, because Start uses it unchecked.
  Behaviour* target = nullptr;
  void Start() override {
    Recorder::Start();
    target->SetEnabled(true);
    target->SetEnabled(false);
  }
};

TEST_F(GameObjectTest, ABehaviourSwitchedOnAndOffDuringTheStartsLeavesTheOthersTheirStart) {
  auto* off = GameObject::Create("off")->AddComponent<Recorder>();
  off->SetEnabled(false);
  // AddComponent runs Awake and OnEnable but not Start, so there is still time to assign the
  // target.
  GameObject::Create("s")->AddComponent<Switcher>()->target = off;
  GameObject::Create("q")->AddComponent<Recorder>();
  events().clear();
  Step();
  // The target's two hooks run inside the switcher's Start. It is off again by the time its own
  // Start could come, so it gets none, and q must still get its own.
  EXPECT_EQ(events(), (Events{"s.Start", "off.OnEnable", "off.OnDisable", "q.Start", "s.Update", "q.Update",
                              "s.LateUpdate", "q.LateUpdate"}));
}

class Thrower : public MonoBehaviour {
 public:
  void Update() override { throw std::out_of_range("index 7"); }
};

TEST_F(GameObjectTest, ExceptionsStayInTheirCallback) {
  GameObject* bad = GameObject::Create("bad");
  bad->AddComponent<Thrower>();
  GameObject* good = GameObject::Create("good");
  good->AddComponent<Recorder>();
  Step();
  // The log entry names the object and the callback, followed by the exception's text.
  EXPECT_TRUE(log().Contains("bad.Update: index 7"));
  EXPECT_NE(std::find(events().begin(), events().end(), "good.Update"), events().end());
}

class Listener : public MonoBehaviour {
 public:
  std::vector<std::string> got;
  // Handlers are registered in the constructor, so they exist before the component is attached and
  // can receive a message.
  Listener() {
    RegisterMessage("OnHit", [this](const MessageArg& a) { got.push_back("hit " + std::to_string(std::any_cast<int>(a))); });
    RegisterMethod("Ping", [this] { got.push_back("ping"); });
  }
};

TEST_F(GameObjectTest, MessagesReachHandlersInComponentOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* first = root->AddComponent<Listener>();
  auto* second = root->AddComponent<Listener>();
  auto* inChild = child->AddComponent<Listener>();

  // The literal becomes a std::any holding an int, the exact type the handler's any_cast asks for;
  // another number type would make it throw.
  root->SendMessage("OnHit", 5);
  EXPECT_EQ(first->got, (std::vector<std::string>{"hit 5"}));
  EXPECT_EQ(second->got, (std::vector<std::string>{"hit 5"}));
  EXPECT_TRUE(inChild->got.empty());

  root->BroadcastMessage("Ping");
  EXPECT_EQ(inChild->got, (std::vector<std::string>{"ping"}));
  child->SendMessageUpwards("Ping");
  EXPECT_EQ(first->got.back(), "ping");
  // One ping came from the broadcast and one from the upward send, which starts with the sender
  // itself.
  EXPECT_EQ(inChild->got.size(), 2u);

  log().Clear();
  root->SendMessage("Missing", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(log().lines().empty());
  root->SendMessage("Missing");
  EXPECT_TRUE(log().Contains("SendMessage Missing has no receiver!"));
  // Inactive objects receive nothing.
  child->SetActive(false);
  // The receiver is not required here, so the lack of delivery to an inactive object logs no
  // error.
  child->SendMessage("Ping", SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(inChild->got.size(), 2u);
}

TEST_F(GameObjectTest, FindingObjectsAndComponents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* button = GameObject::Create("Button", panel->transform());
  auto* r1 = panel->AddComponent<Recorder>();
  // A Listener is a MonoBehaviour but no Recorder, so the parent search for a Recorder below has
  // to pass the button and go up to the panel.
  auto* r2 = button->AddComponent<Listener>();
  button->SetTag("Player");

  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("Root/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("/Panel"), nullptr);  // not a root
  // Transform::Find takes a path relative to itself, so the root's own name is left out.
  EXPECT_EQ(root->transform()->Find("Panel/Button"), button->transform());
  EXPECT_EQ(GameObject::FindGameObjectWithTag("Player"), button);
  // The root holds just a Transform, which is not a MonoBehaviour, so the first match lies on the
  // panel.
  EXPECT_EQ(root->GetComponentInChildren<MonoBehaviour>(), r1);
  EXPECT_EQ(root->GetComponentsInChildren<MonoBehaviour>().size(), 2u);
  EXPECT_EQ(button->GetComponentInParent<Recorder>(), r1);
  EXPECT_EQ(r2->GetComponent<Transform>(), button->transform());
  EXPECT_EQ(GameObject::FindObjectsOfType<MonoBehaviour>(), (std::vector<MonoBehaviour*>{r1, r2}));

  panel->SetActive(false);
  // The button's own flag is still on; it is hidden because its parent is inactive.
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Listener>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Listener>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Listener>(true), r2);
}

TEST_F(GameObjectTest, ReparentingRefusesCyclesAndFollowsActivation) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  // Here b is already a child of a, so the move would close a loop; it is refused and a remains a
  // root.
  a->transform()->SetParent(b->transform());
  EXPECT_TRUE(log().Contains("descendant"));
  EXPECT_EQ(a->transform()->parent(), nullptr);

  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  b->AddComponent<Recorder>();
  events().clear();
  b->transform()->SetParent(off->transform());
  // Moving under an inactive parent takes effect at once, without a SetActive call on b.
  EXPECT_EQ(events(), (Events{"b.OnDisable"}));
  EXPECT_EQ(a->transform()->childCount(), 0);
  EXPECT_THROW(a->transform()->GetChild(0), std::out_of_range);
}

// A component whose second base lies at an offset from its start, and one
// derived from it: the cast table must hand back the base at its place,
// for the derived type too, and nothing for a type that is neither.
struct Tagged {
  virtual ~Tagged() = default;
  // A value other than zero, so reading it back shows that the returned pointer really lands on
  // the Tagged part.
  int tag = 7;
};
// MonoBehaviour is the first base, which places Tagged further into the object and makes the cast
// depend on a nonzero offset.
class TaggedBehaviour : public MonoBehaviour, public Tagged {};
class DerivedTagged : public TaggedBehaviour {};

TEST_F(GameObjectTest, ComponentsFoundByTypeAreTheSameOnEveryAskAndAtTheirBasesPlace) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* first = a->AddComponent<TaggedBehaviour>();
  auto* second = b->AddComponent<Recorder>();
  auto* third = b->AddComponent<DerivedTagged>();
  // Twice each: the first answer fills the table, the second reads it.
  for (int ask = 0; ask < 2; ++ask) {
    SCOPED_TRACE(ask);
    EXPECT_EQ(a->GetComponent<Tagged>(), static_cast<Tagged*>(first));
    // The addresses must differ; a cast that returned the component's own address would fail here.
    EXPECT_NE(static_cast<void*>(a->GetComponent<Tagged>()), static_cast<void*>(first));
    EXPECT_EQ(a->GetComponent<Tagged>()->tag, 7);
    // The Recorder on b comes earlier and is no Tagged, so the lookup must store "none" for its
    // type and go on to the third component.
    EXPECT_EQ(b->GetComponent<Tagged>(), static_cast<Tagged*>(third));
    EXPECT_EQ(b->GetComponent<TaggedBehaviour>(), third);
    EXPECT_EQ(b->GetComponent<Recorder>(), second);
    // A miss is stored as kNone, so the second ask must read null from the table and not a pointer
    // made from an offset.
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    // A const type has a table of its own. The object is only the base class here, so a derived
    // type must not match.
    EXPECT_EQ(a->GetComponent<const DerivedTagged>(), nullptr);
    EXPECT_EQ(b->GetComponent<const DerivedTagged>(), third);
    EXPECT_EQ(b->GetComponents<Tagged>(), (std::vector<Tagged*>{third}));
  }
}

}  // namespace
}  // namespace engine
