/*
 * Drives buttons, containers and slots with scripted touches and checks the events, looks and
 * flags that result. Touches go in as screen pixels, run through the interface root frame by frame
 * and come out as listener calls, which the fixtures write into lists so that their order can be
 * compared. TouchRoutingTest holds the shared screen and DragAndDropTest adds slots to it, while
 * ContainerTest starts with a root and a font and lets its tests build their own elements. Between
 * two touches a frame has to pass, so that the lifted finger is gone before the next one lands.
 */
#include "game/ui/kit/Button2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Slot2D.h"

namespace game {
namespace {

using testing::KitTest;

// Design units to screen pixels on the 960 x 640 design screen.
constexpr float Px(float x) { return x + 480.0f; }
// The design origin is the middle of the screen: (0, 0) becomes pixel (480, 320), and (-200, 150)
// becomes (280, 470).
constexpr float Py(float y) { return y + 320.0f; }

// Buttons A and B and a bare panel, each 100 units wide with their centres 200 apart on one row,
// so a touch on one centre cannot reach a neighbour.
class TouchRoutingTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    root_ = MakeRoot();
    root_->pressClip = engine::AudioClip::Create("press", 0.1f);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The tree is built under an inactive holder and switched on when complete, so the elements
    // become active with their sizes, images and colliders already in place.
    holder->SetActive(false);
    PrefabBuilder b("Screen", holder->transform());
    a_ = b.Button("A", {0, 0}, {100, 40}).Text("A");
    b_ = b.Button("B", {200, 0}, {100, 40}).Text("B");
    // A panel with a collider and no element.
    engine::GameObject* panel = engine::GameObject::Create("Panel", b.root()->transform());
    panel->transform()->SetLocalPosition({-200, 0, 0});
    panel->AddComponent<engine::BoxCollider>()->SetSize({100, 100, 1});
    holder->SetActive(true);
    Record(a_, "A");
    Record(b_, "B");
  }
  void Record(Button2D* button, const std::string& name) {
    // Both buttons append to the same list, as in "A.press" or "B.click", so a test sees the order
    // of events across buttons and also notices one that the wrong button fired.
    for (std::string_view kind : {UiEventKind::Press, UiEventKind::Click, UiEventKind::Cancel, UiEventKind::Drag,
                                  UiEventKind::LongPress, UiEventKind::LongPressEnd}) {
      button->AddListener(kind, UiEventHandler([this, name](const UiEvent& e) {
                            events.push_back(name + "." + e.GetKind());
                          }));
    }
  }
  void Hold(float seconds) {
    // Adding a half rounds to the nearest whole frame: 0.6 s gives 20 frames of 0.03 s, past the
    // 0.5 s limit, and 0.3 s gives 10, which stays below it.
    const int frames = static_cast<int>(seconds / 0.03f + 0.5f);
    Steps(frames, 0.03f);
  }

  VeskerUI* root_ = nullptr;
  Button2D* a_ = nullptr;
  Button2D* b_ = nullptr;
  std::vector<std::string> events;
};

