#include "app/MainJobLegibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <map>
#include <utility>
#include <string_view>
#include <set>
#include <vector>

#include "engine/io/Screen.h"
#include "engine/media/AnimationState.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/media/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/BattleState.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/base/Building.h"
#include "game/battle/units/CombatEntity.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/BitmapFont.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/GlyphSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PressableElement2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/TextLayout.h"
#include "game/ui/kit/Toggle2D.h"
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
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box() = default;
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

// One text drawn in stacked looks (a shadow or an outline in its own colour
// under a fill of the same words a few pixels apart) reads as one text; the
// same words stacked in one colour are drawn twice, a collision.
bool LayeredLooks(const RasterDrawn& a, const RasterDrawn& b) {
  constexpr int kLookOffset = 6;
  constexpr float kSameColour = 0.02f;
  if (TextOf(a)->GetText() != TextOf(b)->GetText()) return false;
  const engine::Color ca = TextOf(a)->CurrentColor(), cb = TextOf(b)->CurrentColor();
  if (std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) < kSameColour) return false;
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
    // A line across the text (a price's strike) is a mark, whichever is drawn first.
    if ((Box(*p).y1 - Box(*p).y0) * 2 < box.y1 - box.y0) continue;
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

// Relative luminance of a pixel, for the contrast of a text's ink.
float Luminance(engine::Color32 c) {
  auto channel = [](uint8_t v) {
    const float f = static_cast<float>(v) / 255.0f;
    return f <= 0.03928f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(engine::Color32 a, engine::Color32 b) {
  const float x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// L8 and L9: each text drawn with and without the window's texts. Its ink
// is the pixels of its box the texts changed: none, and nothing of it shows
// (covered, or in the colour of what lies under it); the median contrast of
// its ink against what lies under it under 4.5, and it is hard to read.
void InkAndContrast(const std::vector<const RasterDrawn*>& texts, const engine::RasterImage& with, Legibility& out) {
  constexpr float kLeastContrast = 4.5f;
  // Copies: drawing again replaces the draw list the texts point into.
  std::vector<RasterDrawn> drawn;
  for (const RasterDrawn* text : texts) drawn.push_back(*text);
  std::vector<std::pair<engine::MeshRenderer*, bool>> hidden;
  for (const RasterDrawn* text : texts) {
    if (engine::MeshRenderer* r = text->renderer.Get()) {
      hidden.emplace_back(r, r->enabled());
      r->SetEnabled(false);
    }
  }
  thread_local engine::RasterImage without;
  SoftwareRaster::DrawScreen(without);
  for (const auto& [renderer, was] : hidden) renderer->SetEnabled(was);
  if (without.width != with.width || without.height != with.height) return;
  std::vector<float> contrasts;
  for (const RasterDrawn& copy : drawn) {
    const RasterDrawn* text = &copy;
    contrasts.clear();
    const int x0 = std::max(0, text->x0), y0 = std::max(0, text->y0);
    const int x1 = std::min(with.width, text->x1), y1 = std::min(with.height, text->y1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const engine::Color32 a = with.At(x, y), b = without.At(x, y);
        if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
        contrasts.push_back(Contrast(a, b));
      }
    }
    if (text->pixels > 0 && contrasts.empty()) {
      ++out.counts[7];
      continue;
    }
    if (contrasts.empty()) continue;
    std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 2, contrasts.end());
    if (contrasts[contrasts.size() / 2] < kLeastContrast) ++out.counts[8];
  }
}

// A glyph keeps every cell of its pattern under nearest sampling when a
// cell spans at least one pixel on the screen; at exactly one pixel only on
// the pixel grid.
bool GlyphsLoseInk(const game::UITextInstance& text, float pixelsPerUnit) {
  constexpr float kWhole = 0.98f, kOffGrid = 0.05f;
  const std::shared_ptr<game::BitmapFont>& font = text.GetFont();
  if (font == nullptr || text.UsesDynamicFont()) return text.transform()->lossyScale().y * pixelsPerUnit < kWhole;
  int32_t cell = 0;
  for (const char c : text.GetText()) {
    const int32_t pixels = game::GlyphSheet::SmallestCell(*font, static_cast<unsigned char>(c));
    if (pixels > 0 && (cell == 0 || pixels < cell)) cell = pixels;
  }
  if (cell == 0) return false;
  const engine::Vector3 scale = text.transform()->lossyScale();
  const float shown = static_cast<float>(cell) * std::min(std::abs(scale.x), std::abs(scale.y)) * pixelsPerUnit;
  if (shown < kWhole) return true;
  if (shown > 2.0f - kWhole) return false;
  const engine::Mesh* mesh = text.GetMesh();
  const game::VeskerUI* root = game::VeskerUI::Find();
  const engine::Camera* camera = root != nullptr ? root->interfaceCamera.Get() : nullptr;
  if (mesh == nullptr || mesh->vertices().empty() || camera == nullptr) return false;
  const engine::Vector3 at = camera->WorldToScreenPoint(text.transform()->TransformPoint(mesh->vertices().front()));
  auto off = [&](float v) { return std::abs(v - std::round(v)) > kOffGrid; };
  return off(at.x) || off(at.y);
}

// The box on the screen of an element of the interface.
bool ScreenBox(const game::Element2D& element, Box& box) {
  const game::VeskerUI* root = game::VeskerUI::Find();
  const engine::Camera* camera = root != nullptr ? root->interfaceCamera.Get() : nullptr;
  if (camera == nullptr) return false;
  const engine::Transform* t = element.transform();
  const engine::Vector3 a = camera->WorldToScreenPoint(t->TransformPoint({-element.size.x / 2, -element.size.y / 2, 0}));
  const engine::Vector3 b = camera->WorldToScreenPoint(t->TransformPoint({element.size.x / 2, element.size.y / 2, 0}));
  box.x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), box.x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
  box.y0 = static_cast<int>(std::floor(std::min(a.y, b.y))), box.y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
  return true;
}

