// Windows cover what lies under them: opened over a heads-up display, a
// popup (its frame filled, the rest dimmed) and a full-screen window stand
// on top of it in the draw list, their texts on their own fills, and no
// item of the display showing inside them; the finger meets the window
// drawn on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/windows/WaitIndicatorPopup.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowTestFixture_test.h"

namespace game {
namespace {

class HudLikeWindow : public Screen2DHandler {
 public:
  engine::Ref<Button2D> button;
  engine::Ref<Label2D> overlay;
};
class PopupLikeWindow : public Screen2DHandler {
 public:
  engine::Ref<Label2D> frame;
};
class FullLikeWindow : public Screen2DHandler {};
// A side menu with a content area that hosts pages.
class HostLikeWindow : public Screen2DHandler {
 public:
  engine::Ref<Label2D> content;
};
// A page whose own backdrop is larger than the host's area, its items
// inside it.
class WidePageWindow : public Screen2DHandler {};
// An overlay over the world, no frame: its texts get chips of their own.
class OverlayLikeWindow : public Screen2DHandler {
 public:
  engine::Ref<Label2D> clock;
};
// A tap-anywhere exit over the whole screen: no frame.
class WaitingLikeWindow : public Screen2DHandler {
 public:
  engine::Ref<Button2D> exit;
};
// A row that takes a press over its whole size, with a button of its own on
// it at the same depth (a list row's action).
class RowLikeWindow : public Screen2DHandler {
 public:
  engine::Ref<Button2D> row, action;
};
// A popup of pages: each page a bare group holding its own frame.
class PagedLikeWindow : public Screen2DHandler {};
// Two windows with a button on the same spot and no catcher over the rest,
// kept when closed.
class FirstStackedWindow : public Screen2DHandler {
 public:
  engine::Ref<Button2D> button;
};
class SecondStackedWindow : public Screen2DHandler {
 public:
  engine::Ref<Button2D> button;
};

using engine::RasterDrawn;
using engine::SoftwareRaster;

struct Box {
  int x0, y0, x1, y1;
};
Box BoxOf(const RasterDrawn& d) { return {d.x0, d.y0, d.x1, d.y1}; }
bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}
bool Within(const Box& a, const Box& b) { return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1; }
bool IsText(const RasterDrawn& d) {
  return d.renderer && d.renderer->gameObject()->GetComponent<UITextInstance>() != nullptr;
}

class WindowCoverTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::Prefabs::Register("UI/Test/Hud", [](engine::Transform* parent) {
      PrefabBuilder b("Hud", parent);
      auto* w = b.Window<HudLikeWindow>();
      b.Button("Battle", {0, 0}, {200, 80}).Text("Battle").Bind(w->button);
      b.Image("Bar", {-380, 280}, {200, 60});
      b.Label("Gold", {-380, 280}, {160, 40}).Text("Gold 120");
      b.Label("Level", {380, -280}, {160, 40}).Text("Level 3");
      b.Image("Intro", {0, 0}, {960, 640}).Hidden().Bind(w->overlay);
      return b.root();
    });
    engine::Prefabs::Register("UI/Test/Popup", [](engine::Transform* parent) {
      PrefabBuilder b("Popup", parent);
      auto* w = b.Window<PopupLikeWindow>();
      b.Modal(w->screen.Get());
      b.Image("Panel", {0, 0}, {520, 300}).Bind(w->frame);
      b.Label("Title", {0, 100}, {400, 40}).Text("Leave the clan?");
      b.Button("Ok", {0, -80}, {160, 60}).Text("OK");
      return b.root();
    });
    engine::Prefabs::Register("UI/Test/Full", [](engine::Transform* parent) {
      PrefabBuilder b("Full", parent);
      auto* w = b.Window<FullLikeWindow>();
      b.Modal(w->screen.Get());
      b.Image("Frame", {0, 0}, {960, 640});
      b.Label("Heading", {0, 250}, {600, 50}).Text("Workshop");
      b.Label("Line", {0, 0}, {600, 40}).Text("Nothing is being made");
      return b.root();
    });
    engine::Prefabs::Register("UI/Test/Paged", [](engine::Transform* parent) {
      PrefabBuilder b("Paged", parent);
      auto* w = b.Window<PagedLikeWindow>();
      b.Modal(w->screen.Get());
      b.Into(b.Element<Element2D>("Page", {0, 0}).get());
      b.Image("Backdrop", {0, 0}, {600, 400});
      b.Label("Info", {0, 120}, {500, 40}).Text("Link your account");
      b.Button("Link", {0, -80}, {200, 60}).Text("Link");
      b.Out();
      return b.root();
    });
    manager().AddRow<PagedLikeWindow>(66, "UI/Test/Paged");
    engine::Prefabs::Register("UI/Test/Waiting", [](engine::Transform* parent) {
      PrefabBuilder b("Waiting", parent);
      auto* w = b.Window<WaitingLikeWindow>();
      b.Modal(w->screen.Get());
      // A close-up's exit: a tap anywhere, over what the window shows.
      b.Button("TapAnywhere", {0, 0}, {960, 640}).Bind(w->exit);
      return b.root();
    });
    manager().AddRow<WaitingLikeWindow>(68, "UI/Test/Waiting");
    engine::Prefabs::Register("UI/Test/WaitIndicator", &WaitIndicatorPopup::BuildPrefab);
    manager().AddRow<WaitIndicatorPopup>(69, "UI/Test/WaitIndicator");
    engine::Prefabs::Register("UI/Test/Overlay", [](engine::Transform* parent) {
      PrefabBuilder b("Overlay", parent);
      auto* w = b.Window<OverlayLikeWindow>();
      b.Label("Clock", {0, 280}, {120, 30}).Text("01:30").Bind(w->clock);
      b.Into(b.Image("Loot", {-380, 200}, {160, 80}).get());
      b.Label("Gold", {0, 16}, {140, 24}).Text("Gold 300");
      b.Out();
      b.Button("End", {-380, -260}, {140, 50}).Text("End battle");
      WindowBackdrop::FillUnderTexts(*b.root()->transform());
      return b.root();
    });
    manager().AddRow<OverlayLikeWindow>(67, "UI/Test/Overlay");
    engine::Prefabs::Register("UI/Test/Row", [](engine::Transform* parent) {
      PrefabBuilder b("Row", parent);
      auto* w = b.Window<RowLikeWindow>();
      b.Button("Row", {0, 0}, {400, 80}).Bind(w->row);
      b.Into(w->row.Get());
      b.Button("Action", {120, 0}, {100, 60}).Text("Go").Bind(w->action);
      b.Out();
      return b.root();
    });
    manager().AddRow<RowLikeWindow>(70, "UI/Test/Row");
    RegisterStacked<FirstStackedWindow>("UI/Test/First");
    RegisterStacked<SecondStackedWindow>("UI/Test/Second");
    manager().AddRow<FirstStackedWindow>(64, "UI/Test/First", WindowLifetime::KeepForProcess);
    manager().AddRow<SecondStackedWindow>(65, "UI/Test/Second", WindowLifetime::KeepForProcess);
    engine::Prefabs::Register("UI/Test/Host", [](engine::Transform* parent) {
      PrefabBuilder b("Host", parent);
      auto* w = b.Window<HostLikeWindow>();
      b.Modal(w->screen.Get());
      b.Image("Panel", {-120, 0}, {720, 600});
      b.Image("Content", {60, -20}, {560, 520}).Bind(w->content);
      return b.root();
    });
    manager().AddRow<HostLikeWindow>(71, "UI/Test/Host");
    engine::Prefabs::Register("UI/Test/WidePage", [](engine::Transform* parent) {
      PrefabBuilder b("WidePage", parent);
      auto* w = b.Window<WidePageWindow>();
      b.Modal(w->screen.Get());
      b.Image("Panel", {0, 0}, {640, 480});
      b.Label("Caption", {-180, 100}, {200, 36}).Text("Textures");
      b.Button("Apply", {120, -200}, {180, 56}).Text("Apply");
      return b.root();
    });
    manager().AddRow<WidePageWindow>(72, "UI/Test/WidePage");
    manager().AddRow<HudLikeWindow>(61, "UI/Test/Hud");
    manager().AddRow<PopupLikeWindow>(62, "UI/Test/Popup");
    manager().AddRow<FullLikeWindow>(63, "UI/Test/Full");
  }

  template <typename W>
  static void RegisterStacked(const std::string& path) {
    engine::Prefabs::Register(path, [](engine::Transform* parent) {
      PrefabBuilder b("Stacked", parent);
      auto* w = b.Window<W>();
      b.Button("Go", {0, 0}, {200, 80}).Text("Go").Bind(w->button);
      return b.root();
    });
  }
  // The clicks the button takes, counted into `clicks`.
  static void Count(Button2D& button, int& clicks) {
    button.AddListener(UiEventKind::Click, UiEventHandler([&clicks](const UiEvent&) { ++clicks; }));
  }

  // What the top window's group drew, and the faults of the picture:
  // its texts not on a fill of its own drawn before them (L3), and items of
  // lower windows overlapping it that no fill of it holds (L4).
  struct Measure {
    int texts = 0;
    int textsWithoutFill = 0;
    int lowerShowing = 0;
    int lowerDrawnAfter = 0;
  };
  static Measure MeasureTop(const Screen2DHandler& top) {
    SoftwareRaster::DrawScreen();
    const std::vector<RasterDrawn>& list = SoftwareRaster::LastDrawList();
    const int group = SoftwareRaster::DrawGroupOf(*top.transform());
    Measure m;
    std::vector<size_t> covers, own;
    size_t firstOwn = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].group != group) continue;
      firstOwn = std::min(firstOwn, i);
      if (list[i].cover) covers.push_back(i);
      if (!list[i].cover && (list[i].x1 - list[i].x0) >= 960) continue;  // the dimming
      own.push_back(i);
    }
    for (size_t i : own) {
      if (!IsText(list[i])) continue;
      ++m.texts;
      const Box t = BoxOf(list[i]);
      const bool onFill = std::any_of(covers.begin(), covers.end(), [&](size_t c) {
        return c < i && Within(t, BoxOf(list[c]));
      });
      m.textsWithoutFill += onFill ? 0 : 1;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].group >= group) continue;
      m.lowerDrawnAfter += i > firstOwn ? 1 : 0;
      const Box b = BoxOf(list[i]);
      const bool overlapping = std::any_of(own.begin(), own.end(), [&](size_t o) { return Overlap(b, BoxOf(list[o])); });
      const bool held = std::any_of(covers.begin(), covers.end(), [&](size_t c) { return Within(b, BoxOf(list[c])); });
      m.lowerShowing += overlapping && !held ? 1 : 0;
    }
    return m;
  }
};

