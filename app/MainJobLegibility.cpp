#include "app/MainJobLegibility.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>
#include <set>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/media/AnimationState.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/models/BattleState.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/base/Building.h"
#include "game/battle/units/CombatEntity.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/AnimatedCamera.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/WindowBackdrop.h"

namespace app {
namespace {

using engine::RasterDrawn;
using engine::SoftwareRaster;

constexpr int kMinLinePixels = 8;
// Texts whose boxes share less than this many pixels each way only touch.
constexpr int kTouching = 2;

struct Box {
  int x0, y0, x1, y1;
  explicit Box(const RasterDrawn& d) : x0(d.x0), y0(d.y0), x1(d.x1), y1(d.y1) {}
  bool Overlaps(const Box& o, int by = 1) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) >= by && std::min(y1, o.y1) - std::max(y0, o.y0) >= by;
  }
  bool Inside(const Box& o, int slack = 1) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  Box Intersect(const Box& o) const {
    Box b = *this;
    b.x0 = std::max(x0, o.x0), b.y0 = std::max(y0, o.y0), b.x1 = std::min(x1, o.x1), b.y1 = std::min(y1, o.y1);
    return b;
  }
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  int CentreX() const { return (x0 + x1) / 2; }
  int CentreY() const { return (y0 + y1) / 2; }
  long Area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
};

bool IsInterface(const RasterDrawn& d) {
  return !d.world && (d.layer == game::VeskerUI::kInterfaceLayer || d.layer == game::VeskerUI::kExclusiveLayer);
}

const game::UITextInstance* TextOf(const RasterDrawn& d) {
  const engine::MeshRenderer* r = d.renderer.Get();
  return r != nullptr ? r->gameObject()->GetComponent<game::UITextInstance>() : nullptr;
}

// One text drawn in stacked looks (a shadow, an outline and a fill of the
// same words a few pixels apart) reads as one text, not a collision.
bool LayeredLooks(const RasterDrawn& a, const RasterDrawn& b) {
  constexpr int kLookOffset = 6;
  if (TextOf(a)->GetText() != TextOf(b)->GetText()) return false;
  const Box x(a), y(b);
  return std::abs(x.CentreX() - y.CentreX()) <= kLookOffset && std::abs(x.CentreY() - y.CentreY()) <= kLookOffset &&
         std::abs((x.x1 - x.x0) - (y.x1 - y.x0)) <= kLookOffset;
}

// A translucent quad over (nearly) the whole screen: a popup's dimming.
bool IsDim(const RasterDrawn& d) {
  const long screen = static_cast<long>(engine::Screen::width()) * engine::Screen::height();
  return !d.cover && Box(d).Area() * 10 >= screen * 9;
}

// Pixels a design unit takes on the screen.
float PixelsPerUnit() {
  game::VeskerUI* root = game::VeskerUI::Find();
  const engine::Camera* camera = root != nullptr ? root->interfaceCamera.Get() : nullptr;
  if (camera == nullptr || camera->orthographicSize() <= 0.0f) return 1.0f;
  return static_cast<float>(engine::Screen::height()) / (2.0f * camera->orthographicSize());
}

int TextFaults(const RasterDrawn& text, const game::UITextInstance& instance, const std::vector<const RasterDrawn*>& panels,
               float pixelsPerUnit) {
  int faults = 0;
  const Box box(text);
  // The smallest panel of the window under the text's centre, drawn before
  // it: a mark drawn over a text (a price's strike) is not its panel.
  const RasterDrawn* panel = nullptr;
  for (const RasterDrawn* p : panels) {
    if (p > &text || !Box(*p).Holds(box.CentreX(), box.CentreY())) continue;
    if (panel == nullptr || Box(*p).Area() < Box(*panel).Area()) panel = p;
  }
  if (panel == nullptr) {
    ++faults;  // on no panel
  } else if (!box.Inside(Box(*panel))) {
    ++faults;  // outside its panel
  }
  const engine::Vector3 scale = instance.transform()->lossyScale();
  const engine::Vector2 measured = instance.GetSize();
  const engine::Transform* parent = instance.transform()->parent();
  const float parentScale = parent != nullptr ? parent->lossyScale().x : 1.0f;
  if (instance.boxWidth > 0.0f && measured.x * scale.x > instance.boxWidth * parentScale + 1.0f) ++faults;
  if (text.cut) ++faults;
  const int lines = std::max(1, instance.GetLineCount());
  if (measured.y > 0.0f && measured.y / static_cast<float>(lines) * scale.y * pixelsPerUnit < kMinLinePixels) ++faults;
  return faults;
}