bool Under(const engine::MeshRenderer& r, const engine::Transform& root) {
  for (const engine::Transform* t = r.transform(); t != nullptr; t = t->parent()) {
    if (t == &root) return true;
  }
  return false;
}

// L12: the items of a page hosted in another window that stand outside the
// host's area.
int PagesOutsideTheirHost(const std::vector<RasterDrawn>& list) {
  int outside = 0;
  for (game::Screen2DHandler* page : game::Screen2DHandler::GetOpenList()) {
    if (!page->hosted()) continue;
    const engine::Transform* parent = page->transform()->parent();
    const game::Element2D* area = parent != nullptr ? parent->GetComponent<game::Element2D>() : nullptr;
    Box host;
    if (area == nullptr || !ScreenBox(*area, host)) continue;
    for (const RasterDrawn& d : list) {
      if (!IsInterface(d) || d.renderer.Get() == nullptr || d.pixels == 0 || IsDim(d)) continue;
      if (!Under(*d.renderer, *page->transform())) continue;
      if (!Box(d).Inside(host)) ++outside;
    }
  }
  return outside;
}

// L11 also: the shown items of a list's cells that stand outside the
// list's view. A list that does not scroll draws its cells whole, over
// whatever lies beside it: its drawing shows where it lies. The clip camera
// of a scrolling list cuts its drawing to the view, so what it drew lies
// inside by construction: its items are judged by their elements' boxes.
// One count a cell.
int CellsOutsideTheirList(const std::vector<const RasterDrawn*>& own) {
  const game::VeskerUI* root = game::VeskerUI::Find();
  const engine::Camera* camera = root != nullptr ? root->interfaceCamera.Get() : nullptr;
  if (camera == nullptr || own.empty()) return 0;
  int outside = 0;
  for (const game::ListView2D* list : engine::GameObject::FindObjectsOfType<game::ListView2D>()) {
    if (!list->gameObject()->activeInHierarchy()) continue;
    // The view runs from the list's origin (its top left corner) right and down.
    const engine::Transform* t = list->transform();
    const engine::Vector3 a = camera->WorldToScreenPoint(t->TransformPoint({0.0f, 0.0f, 0.0f}));
    const engine::Vector3 b = camera->WorldToScreenPoint(t->TransformPoint({list->viewSize.x, -list->viewSize.y, 0.0f}));
    Box view;
    view.x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), view.x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    view.y0 = static_cast<int>(std::floor(std::min(a.y, b.y))), view.y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    for (const engine::Ref<game::Element2D>& cell : list->GetItemList()) {
      if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
      const bool out = std::any_of(own.begin(), own.end(), [&](const RasterDrawn* d) {
        const engine::MeshRenderer* r = d->renderer.Get();
        if (r == nullptr || d->pixels == 0 || !Under(*r, *cell->transform())) return false;
        const engine::Camera* by = d->camera.Get();
        if (by == nullptr || by->gameObject()->name() != game::ScrollView2D::kClipCameraName) return !Box(*d).Inside(view);
        // The element the drawing belongs to: its own object's, or its holder's.
        const engine::Transform* holder = r->transform();
        const game::Element2D* element = holder->GetComponent<game::Element2D>();
        if (element == nullptr && holder->parent() != nullptr) element = holder->parent()->GetComponent<game::Element2D>();
        Box box;
        if (element == nullptr || element == cell.Get() || element->size.x <= 0.0f || !ScreenBox(*element, box)) return false;
        return !box.Inside(view);
      });
      if (out) ++outside;
    }
  }
  return outside;
}