TEST_F(WindowCoverTest, APopupAndAFullScreenWindowCoverTheDisplayUnderThem) {
  auto* hud = manager().GetOrCreate<HudLikeWindow>();
  ASSERT_NE(hud, nullptr);
  hud->Open();
  Step();
  EXPECT_FALSE(hud->overlay->gameObject()->activeSelf()) << "built hidden, it stays hidden as its window opens";
  EXPECT_EQ(testing::PressedAtCentreOf(*hud->button, [this] { Step(); }), hud->button.Get());
  const engine::RasterImage bareShot = SoftwareRaster::DrawScreen();
  const engine::Color32 bare = bareShot.At(480, 320), bareBar = bareShot.At(195, 575);

  auto* popup = manager().GetOrCreate<PopupLikeWindow>();
  popup->Open();
  Step();
  const Measure overPopup = MeasureTop(*popup);
  EXPECT_EQ(overPopup.texts, 2);
  EXPECT_EQ(overPopup.textsWithoutFill, 0) << "L3: the popup's texts stand on its fill";
  EXPECT_EQ(overPopup.lowerShowing, 0) << "L4: nothing of the display shows inside the popup";
  EXPECT_EQ(overPopup.lowerDrawnAfter, 0) << "the display draws wholly before the popup";
  // The display's button under the frame is hidden, the rest is dimmed.
  const engine::RasterImage shot = SoftwareRaster::DrawScreen();
  const engine::Color32 underFrame = shot.At(480, 320), besideButton = shot.At(480, 200);
  EXPECT_EQ(underFrame.r, besideButton.r) << "the frame's fill looks the same over the button and beside it";
  const engine::Color32 dimmed = shot.At(195, 575);
  EXPECT_GT(bareBar.r, 0);
  EXPECT_LT(dimmed.r, bareBar.r) << "the dimming darkens what lies outside the frame";
  EXPECT_NE(underFrame.r, bare.r);
  // A light rim round the frame tells its edge from the dimmed display.
  for (const auto& [x, y] : {std::pair{218, 320}, std::pair{742, 320}, std::pair{480, 168}, std::pair{480, 472}}) {
    const engine::Color32 rim = shot.At(x, y);
    EXPECT_EQ(std::tuple(rim.r, rim.g, rim.b), std::tuple(ButtonLook::kLight.r, ButtonLook::kLight.g, ButtonLook::kLight.b))
        << x << "," << y;
  }
  EXPECT_LT(shot.At(214, 320).r, ButtonLook::kLight.r) << "the rim is a few pixels wide";
  // The finger on the display's button meets the popup, drawn on top.
  EXPECT_NE(testing::PressedAtCentreOf(*hud->button, [this] { Step(); }), hud->button.Get());

  auto* full = manager().GetOrCreate<FullLikeWindow>();
  full->Open();
  Step();
  const Measure overFull = MeasureTop(*full);
  EXPECT_EQ(overFull.texts, 2);
  EXPECT_EQ(overFull.textsWithoutFill, 0) << "L3";
  EXPECT_EQ(overFull.lowerShowing, 0) << "L4: neither the display nor the popup shows through";
  EXPECT_EQ(overFull.lowerDrawnAfter, 0);

  // Closed again, the popup is on top once more.
  full->Close();
  Step();
  EXPECT_EQ(MeasureTop(*popup).lowerShowing, 0);
}