TEST_F(TouchRoutingTest, ScriptedTouchSequencesOverButtons) {
  struct Op {
    enum Kind { Begin, Move, End, Cancel, Hold } kind;
    // A position in design units for Begin and Move; Hold reads x as seconds, and End and Cancel
    // read neither.
    float x = 0, y = 0;
  };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::string> events;
  };
  // Leaving A's collider expects a cancel without a drag, however far the finger went, and B
  // reports nothing when a touch slides onto it. The (4, 4) move is about 5.7 px along the
  // diagonal but under 5 on each axis, and it expects no drag. A long press that slides off ends
  // before the cancel is reported.
  const Case cases[] = {
      {"tap", {{Op::Begin, 0, 0}, {Op::End}}, {"A.press", "A.click"}},
      {"touch cancelled by the system", {{Op::Begin, 0, 0}, {Op::Cancel}}, {"A.press", "A.cancel"}},
      {"drag beyond 5 px", {{Op::Begin, 0, 0}, {Op::Move, 6, 0}, {Op::End}}, {"A.press", "A.drag", "A.click"}},
      {"a 4 px wander stays stationary", {{Op::Begin, 0, 0}, {Op::Move, 4, 4}, {Op::End}}, {"A.press", "A.click"}},
      {"slide onto another button", {{Op::Begin, 0, 0}, {Op::Move, 200, 0}, {Op::End}}, {"A.press", "A.cancel"}},
      {"slide off every collider", {{Op::Begin, 0, 0}, {Op::Move, 0, 200}, {Op::End}}, {"A.press", "A.cancel"}},
      {"slide onto a panel without an element", {{Op::Begin, 0, 0}, {Op::Move, -200, 0}, {Op::End}},
       {"A.press", "A.cancel"}},
      {"long press, then release", {{Op::Begin, 0, 0}, {Op::Hold, 0.6f}, {Op::End}},
       {"A.press", "A.long_press", "A.click"}},
      {"long press, then slide off", {{Op::Begin, 0, 0}, {Op::Hold, 0.6f}, {Op::Move, 0, 200}},
       {"A.press", "A.long_press", "A.long_press_end", "A.cancel"}},
      {"a hold under 0.5 s is no long press", {{Op::Begin, 0, 0}, {Op::Hold, 0.3f}, {Op::End}},
       {"A.press", "A.click"}},
  };
  // Long presses count real time: they fire while the game is paused.
  engine::Time::SetTimeScale(0.0f);
  // The cases run on the same two buttons, so each one must leave them untouched and showing the
  // normal image; the checks after the steps hold it to that.
  for (const Case& c : cases) {
    events.clear();
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Op::Begin: Begin(Px(op.x), Py(op.y)); break;
        case Op::Move: Move(Px(op.x), Py(op.y)); break;
        case Op::End: End(); break;
        case Op::Cancel: CancelTouch(); break;
        case Op::Hold: Hold(op.x); break;
      }
    }
    // The case that slides off after a long press never lifts its finger, and without this its
    // touch would run on into the next case.
    engine::InputDriver::EndTouch(0);
    Steps(2);  // the finger lifts; the next frame has no touch
    EXPECT_EQ(events, c.events) << c.name;
    EXPECT_FALSE(a_->IsTouched()) << c.name;
    EXPECT_TRUE(a_->imageQuad->IsShown()) << c.name << ": no button stays pressed";
    EXPECT_FALSE(a_->pressedImage->IsShown()) << c.name;
  }
  // The time scale is static and would outlast this test. The checks in the loop are EXPECTs,
  // which do not return early, so a failed case still gets here.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(TouchRoutingTest, PressShowsThePressedLookAndPlaysTheSound) {
  Begin(Px(0), Py(0));
  EXPECT_TRUE(a_->pressedImage->IsShown());
  EXPECT_FALSE(a_->imageQuad->IsShown());
  EXPECT_EQ(a_->GetCurrentImageQuad(), a_->pressedImage.Get());
  EXPECT_TRUE(a_->GetTextInstance()->IsHighlighted());
  auto* source = root_->GetComponent<engine::AudioSource>();
  // An ASSERT, because the next line reads the first entry and must not run on an empty list.
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_EQ(source->oneShots()[0].clip, root_->pressClip);
  End();
  EXPECT_FALSE(a_->pressedImage->IsShown());
  VeskerUI::SetSoundsOn(false);
  Begin(Px(0), Py(0));
  // The count is still 1 from the first press: with sounds off, the second press added none.
  EXPECT_EQ(source->oneShots().size(), 1u);
}

// A selected tab shows its pressed face through a press and release on it,
// a cancel and a disable and enable; unselected it shows the normal face.
TEST_F(TouchRoutingTest, ASelectedButtonKeepsItsPressedFaceUntilItIsUnselected) {
  // Both halves matter: the pressed image has to show and the normal one has to be hidden, so two
  // images drawn over each other would fail.
  const auto pressedFace = [this] { return a_->pressedImage->IsShown() && !a_->imageQuad->IsShown(); };
  a_->SetSelected(true);
  EXPECT_TRUE(a_->IsSelected());
  EXPECT_TRUE(pressedFace());
  Begin(Px(0), Py(0));
  End();
  EXPECT_EQ(events, (std::vector<std::string>{"A.press", "A.click"}));
  EXPECT_TRUE(pressedFace()) << "a release leaves the selected face";
  Begin(Px(0), Py(0));
  // (300, 200) lies off A, B and the panel, so the touch is cancelled rather than handed to
  // something else.
  Move(Px(300), Py(200));
  End();
  EXPECT_TRUE(pressedFace()) << "a cancel leaves it too";
  a_->Disable();
  a_->Enable();
  EXPECT_TRUE(pressedFace()) << "and an enable after a disable";
  a_->SetSelected(false);
  EXPECT_FALSE(pressedFace());
  EXPECT_FALSE(b_->pressedImage->IsShown()) << "the other button never was";
}