// A drawn item of several colours (not a fill) with a picture of its own
// (not a button's or a field's face).
bool IsPicture(const RasterDrawn& d) {
  if (d.cover || d.pixels == 0 || d.renderer.Get() == nullptr || IsDim(d)) return false;
  const std::shared_ptr<engine::Material> material = d.renderer->sharedMaterial();
  const std::shared_ptr<engine::Texture> picture = material ? material->mainTexture() : nullptr;
  if (picture == nullptr || picture->width() <= 2 || picture->height() <= 2) return false;
  const std::string& name = material->name();
  return !name.starts_with("KitButton") && !name.starts_with("KitField");
}

// A picture that tells what a number counts: icon-sized.
bool IsIcon(const RasterDrawn& d) {
  constexpr int kLargestIcon = 96;
  return d.x1 - d.x0 <= kLargestIcon && d.y1 - d.y0 <= kLargestIcon && IsPicture(d);
}

// The caption of a button or a toggle: what the player presses.
bool OnPressable(const RasterDrawn& text) {
  const engine::Transform* owner = TextOf(text)->transform()->parent();
  return owner != nullptr && owner->GetComponent<game::PressableElement2D>() != nullptr;
}

// A row of page tabs: pressables captioned with numbers counting up in
// even steps (a page, a tier's first rank), at least three on one line.
// Their numbers choose a page, they count nothing; a lone button's number
// (a price) is a stat, and so is a row of buttons each showing a count.
bool IsPageTab(const RasterDrawn& number, const std::vector<const RasterDrawn*>& texts) {
  constexpr int kSameLine = 4;
  constexpr size_t kLeastTabs = 3;
  if (!OnPressable(number)) return false;
  const int line = Box(number).CentreY();
  std::vector<std::pair<int, int>> tabs;  // x, number
  for (const RasterDrawn* other : texts) {
    if (std::abs(Box(*other).CentreY() - line) > kSameLine || !OnPressable(*other)) continue;
    const std::string& caption = TextOf(*other)->GetText();
    if (!IsStatNumber(caption)) continue;
    int value = 0;
    const auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), value);
    if (error != std::errc() || end != caption.data() + caption.size()) return false;
    tabs.emplace_back(Box(*other).CentreX(), value);
  }
  if (tabs.size() < kLeastTabs) return false;
  std::sort(tabs.begin(), tabs.end());
  const int step = tabs[1].second - tabs[0].second;
  if (step <= 0) return false;
  for (size_t i = 2; i < tabs.size(); ++i) {
    if (tabs[i].second - tabs[i - 1].second != step) return false;
  }
  return true;
}