bool HudHiddenHere() {
  // A visited base shows the display too, its own-base features hidden and
  // its player panel filled from the visited player.
  if (!game::MainSceneController::baseView) return true;
  if (game::BattleState::IsInBattle()) return true;
  for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
    if (dynamic_cast<game::BaseLayoutWindow*>(open) != nullptr && open->IsShown()) return true;
  }
  return false;
}

// A camera other than the interface's, its second and the scroll views'
// clips that draws an interface item another camera drew too: the item shows
// twice. One that draws its own share of the windows (the interface split
// between cameras by window) is none.
int StrayCameras(const std::vector<RasterDrawn>& list) {
  game::VeskerUI* root = game::VeskerUI::Find();
  std::map<const engine::MeshRenderer*, std::set<const engine::Camera*>> drawnBy;
  for (const RasterDrawn& d : list) {
    if (IsInterface(d) && d.camera.Get() != nullptr && d.renderer.Get() != nullptr) {
      drawnBy[d.renderer.Get()].insert(d.camera.Get());
    }
  }
  std::set<const engine::Camera*> stray;
  for (const auto& [renderer, cameras] : drawnBy) {
    if (cameras.size() < 2) continue;
    for (const engine::Camera* camera : cameras) {
      if (root != nullptr && (camera == root->interfaceCamera.Get() || camera == root->secondCamera.Get())) continue;
      if (camera->gameObject()->name() == game::ScrollView2D::kClipCameraName) continue;
      stray.insert(camera);
    }
  }
  return static_cast<int>(stray.size());
}

int UndrawnEntities(const std::vector<RasterDrawn>& list) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr || camera->orthographic() || !camera->isActiveAndEnabled()) return 0;
  if (camera->targetTexture() != nullptr) return 0;
  // The objects a drawn world renderer stands under.
  std::set<const engine::GameObject*> drawn;
  for (const RasterDrawn& d : list) {
    if (!d.world || d.renderer.Get() == nullptr) continue;
    for (const engine::Transform* t = d.renderer->transform(); t != nullptr; t = t->parent()) drawn.insert(t->gameObject());
  }
  std::set<const engine::GameObject*> counted;
  int missing = 0;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  auto check = [&](const engine::GameObject* go) {
    if (!counted.insert(go).second) return;
    if ((camera->cullingMask() & (1 << (go->layer() & 31))) == 0) return;
    const engine::Vector3 at = camera->WorldToScreenPoint(go->transform()->position());
    if (at.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x >= w || at.y >= h) return;
    if (drawn.contains(go)) return;
    // Renderers the game switched off hide the object on purpose; one with
    // none at all, or with one shown, should have been drawn.
    const std::vector<engine::MeshRenderer*> renderers = go->GetComponentsInChildren<engine::MeshRenderer>(true);
    const bool hiddenByTheGame = !renderers.empty() && std::none_of(renderers.begin(), renderers.end(),
                                                                   [](const engine::MeshRenderer* r) { return r->isVisible(); });
    if (!hiddenByTheGame) ++missing;
  };
  for (const game::CombatEntity* entity : engine::GameObject::FindObjectsOfType<game::CombatEntity>()) {
    if (dynamic_cast<const game::HiddenTrap*>(entity) != nullptr) continue;
    if (entity->GetState() == game::CombatEntity::kStateDead) continue;
    check(entity->gameObject());
  }
  for (const game::Building* building : engine::GameObject::FindObjectsOfType<game::Building>()) check(building->gameObject());
  return missing;
}

std::map<std::string, Legibility>& Tally() {
  static std::map<std::string, Legibility> tally;
  return tally;
}

}  // namespace

void TallyLegibility(const std::string& name, const Legibility& counts) {
  auto [it, fresh] = Tally().emplace(name, counts);
  if (!fresh && counts.Total() > it->second.Total()) it->second = counts;
}