TEST_F(TouchRoutingTest, DisabledButtonsIgnoreTouchesAndADisableDropsTheClick) {
  EXPECT_EQ(a_->DumpState(), "");
  a_->Disable();
  EXPECT_EQ(a_->DumpState(), "disabled") << "the window dump shows a button that takes no touch";
  Begin(Px(0), Py(0));
  End();
  EXPECT_TRUE(events.empty());  // its collider is off: the ray passes
  a_->Enable();
  // The second call meets a button that is already enabled; the press that follows must still be
  // reported once.
  a_->Enable();
  Begin(Px(0), Py(0));
  // Disabling in the middle of a touch drops it silently: the press is already in the list, and
  // neither a click nor a cancel follows.
  a_->Disable();
  End();
  EXPECT_EQ(events, (std::vector<std::string>{"A.press"}));
  // This button has no disabled image, so the disables above also cover a disabled look with
  // nothing to show.
  EXPECT_TRUE(a_->disabledImage.Get() == nullptr);
}

TEST_F(TouchRoutingTest, ADisabledElementIgnoresACancel) {
  Begin(Px(0), Py(0));
  ASSERT_EQ(a_->touchPhase(), 1);
  a_->Disable();  // drops the touch, keeps the phase
  events.clear();
  // Called directly on the element, past the root's routing, to test the element's own guard.
  a_->OnTouchCancel();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(a_->touchPhase(), 1) << "a disabled element keeps its phase";
  EXPECT_FALSE(a_->IsTouched());
  // Disable has cleared the flag, so it is set again by hand; otherwise the last check could not
  // tell a kept flag from one that was never set.
  a_->SetTouched(true);
  a_->OnTouchCancel();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(a_->IsTouched()) << "a disabled element keeps its touched flag";
}

// Two separate answers: beganOnInterface is true once the touch lands on a collider, even the bare
// panel's, while worldTouchAllowed turns false only for the button that is not pass-through. Empty
// screen gives false and true, a button true and false, the panel and a pass-through button true
// and true.
TEST_F(TouchRoutingTest, TellsTheWorldInputWhoOwnsTheTouch) {
  Begin(Px(0), Py(250));  // empty screen
  EXPECT_FALSE(root_->beganOnInterface());
  EXPECT_TRUE(root_->worldTouchAllowed());
  End();
  Step();
  Begin(Px(0), Py(0));  // a button
  EXPECT_TRUE(root_->beganOnInterface());
  EXPECT_FALSE(root_->worldTouchAllowed());
  End();
  Step();
  Begin(Px(-200), Py(0));  // a panel without an element
  EXPECT_TRUE(root_->beganOnInterface());
  EXPECT_TRUE(root_->worldTouchAllowed());
  End();
  Step();
  b_->SetPassThrough(true);
  Begin(Px(200), Py(0));
  EXPECT_TRUE(root_->beganOnInterface());
  EXPECT_TRUE(root_->worldTouchAllowed());
}

TEST_F(TouchRoutingTest, ExclusiveModeAndDisabledTouchBlockTheInterface) {
  // With an empty list no element is let through, so even a tap in the middle of A reports
  // nothing.
  root_->BeginExclusive({}, true);
  Begin(Px(0), Py(0));
  End();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(root_->exclusive());
  root_->EndExclusive();
  Step();
  root_->BeginExclusive({b_}, false);
  // A listed element moves to the exclusive layer for the duration, and EndExclusive has to put it
  // back on the interface layer, as checked below.
  EXPECT_EQ(b_->gameObject()->layer(), VeskerUI::kExclusiveLayer);
  Begin(Px(200), Py(0));
  End();
  EXPECT_EQ(events, (std::vector<std::string>{"B.press", "B.click"}));
  root_->EndExclusive();
  EXPECT_EQ(b_->gameObject()->layer(), VeskerUI::kInterfaceLayer);

  events.clear();
  Step();
  VeskerUI::SetTouchEnabled(false);
  Begin(Px(0), Py(0));
  End();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(root_->GetTouchState(), TouchState::None);
}

TEST_F(TouchRoutingTest, TouchDeltaIsInDesignUnits) {
  Begin(Px(0), Py(0));
  // On a 960 x 640 screen one pixel is one design unit, so the move comes back as (10, -4), with y
  // still counting upwards, from both the root and the touched button.
  Move(Px(10), Py(-4));
  EXPECT_EQ(root_->GetTouchState(), TouchState::Moved);
  EXPECT_EQ(root_->GetTouchDelta(), (engine::Vector3{10, -4, 0}));
  EXPECT_EQ(a_->GetLastMoveDelta(), (engine::Vector3{10, -4, 0}));
}

class ContainerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    MakeRoot();
  }
};

// Records the child hooks of a container.
class Recording : public ComplexComponent2D {
 public:
  // These overrides do not call the base hooks, yet the outer container is still told, so passing
  // a touch upwards does not depend on them. via names the inner container the touch came through,
  // and is null when the source sits directly in this one.
  void OnChildPress(InteractiveElement2D* source, ComplexComponent2D* via, float, float) override {
    notes.push_back(name() + " press from " + source->name() + " via " + (via ? via->name() : "none"));
  }
  void OnChildHold(InteractiveElement2D* source, ComplexComponent2D*) override {
    notes.push_back(name() + " hold from " + source->name());
  }
  // Shared by all instances, so the order between an inner and an outer container can be read from
  // one list. It outlives a test and has to be cleared before use.
  static inline std::vector<std::string> notes;
};

TEST_F(ContainerTest, CollectsChildElementsAndPassesOperationsDown) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  auto* frame = b.Element<Frame2D>("Frame", {0, 0}).get();
  b.Into(frame);
  Button2D* one = b.Button("One", {0, 0}, {50, 20});
  Button2D* two = b.Button("Two", {60, 0}, {50, 20});
  b.Label("Three", {0, 40}, {50, 20});
  // A child object without an element; it must not be counted, which leaves three children.
  engine::GameObject::Create("Plain", frame->transform());
  b.Out();
  holder->SetActive(true);

  ASSERT_EQ(frame->GetChildCount(), 3);
  EXPECT_EQ(frame->GetChildren()[1].Get(), two);
  EXPECT_EQ(one->GetParentContainer(), frame);
  // The children were already collected when the holder went active; another Init must not add
  // them a second time.
  frame->Init();
  EXPECT_EQ(frame->GetChildCount(), 3);

  std::vector<std::string> order;
  one->AddListener(UiEventKind::Disable, UiEventHandler([&](const UiEvent&) { order.push_back("one"); }));
  frame->AddListener(UiEventKind::Disable, UiEventHandler([&](const UiEvent&) { order.push_back("frame"); }));
  frame->Disable();
  // The container is already disabled, so this call must fire nothing. The first call reaches the
  // child before the container reports its own event, hence "one" before "frame".
  frame->Disable();
  EXPECT_EQ(order, (std::vector<std::string>{"one", "frame"}));
  EXPECT_FALSE(two->IsEnabled());
  frame->Enable();
  EXPECT_TRUE(two->IsEnabled());

  one->SetVisible(true);
  // Hiding the container switches the child's own object off but leaves its visible flag set, so
  // the child's earlier choice is not lost. SetChildrenVisible, by contrast, changes the flag
  // itself.
  frame->SetVisible(false);
  EXPECT_FALSE(one->gameObject()->activeSelf());
  EXPECT_TRUE(one->IsVisible());  // the container keeps its children's flags
  frame->SetChildrenVisible(false);
  EXPECT_FALSE(one->IsVisible());
}

TEST_F(ContainerTest, ChildTouchesTravelUpThroughEveryContainer) {
  Recording::notes.clear();
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Root", holder->transform());
  auto* screen = b.Element<Recording>("Screen", {0, 0}).get();
  b.Into(screen);
  auto* list = b.Element<Recording>("List", {0, 0}).get();
  b.Into(list);
  b.Button("Item", {0, 0}, {100, 40});
  holder->SetActive(true);
  screen->Init();

  Begin(Px(0), Py(0));
  Move(Px(1), Py(1));  // within 5 px: a hold
  // The button sits directly in List, so List hears of the press via none and Screen hears of it
  // via List. The inner container comes first for the press and again for the hold.
  EXPECT_EQ(Recording::notes, (std::vector<std::string>{"List press from Item via none", "Screen press from Item via List",
                                                        "List hold from Item", "Screen hold from Item"}));
}