// Two windows whose buttons stand on one spot, at one depth: the finger
// taps the button of the window opened last, drawn on top, and the lower
// one gets nothing, though its collider came first; closed, the upper one
// lets the touch through to the lower; opened again, it is on top again.
TEST_F(WindowCoverTest, ATouchOverTwoStackedWindowsReachesOnlyTheTopOne) {
  auto* first = manager().GetOrCreate<FirstStackedWindow>();
  first->Open();
  Step();
  auto* second = manager().GetOrCreate<SecondStackedWindow>();
  second->Open();
  Step();
  ASSERT_TRUE(first->button && second->button);
  ASSERT_EQ(first->button->transform()->position(), second->button->transform()->position());
  int firstClicks = 0, secondClicks = 0;
  Count(*first->button, firstClicks);
  Count(*second->button, secondClicks);
  const auto tap = [this](const Button2D& button) { testing::TappedAtCentreOf(button, [this] { Step(); }); };

  tap(*first->button);
  EXPECT_EQ(secondClicks, 1) << "the window on top takes the touch";
  EXPECT_EQ(firstClicks, 0) << "the window under it gets none";

  second->Close();
  Step();
  tap(*first->button);
  EXPECT_EQ(firstClicks, 1) << "with the upper window closed the lower one takes it";

  second->Open();
  Step();
  tap(*first->button);
  EXPECT_EQ(secondClicks, 2) << "opened again, the upper window is on top again";
  EXPECT_EQ(firstClicks, 1);

  first->Close();
  first->Open();
  Step();
  tap(*second->button);
  EXPECT_EQ(firstClicks, 2) << "the window opened last is on top, whichever it is";
  EXPECT_EQ(secondClicks, 2);
}