// L13: the window's stat numbers with neither a label nor an icon beside
// them: on its line within reach either way, or just above or below it.
// Page tabs are none.
int BareStatNumbers(const std::vector<const RasterDrawn*>& texts, const std::vector<const RasterDrawn*>& own) {
  int bare = 0;
  for (const RasterDrawn* number : texts) {
    if (!IsStatNumber(TextOf(*number)->GetText()) || IsPageTab(*number, texts)) continue;
    const Box box(*number);
    const int reach = std::max(24, 2 * (box.y1 - box.y0));
    Box near = box;
    near.x0 -= reach, near.x1 += reach;
    Box aboveBelow = box;
    aboveBelow.y0 -= reach / 2, aboveBelow.y1 += reach / 2;
    const bool told = std::any_of(own.begin(), own.end(), [&](const RasterDrawn* o) {
      if (o == number) return false;
      const game::UITextInstance* text = TextOf(*o);
      const bool tells = text != nullptr ? !text->GetText().empty() && !IsStatNumber(text->GetText()) &&
                                               std::any_of(text->GetText().begin(), text->GetText().end(),
                                                           [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; })
                                         : IsIcon(*o);
      if (!tells) return false;
      const Box other(*o);
      return other.Overlaps(near) || other.Overlaps(aboveBelow);
    });
    if (!told) ++bare;
  }
  return bare;
}

// L15: the window's buttons that say nothing: a button's face drawn with
// no text, pictogram or picture of its own on it, and check boxes (a
// toggle wearing a face at a check box's size) with no caption beside them
// on their line. A toggle's empty box is its look when off (a tab, a row's
// touch carry what they choose), and a face a window made blank draws
// nothing at all.
int SilentButtons(const std::vector<const RasterDrawn*>& own) {
  constexpr int kLargestCheckBox = 32, kSameLine = 6;
  int silent = 0;
  for (const RasterDrawn* face : own) {
    const engine::MeshRenderer* r = face->renderer.Get();
    const std::shared_ptr<engine::Material> material = r != nullptr ? r->sharedMaterial() : nullptr;
    if (material == nullptr || face->pixels == 0 || !material->name().starts_with("KitButton")) continue;
    const engine::Transform* owner = r->transform()->parent();
    if (owner == nullptr) continue;
    const Box box(*face);
    if (owner->GetComponent<game::Toggle2D>() != nullptr) {
      const int w = box.x1 - box.x0, h = box.y1 - box.y0;
      if (w > kLargestCheckBox || h > kLargestCheckBox) continue;
      // Its caption: a text on its line just after it or before it.
      Box beside = box;
      beside.x0 -= 4 * w, beside.x1 += 4 * w;
      const bool captioned = std::any_of(own.begin(), own.end(), [&](const RasterDrawn* o) {
        const game::UITextInstance* text = TextOf(*o);
        return text != nullptr && o->pixels > 0 && !text->GetText().empty() && Box(*o).Overlaps(beside) &&
               std::abs(Box(*o).CentreY() - box.CentreY()) <= kSameLine;
      });
      if (!captioned) ++silent;
      continue;
    }
    const bool says = std::any_of(own.begin(), own.end(), [&](const RasterDrawn* o) {
      if (o == face || o->pixels == 0) return false;
      const game::UITextInstance* text = TextOf(*o);
      if (text != nullptr ? text->GetText().empty() : !IsPicture(*o)) return false;
      return box.Holds(Box(*o).CentreX(), Box(*o).CentreY());
    });
    if (!says) ++silent;
  }
  return silent;
}

// Whether one of the window's drawn items other than `frame` belongs to the
// subtree under `owner`.
bool DrawsInside(const engine::Transform& owner, const RasterDrawn* frame, const std::vector<const RasterDrawn*>& own) {
  return std::any_of(own.begin(), own.end(), [&](const RasterDrawn* o) {
    if (o == frame || o->pixels == 0 || o->renderer.Get() == nullptr) return false;
    for (const engine::Transform* t = o->renderer->transform(); t != nullptr; t = t->parent()) {
      if (t == &owner) return true;
    }
    return false;
  });
}