std::string LegibilityReport(size_t shown) {
  std::vector<std::pair<std::string, Legibility>> all(Tally().begin(), Tally().end());
  Legibility sum;
  size_t faulty = 0;
  for (const auto& [name, counts] : all) {
    sum += counts;
    faulty += counts.Total() > 0 ? 1 : 0;
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.second.Total() > b.second.Total(); });
  std::string out = std::to_string(all.size()) + " windows and screens measured, " + std::to_string(faulty) +
                    " with a count above 0 (" + sum.Line() + ")";
  std::string worst;
  for (size_t i = 0; i < all.size() && i < shown && all[i].second.Total() > 0; ++i) {
    worst += (worst.empty() ? "" : ", ") + all[i].first + " (" + all[i].second.Line() + ")";
  }
  if (!worst.empty()) out += "; worst: " + worst;
  return out;
}

void ResetLegibilityTally() { Tally().clear(); }

namespace {

// What a window shows leans on when replies came (a late one may leave a
// text unfilled or a window open below): the counts of L1-L4 move from run
// to run, most behind a slow server, and a rise within this slack is not a
// fault. L5 and L6 have none.
int Slack(size_t count, int allowed) {
  constexpr size_t kTimedCounts = 4;
  constexpr int kLeast = 4;
  return count < kTimedCounts ? std::max(kLeast, allowed / 4) : 0;
}

}  // namespace

std::string LegibilityRises() {
  std::string out;
  const auto& baseline = LegibilityBaseline();
  for (const auto& [name, measured] : Tally()) {
    const auto it = baseline.find(name);
    const std::array<int, Legibility::kCounts> allowed = it != baseline.end() ? it->second : std::array<int, Legibility::kCounts>{};
    for (size_t i = 0; i < allowed.size(); ++i) {
      if (measured.counts[i] <= allowed[i] + Slack(i, allowed[i])) continue;
      out += (out.empty() ? "" : ", ") + name + " L" + std::to_string(i + 1) + " " + std::to_string(measured.counts[i]) +
             " > " + std::to_string(allowed[i]);
    }
  }
  return out;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// A key of the string table shown in place of its text: lower-case words
// joined by '_' and nothing else.
bool LooksLikeKey(std::string_view t) {
  if (t.empty() || !IsLower(t.front()) || t.back() == '_') return false;
  bool joined = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '_') {
      if (t[i - 1] == '_') return false;
      joined = true;
    } else if (!IsLower(c) && !IsDigit(c)) {
      return false;
    }
  }
  return joined;
}

// A measure printed with its float's every digit: two decimals or more.
bool HasStrayDecimals(std::string_view t) {
  for (size_t i = 1; i + 2 < t.size(); ++i) {
    if (t[i] == '.' && IsDigit(t[i - 1]) && IsDigit(t[i + 1]) && IsDigit(t[i + 2])) return true;
  }
  return false;
}

bool HasNegativeLevel(std::string_view t) {
  for (size_t at = t.find("Lv"); at != std::string_view::npos; at = t.find("Lv", at + 1)) {
    size_t i = at + 2;
    if (i < t.size() && t[i] == '.') ++i;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i + 1 < t.size() && t[i] == '-' && IsDigit(t[i + 1])) return true;
  }
  return false;
}

bool HasNullPeriod(std::string_view t) {
  for (std::string_view word : {std::string_view("every 0"), std::string_view("Every 0")}) {
    for (size_t at = t.find(word); at != std::string_view::npos; at = t.find(word, at + 1)) {
      const size_t after = at + word.size();
      if (after == t.size() || t[after] == ' ') return true;
    }
  }
  return false;
}

}  // namespace

int MisreadText(const std::string& text) {
  return LooksLikeKey(text) || HasStrayDecimals(text) || HasNegativeLevel(text) || HasNullPeriod(text) ? 1 : 0;
}

std::string MeasureScreen(const std::string& name) {
  const Legibility counts = MeasureLegibility(nullptr);
  TallyLegibility(name + " screen", counts);
  return "the " + name + " screen: " + counts.Line();
}

int Legibility::Total() const {
  int total = 0;
  for (int c : counts) total += c;
  return total;
}

std::string Legibility::Line() const {
  std::string line;
  for (size_t i = 0; i < counts.size(); ++i) {
    if (i > 0) line += ' ';
    line += "L" + std::to_string(i + 1) + " " + std::to_string(counts[i]);
  }
  return line;
}

Legibility& Legibility::operator+=(const Legibility& other) {
  for (size_t i = 0; i < counts.size(); ++i) counts[i] += other.counts[i];
  return *this;
}