TEST_F(WindowCoverTest, AButtonOnARowTakesTheTouchOverTheRowAtTheSameDepth) {
  auto* window = manager().GetOrCreate<RowLikeWindow>();
  window->Open();
  Step();
  ASSERT_TRUE(window->row && window->action);
  int rowClicks = 0, actionClicks = 0;
  Count(*window->row, rowClicks);
  Count(*window->action, actionClicks);
  testing::TappedAtCentreOf(*window->action, [this] { Step(); });
  EXPECT_EQ(actionClicks, 1) << "the button drawn on the row takes the finger";
  EXPECT_EQ(rowClicks, 0);
  testing::TappedAtCentreOf(*window->row, [this] { Step(); });
  EXPECT_EQ(rowClicks, 1) << "the rest of the row is the row's";
  EXPECT_EQ(actionClicks, 1);
}

// The overlay built hidden comes when its own code shows it, and stays
// shown when its window is shown again.
TEST_F(WindowCoverTest, AnElementBuiltHiddenComesWhenItIsShownByItself) {
  auto* hud = manager().GetOrCreate<HudLikeWindow>();
  hud->Open();
  Step();
  ASSERT_FALSE(hud->overlay->gameObject()->activeSelf());
  EXPECT_TRUE(hud->overlay->IsInitialised()) << "set up though hidden: its window's code may place it";
  hud->Close();
  hud->Open();
  EXPECT_FALSE(hud->overlay->gameObject()->activeSelf()) << "a second opening keeps it hidden";
  hud->overlay->SetVisible(true);
  hud->Close();
  hud->Open();
  EXPECT_TRUE(hud->overlay->gameObject()->activeInHierarchy()) << "shown by its code, the window's show keeps it";
}