// L16: the window's picture frames with nothing in them: an image (not a
// button's or a field's face) drawn in the kit's plain look, with no
// picture of its own, at a picture's size and shape (not a panel, a strip
// or a meter), and no text, pictogram, picture or button in its middle. A
// cell with no picture shows its kind's pictogram, or nothing; an empty
// slot (a frame whose elements are all hidden) shows its add or lock mark,
// or nothing.
int EmptyPictureFrames(const std::vector<const RasterDrawn*>& own) {
  constexpr int kSmallest = 16, kSmallestToggle = 40, kLargest = 200, kLongestSide = 2;
  int empty = 0;
  for (const RasterDrawn* frame : own) {
    const engine::MeshRenderer* r = frame->renderer.Get();
    if (r == nullptr || frame->pixels == 0 || TextOf(*frame) != nullptr || IsDim(*frame)) continue;
    const std::shared_ptr<engine::Material> material = r->sharedMaterial();
    if (material == nullptr || material->mainTexture() != nullptr ||
        !material->name().starts_with(game::Quad2D::kSharedPrefix)) {
      continue;
    }
    // A picture's own element, with no elements inside it, or none of them
    // drawn (a cell that shows others is a frame for them); a cell pressed
    // to choose its picture too.
    const engine::Transform* owner = r->transform()->parent();
    if (owner == nullptr || owner->GetComponent<game::Label2D>() == nullptr) continue;
    const std::vector<game::Element2D*> inside = owner->gameObject()->GetComponentsInChildren<game::Element2D>(true);
    if (inside.size() > 1 && DrawsInside(*owner, frame, own)) continue;
    const Box box(*frame);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // A small toggle's empty box is a check box when off; one of a cell's
    // size is the cell the player picks a picture by.
    const int least = owner->GetComponent<game::Toggle2D>() != nullptr ? kSmallestToggle : kSmallest;
    if (w < least || h < least || w > kLargest || h > kLargest) continue;
    if (std::max(w, h) > kLongestSide * std::min(w, h)) continue;
    // What fills it stands in its middle: a badge or a count in a corner
    // leaves the picture's place empty.
    Box middle = box;
    middle.x0 += w / 4, middle.x1 -= w / 4, middle.y0 += h / 4, middle.y1 -= h / 4;
    const bool holds = std::any_of(own.begin(), own.end(), [&](const RasterDrawn* o) {
      if (o == frame || o->pixels == 0 || !middle.Holds(Box(*o).CentreX(), Box(*o).CentreY())) return false;
      if (const game::UITextInstance* text = TextOf(*o)) return !text->GetText().empty();
      const engine::MeshRenderer* other = o->renderer.Get();
      const std::shared_ptr<engine::Material> look = other != nullptr ? other->sharedMaterial() : nullptr;
      return IsPicture(*o) || (look != nullptr && look->name().starts_with("KitButton"));
    });
    if (!holds) ++empty;
  }
  return empty;
}

// What a text's label stands in: two labels of one panel.
const engine::Transform* Panel(const RasterDrawn& text) {
  const engine::Transform* label = TextOf(text)->transform()->parent();
  return label != nullptr ? label->parent() : nullptr;
}

// The name of the picture a label leads with (its leading icon's), or "".
std::string LeadingIconOf(const RasterDrawn& text) {
  const engine::Transform* label = TextOf(text)->transform()->parent();
  const engine::Transform* icon = label != nullptr ? label->Find(std::string(game::Label2D::kLeadingIconName)) : nullptr;
  if (icon == nullptr || !icon->gameObject()->activeInHierarchy()) return {};
  for (const engine::MeshRenderer* r : icon->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
    if (const std::shared_ptr<engine::Material> material = r->sharedMaterial()) return material->name();
  }
  return {};
}