TEST_F(ContainerTest, HitRectanglesMakeAndClipColliders) {
  engine::GameObject* go = engine::GameObject::Create("E");
  go->SetActive(false);
  auto* e = go->AddComponent<InteractiveElement2D>();
  go->SetActive(true);
  // An empty rectangle makes no collider at all.
  e->SetHitRect(0, 0, 0, 0);
  EXPECT_EQ(e->GetCollider(), nullptr);
  e->SetHitRect(-50, -20, 100, 40);
  ASSERT_NE(e->GetCollider(), nullptr);
  EXPECT_EQ(e->GetCollider()->center(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(e->GetCollider()->size(), (engine::Vector3{100, 40, 1}));
  // Rectangles count y downwards, colliders upwards. The element covers x -50 to 50 and y -20 to
  // 20, and the clip starts at (0, 0), leaving x 0 to 50 and y 0 to 20 downwards: size 50 by 20,
  // with its centre at (25, -10) in collider terms.
  e->ClipHitRect(0, 0, 1000, 1000);
  EXPECT_EQ(e->GetCollider()->center(), (engine::Vector3{25, -10, 0}));
  EXPECT_EQ(e->GetCollider()->size(), (engine::Vector3{50, 20, 1}));
  // Clipping changed the collider alone; the hit rectangle is kept, and the full size is rebuilt
  // from it.
  e->UpdateCollider();
  EXPECT_EQ(e->GetCollider()->size(), (engine::Vector3{100, 40, 1}));
}

class DragAndDropTest : public TouchRoutingTest {
 protected:
  // A 60 by 60 slot at y = 150, above the buttons and the panel of the base fixture. Only a slot
  // built with an item is draggable, while every slot made here can be dropped on.
  Slot2D* MakeSlot(PrefabBuilder& b, const char* name, float x, int32_t itemKind, int32_t acceptedKind,
                   bool withItem) {
    Slot2D* slot = b.Element<Slot2D>(name, {x, 150}, {60, 60});
    slot->SetHitRect(-30, -30, 60, 60);
    slot->itemKind = itemKind;
    slot->acceptedKind = acceptedKind;
    slot->draggable = withItem;
    slot->dropEnabled = true;
    slot->imageQuad = b.Quad("Image", slot->transform(), {60, 60});
    slot->onImage = b.Quad("On", slot->transform(), {60, 60});
    if (withItem) {
      b.Into(slot);
      b.Image(std::string(Slot2D::kItemChildName), {0, 0}, {40, 40});
      b.Out();
    }
    return slot;
  }
};

TEST_F(DragAndDropTest, DropsOnlyOnSlotsThatAcceptTheDraggedKind) {
  engine::GameObject* holder = engine::GameObject::Create("SlotHolder");
  holder->SetActive(false);
  PrefabBuilder b("Slots", holder->transform());
  // The source carries an item of kind 2. Picky accepts only kind 3 and must refuse it; Open has
  // -1 for its accepted kind and must take it.
  Slot2D* source = MakeSlot(b, "Source", -200, 2, -1, true);
  Slot2D* picky = MakeSlot(b, "Picky", 0, -1, 3, false);
  Slot2D* open = MakeSlot(b, "Open", 200, -1, -1, false);
  holder->SetActive(true);

  struct Case {
    Slot2D* over;
    Slot2D* expected;
  };
  for (const Case& c : {Case{picky, nullptr}, Case{open, open}}) {
    std::vector<Slot2D*> drops;
    // The handler holds a reference to drops, which lives for one pass of the loop; a listener
    // left from the pass before would write into a destroyed vector.
    source->RemoveAllListeners(UiEventKind::SlotDrop);
    source->AddListener(UiEventKind::SlotDrop, UiEventHandler([&](const UiEvent&) {
                          drops.push_back(source->GetDropTarget());
                        }));
    Begin(Px(-200), Py(150));
    Step();  // a resting finger picks the item up
    ASSERT_TRUE(root_->dragMode());
    EXPECT_EQ(root_->dragKind(), 2);
    // The picked-up item moves 30 left and 30 up within its slot and grows by half; the release
    // has to bring it back to zero.
    EXPECT_EQ(source->GetItem()->GetLocalPosition(), (engine::Vector3{-30, 30, -5}));
    EXPECT_EQ(source->GetItem()->GetLocalScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    Move(Px(c.over->GetLocalPosition().x), Py(150));
    EXPECT_EQ(c.over->onImage->IsShown(), c.expected != nullptr);
    End();
    ASSERT_EQ(drops.size(), 1u);
    // The drop is reported even when the slot refuses the item; the null target is what tells the
    // two apart.
    EXPECT_EQ(drops[0], c.expected);
    EXPECT_FALSE(root_->dragMode());
    EXPECT_EQ(source->GetItem()->GetLocalPosition(), engine::Vector3::zero);
    EXPECT_FALSE(c.over->onImage->IsShown());
    Step();
  }
}

}  // namespace
}  // namespace game