// A popup whose frame stands in a page group, not on its root, still lays
// its fill under the frame.
TEST_F(WindowCoverTest, APopupWhoseFrameStandsInAPageCoversTheDisplay) {
  auto* hud = manager().GetOrCreate<HudLikeWindow>();
  ASSERT_NE(hud, nullptr);
  hud->Open();
  Step();
  auto* paged = manager().GetOrCreate<PagedLikeWindow>();
  ASSERT_NE(paged, nullptr);
  paged->Open();
  Step();
  const Measure m = MeasureTop(*paged);
  EXPECT_EQ(m.texts, 2);
  EXPECT_EQ(m.textsWithoutFill, 0) << "L3: the page's texts stand on its frame's fill";
  EXPECT_EQ(m.lowerShowing, 0) << "L4: the display's button does not show inside the page";
}

// A hosted page's backdrop is cut to the host's area; its texts keep the
// size they had on their own.
TEST_F(WindowCoverTest, AHostedPageStandsInsideItsHostsAreaWithTextsAtTheirSize) {
  auto* host = manager().GetOrCreate<HostLikeWindow>();
  auto* page = manager().GetOrCreate<WidePageWindow>();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(page, nullptr);
  host->Open();
  page->Open();
  Step();
  const auto textHeights = [&] {
    SoftwareRaster::DrawScreen();
    std::vector<int> heights;
    for (const RasterDrawn& d : SoftwareRaster::LastDrawList()) {
      if (IsText(d) && d.renderer->transform()->IsChildOf(page->transform())) heights.push_back(d.y1 - d.y0);
    }
    return heights;
  };
  const std::vector<int> before = textHeights();
  ASSERT_EQ(before.size(), 2u);
  page->HostInside(*host->content);
  Step();
  EXPECT_EQ(textHeights(), before) << "no text shrinks under its font's size";
  SoftwareRaster::DrawScreen();
  Box area{};
  bool found = false;
  for (const RasterDrawn& d : SoftwareRaster::LastDrawList()) {
    if (d.renderer && d.renderer->transform()->parent() == host->content->transform() && !IsText(d)) {
      area = BoxOf(d), found = true;
    }
  }
  ASSERT_TRUE(found);
  int pageItems = 0;
  for (const RasterDrawn& d : SoftwareRaster::LastDrawList()) {
    if (!d.renderer || !d.renderer->transform()->IsChildOf(page->transform()) || d.pixels == 0) continue;
    ++pageItems;
    const Box b = BoxOf(d);
    EXPECT_TRUE(Within(b, {area.x0 - 1, area.y0 - 1, area.x1 + 1, area.y1 + 1}))
        << d.renderer->gameObject()->name() << " [" << b.x0 << " " << b.y0 << " " << b.x1 << " " << b.y1 << "] outside ["
        << area.x0 << " " << area.y0 << " " << area.x1 << " " << area.y1 << "]";
  }
  EXPECT_GE(pageItems, 4);
}