// The texts on one line (their centres within a few pixels), left to right.
std::vector<std::vector<const RasterDrawn*>> TextLines(const std::vector<const RasterDrawn*>& texts) {
  constexpr int kSameLine = 4;
  std::vector<std::vector<const RasterDrawn*>> lines;
  for (const RasterDrawn* text : texts) {
    if (TextOf(*text)->GetText().empty()) continue;
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
      return std::abs(Box(*l.front()).CentreY() - Box(*text).CentreY()) <= kSameLine;
    });
    if (line != lines.end()) {
      line->push_back(text);
    } else {
      lines.push_back({text});
    }
  }
  for (auto& line : lines) {
    std::sort(line.begin(), line.end(), [](const RasterDrawn* a, const RasterDrawn* b) { return a->x0 < b->x0; });
  }
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.front()->y0 < b.front()->y0; });
  return lines;
}

// L17: the window's texts drawn twice: the same words again under them in
// one column of one panel, a line and a half apart or less (a cost or a
// count written by a second label below the first; two amounts each after
// an icon of its own are two values); and a row of three texts or more
// drawn again as the next row under it, within four lines, word for word
// and column for column (a row of controls built twice). Rows of a list
// stand further apart and in cells of their own.
int TextsDrawnTwice(const std::vector<const RasterDrawn*>& texts) {
  constexpr int kSameColumn = 4;
  constexpr size_t kLeastRow = 3;
  int twice = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& words = TextOf(*texts[i])->GetText();
    if (words.empty()) continue;
    const Box a(*texts[i]);
    for (size_t j = i + 1; j < texts.size(); ++j) {
      if (TextOf(*texts[j])->GetText() != words || Panel(*texts[i]) != Panel(*texts[j])) continue;
      const Box b(*texts[j]);
      if (std::abs(a.CentreX() - b.CentreX()) > kSameColumn || a.Overlaps(b, kTouching)) continue;
      if (LeadingIconOf(*texts[i]) != LeadingIconOf(*texts[j])) continue;
      const int line = std::max(a.y1 - a.y0, b.y1 - b.y0);
      const int gap = std::max(a.y0, b.y0) - std::min(a.y1, b.y1);
      if (2 * gap <= 3 * line) ++twice;
    }
  }
  const std::vector<std::vector<const RasterDrawn*>> lines = TextLines(texts);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto& upper = lines[i];
    const auto& lower = lines[i + 1];
    if (upper.size() < kLeastRow || upper.size() != lower.size()) continue;
    const int line = Box(*upper.front()).y1 - Box(*upper.front()).y0;
    if (Box(*lower.front()).y0 - Box(*upper.front()).y1 > 4 * line) continue;
    bool same = true;
    for (size_t k = 0; k < upper.size() && same; ++k) {
      same = TextOf(*upper[k])->GetText() == TextOf(*lower[k])->GetText() &&
             std::abs(Box(*upper[k]).CentreX() - Box(*lower[k]).CentreX()) <= kSameColumn;
    }
    if (same) ++twice;
  }
  return twice;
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

LegibilityTally CurrentLegibilityTally() { return Tally(); }

void RestoreLegibilityTally(LegibilityTally tally) { Tally() = std::move(tally); }