namespace {

const game::AnimatedCamera* TransitionCamera() {
  const game::VeskerUI* root = game::VeskerUI::Find();
  const engine::Camera* camera = root != nullptr ? root->secondCamera.Get() : nullptr;
  return camera != nullptr ? camera->gameObject()->GetComponent<game::AnimatedCamera>() : nullptr;
}

}  // namespace

bool ScreenTransitionRunning() {
  const game::AnimatedCamera* animated = TransitionCamera();
  return animated != nullptr && animated->InTransition();
}

float ScreenTransitionShare() {
  const game::AnimatedCamera* animated = TransitionCamera();
  if (animated == nullptr || !animated->InTransition() || animated->GetCurrentState() == nullptr) return 1.0f;
  return animated->GetCurrentState()->normalizedTime();
}

Legibility MeasureLegibility(const game::Screen2DHandler* top) {
  Legibility out;
  SoftwareRaster::DrawScreen();
  const std::vector<RasterDrawn>& list = SoftwareRaster::LastDrawList();
  int topGroup = SoftwareRaster::kNoGroup;
  if (top != nullptr) {
    topGroup = SoftwareRaster::DrawGroupOf(*top->transform());
  } else {
    for (const RasterDrawn& d : list) {
      if (IsInterface(d)) topGroup = std::max(topGroup, d.group);
    }
  }
  std::vector<const RasterDrawn*> texts, panels, covers, own;
  for (const RasterDrawn& d : list) {
    if (!IsInterface(d) || d.group != topGroup || topGroup == SoftwareRaster::kNoGroup) continue;
    if (IsDim(d)) continue;
    own.push_back(&d);
    if (TextOf(d) != nullptr) {
      texts.push_back(&d);
    } else {
      panels.push_back(&d);
      if (d.cover) covers.push_back(&d);
    }
  }
  // L1: pairs of the window's texts that intersect.
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (!Box(*texts[i]).Overlaps(Box(*texts[j]), kTouching)) continue;
      if (LayeredLooks(*texts[i], *texts[j])) continue;
      ++out.counts[0];
    }
  }
  const float ppu = PixelsPerUnit();
  for (const RasterDrawn* text : texts) {
    // L2: where the text stands and how large.
    out.counts[1] += TextFaults(*text, *TextOf(*text), panels, ppu);
    // L3: an opaque fill of the window drawn before it, under its centre.
    const Box box(*text);
    const bool onFill = std::any_of(covers.begin(), covers.end(), [&](const RasterDrawn* c) {
      return c < text && Box(*c).Holds(box.CentreX(), box.CentreY());
    });
    if (!onFill) ++out.counts[2];
  }
  // L4: lower windows' items inside the top window's items and not under
  // one of its fills; and stray cameras.
  if (!own.empty()) {
    for (const RasterDrawn& d : list) {
      if (!IsInterface(d) || d.group >= topGroup) continue;
      // Where it meets one of the window's items, a fill of the window must
      // hold that part.
      const Box box(d);
      const bool showing = std::any_of(own.begin(), own.end(), [&](const RasterDrawn* o) {
        const Box other(*o);
        if (!box.Overlaps(other)) return false;
        const Box part = box.Intersect(other);
        return std::none_of(covers.begin(), covers.end(), [&](const RasterDrawn* c) { return part.Inside(Box(*c), 0); });
      });
      if (showing) ++out.counts[3];
    }
  }
  out.counts[3] += StrayCameras(list);
  // L7: texts that do not read as meant.
  for (const RasterDrawn* text : texts) out.counts[6] += MisreadText(TextOf(*text)->GetText());
  // L5: the heads-up display drawn where the game hides it.
  if (game::MainHudWindow* hud = game::MainHudWindow::GetOpen(); hud != nullptr && HudHiddenHere()) {
    const int hudGroup = SoftwareRaster::DrawGroupOf(*hud->transform());
    const bool drawn = std::any_of(list.begin(), list.end(), [&](const RasterDrawn& d) {
      return IsInterface(d) && d.group == hudGroup && hudGroup != SoftwareRaster::kNoGroup;
    });
    if (drawn) out.counts[4] = 1;
  }
  // L6: the world's entities in view that were not drawn.
  out.counts[5] = UndrawnEntities(list);
  return out;
}

}  // namespace app