// A server wait and a tap-anywhere exit dim what lies under them and never
// blank it: no opaque fill comes with either.
TEST_F(WindowCoverTest, AWaitsCoverAndATapAnywhereButtonDimAndNeverBlank) {
  auto* hud = manager().GetOrCreate<HudLikeWindow>();
  ASSERT_NE(hud, nullptr);
  hud->Open();
  Step();
  const engine::Color32 bare = SoftwareRaster::DrawScreen().At(195, 575);
  for (Screen2DHandler* top : {static_cast<Screen2DHandler*>(manager().GetOrCreate<WaitIndicatorPopup>()),
                               static_cast<Screen2DHandler*>(manager().GetOrCreate<WaitingLikeWindow>())}) {
    ASSERT_NE(top, nullptr);
    top->Open();
    Step();
    const engine::Color32 seen = SoftwareRaster::DrawScreen().At(195, 575);
    const int group = SoftwareRaster::DrawGroupOf(*top->transform());
    for (const RasterDrawn& d : SoftwareRaster::LastDrawList()) {
      if (d.group != group) continue;
      EXPECT_FALSE(d.cover) << "no opaque fill: " << d.renderer->gameObject()->name();
    }
    EXPECT_GT(seen.r, 0) << "the display still shows under it";
    EXPECT_LT(seen.r, bare.r) << "dimmed";
    top->Close();
    Step();
  }
}

// An overlay without a frame puts each text, nested ones and the buttons'
// among them, on a chip of its own drawn before it.
TEST_F(WindowCoverTest, AnOverlaysTextsStandOnChipsOfTheirOwn) {
  auto* overlay = manager().GetOrCreate<OverlayLikeWindow>();
  ASSERT_NE(overlay, nullptr);
  overlay->Open();
  Step();
  const Measure m = MeasureTop(*overlay);
  EXPECT_EQ(m.texts, 3);
  EXPECT_EQ(m.textsWithoutFill, 0) << "L3";
}

// A chip goes with its text: a slot whose text is emptied leaves no dark
// box over the world, and comes back with the next text.
TEST_F(WindowCoverTest, AnOverlaysChipIsShownOnlyWhileItsTextIsNotEmpty) {
  auto* overlay = manager().GetOrCreate<OverlayLikeWindow>();
  ASSERT_NE(overlay, nullptr);
  overlay->Open();
  Step();
  engine::Transform* chipObject = overlay->clock->transform()->Find(WindowBackdrop::kFillName);
  ASSERT_NE(chipObject, nullptr);
  auto* chip = chipObject->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(chip->enabled());
  const struct {
    const char* text;
    bool shown;
  } cases[] = {{"", false}, {"02:00", true}, {"", false}, {"Soon", true}};
  for (const auto& c : cases) {
    overlay->clock->SetText(c.text);
    Step();
    EXPECT_EQ(chip->enabled(), c.shown) << "text '" << c.text << "'";
    EXPECT_EQ(MeasureTop(*overlay).textsWithoutFill, 0) << "L3 with text '" << c.text << "'";
  }
}

}  // namespace
}  // namespace game