namespace {

// What a window shows leans on when replies came (a late one may leave a
// text unfilled or a window open below): the counts of L1-L4 move from run
// to run, most behind a slow server, and a rise within this slack is not a
// fault. The counts of what the window draws (L8-L13) move the same way,
// by a little less; L5-L7 and L14-L17 have none.
int Slack(size_t count, int allowed) {
  constexpr size_t kTimedCounts = 4, kDrawnCounts = 7, kFacesCount = 13;
  constexpr int kLeast = 4, kLeastDrawn = 2;
  if (count < kTimedCounts) return std::max(kLeast, allowed / 4);
  // A text fits its field or is cut, a button's face says what it does or
  // not, a frame holds its picture or pictogram, a value is written once,
  // whatever the replies' timing.
  if (count >= kFacesCount) return 0;
  return count >= kDrawnCounts ? std::max(kLeastDrawn, allowed / 4) : 0;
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

// A level written below 0: "Lv. -1", "Level -2", "level -1".
bool HasNegativeLevel(std::string_view t) {
  for (std::string_view word : {std::string_view("Lv"), std::string_view("Level"), std::string_view("level")}) {
    for (size_t at = t.find(word); at != std::string_view::npos; at = t.find(word, at + 1)) {
      size_t i = at + word.size();
      if (i < t.size() && t[i] == '.') ++i;
      while (i < t.size() && t[i] == ' ') ++i;
      if (i + 1 < t.size() && t[i] == '-' && IsDigit(t[i + 1])) return true;
    }
  }
  return false;
}

// A period of no time: "every 0 h", "Every 0s"; "every 0.5 h" is one.
bool HasNullPeriod(std::string_view t) {
  for (std::string_view word : {std::string_view("every 0"), std::string_view("Every 0")}) {
    for (size_t at = t.find(word); at != std::string_view::npos; at = t.find(word, at + 1)) {
      if (at > 0 && t[at - 1] != ' ') continue;
      size_t i = at + word.size();
      if (i < t.size() && (IsDigit(t[i]) || t[i] == '.' || t[i] == ',')) continue;
      while (i < t.size() && IsLower(t[i])) ++i;
      // "every 0m 30s": the larger unit at 0 before a smaller one.
      if (i + 1 < t.size() && t[i] == ' ' && IsDigit(t[i + 1])) continue;
      return true;
    }
  }
  return false;
}

// A localized text whose placeholders failed to fill: the formatter shows
// its error in the text's place.
bool HasFormatError(std::string_view t) { return t.find("[format error:") != std::string_view::npos; }

// A key of the loaded string table shown as it stands, in place of its
// text; one whose text is the key itself reads as meant.
bool IsTableKey(const std::string& t) {
  const std::string& text = game::LocalizedStringTable::Instance().GetTextByKey(t);
  return !text.empty() && text != t;
}

}  // namespace

bool IsStatNumber(const std::string& text) {
  // A build's version ("1.0.3") names the build, it counts nothing.
  if (std::count(text.begin(), text.end(), '.') >= 2) return false;
  bool digit = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (std::string_view(" +-,./%:#").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit;
}

bool CutWithEllipsis(const std::string& text, std::u32string_view shown) {
  if (text.empty() || !shown.ends_with(game::TextLayout::kEllipsis)) return false;
  std::u32string whole;
  game::TextLayout::Decode(text, whole);
  // Colour tags take no room and stay in the cut text; what the player
  // reads is the rest.
  const auto read = [](std::u32string_view t) {
    std::u32string out;
    for (size_t i = 0; i < t.size(); ++i) {
      if (game::TextLayout::IsTagAt(t, i)) {
        i += 6;
      } else {
        out.push_back(t[i]);
      }
    }
    return out;
  };
  return read(whole) != read(shown);
}

int MisreadText(const std::string& text) {
  return LooksLikeKey(text) || IsTableKey(text) || HasStrayDecimals(text) || HasNegativeLevel(text) ||
                 HasNullPeriod(text) || HasFormatError(text)
             ? 1
             : 0;
}

std::string MeasureScreen(const std::string& name) {
  const Legibility counts = MeasureLegibility(nullptr);
  TallyLegibility(name + " screen", counts);
  return "the " + name + " screen: " + counts.Line();
}

std::string ExcusePassageCover(Legibility& counts) {
  constexpr size_t kLaterWindows = 9;
  if (counts.counts[kLaterWindows] == 0 || !counts.holdsNoText || counts.coveredBy.empty()) return "";
  counts.counts[kLaterWindows] = 0;
  return "pictured under " + counts.coveredBy + ", which the game opened over it at once";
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
  // Kept buffers: the screen is drawn three times for every window measured.
  thread_local engine::RasterImage picture;
  const auto topGroupOf = [top](const std::vector<RasterDrawn>& list) {
    if (top != nullptr) return SoftwareRaster::DrawGroupOf(*top->transform());
    int group = SoftwareRaster::kNoGroup;
    for (const RasterDrawn& d : list) {
      if (IsInterface(d)) group = std::max(group, d.group);
    }
    return group;
  };
  const auto isOwn = [](const RasterDrawn& d, int group) {
    return IsInterface(d) && d.group == group && group != SoftwareRaster::kNoGroup && !IsDim(d);
  };
  // The picture counts only under the window's texts (their ink and
  // contrast), and the world's renderers only by being listed: a drawing
  // that fills nothing, without the world (the interface lists the same
  // over any world), finds the texts' boxes, and the drawings that count
  // fill only those.
  struct Unscissor {
    ~Unscissor() { SoftwareRaster::ClearScissor(); }
  } unscissor;
  const bool worldOn = SoftwareRaster::worldPass();
  SoftwareRaster::SetWorldPass(false);
  SoftwareRaster::SetScissor({});
  SoftwareRaster::DrawScreen(picture);
  SoftwareRaster::SetWorldPass(worldOn);
  {
    const std::vector<RasterDrawn>& interface = SoftwareRaster::LastDrawList();
    const int group = topGroupOf(interface);
    std::vector<std::array<int, 4>> boxes;
    for (const RasterDrawn& d : interface) {
      if (isOwn(d, group) && TextOf(d) != nullptr) boxes.push_back({d.x0, d.y0, d.x1, d.y1});
    }
    SoftwareRaster::SetScissor(std::move(boxes));
  }
  SoftwareRaster::DrawScreen(picture);
  const std::vector<RasterDrawn>& list = SoftwareRaster::LastDrawList();
  const int topGroup = topGroupOf(list);
  std::vector<const RasterDrawn*> texts, panels, covers, own;
  for (const RasterDrawn& d : list) {
    if (!isOwn(d, topGroup)) continue;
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
  // L10: windows opened later drawn over this one (the picture would show
  // them, not it).
  if (topGroup != SoftwareRaster::kNoGroup && !own.empty()) {
    std::set<int> later;
    for (const RasterDrawn& d : list) {
      if (!IsInterface(d) || d.group <= topGroup || d.pixels == 0 || later.contains(d.group)) continue;
      const Box box(d);
      if (std::any_of(own.begin(), own.end(), [&](const RasterDrawn* o) { return box.Overlaps(Box(*o)); })) {
        later.insert(d.group);
      }
    }
    out.counts[9] = static_cast<int>(later.size());
    for (game::Screen2DHandler* open : game::Screen2DHandler::GetOpenList()) {
      if (!later.contains(SoftwareRaster::DrawGroupOf(*open->transform()))) continue;
      std::string name = open->gameObject()->name();
      if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
      out.coveredBy += (out.coveredBy.empty() ? "" : ", ") + name;
    }
  }
  out.holdsNoText = texts.empty();
  // L11: the window's items a list's clip cuts.
  for (const RasterDrawn* d : own) {
    const engine::Camera* camera = d->camera.Get();
    if (d->cut && camera != nullptr && camera->gameObject()->name() == game::ScrollView2D::kClipCameraName) {
      ++out.counts[10];
    }
  }
  out.counts[10] += CellsOutsideTheirList(own);
  // L12: hosted pages outside their host.
  out.counts[11] = PagesOutsideTheirHost(list);
  // L8 also: a text whose glyphs lose rows or columns to the nearest
  // sampling (a stem, the d's ascender): drawn under its font's size, or
  // laid off the pixel grid.
  for (const RasterDrawn* text : texts) {
    if (GlyphsLoseInk(*TextOf(*text), ppu)) ++out.counts[7];
  }
  // L13: stat numbers with nothing beside them to say what they count.
  out.counts[12] = BareStatNumbers(texts, own);
  // L14: texts cut short with an ellipsis.
  for (const RasterDrawn* text : texts) {
    if (CutWithEllipsis(TextOf(*text)->GetText(), TextOf(*text)->formattedText())) ++out.counts[13];
  }
  // L15: buttons with nothing on their faces.
  out.counts[14] = SilentButtons(own);
  // L16: picture frames with nothing in them.
  out.counts[15] = EmptyPictureFrames(own);
  // L17: texts drawn twice, one under the other.
  out.counts[16] = TextsDrawnTwice(texts);
  // L8, L9: the texts' ink; the last, as it draws the screen again.
  InkAndContrast(texts, picture, out);
  return out;
}

}  // namespace app
