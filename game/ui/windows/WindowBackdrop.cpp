#include "game/ui/windows/WindowBackdrop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Material.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {
namespace {

std::shared_ptr<engine::Material> FillMaterial(engine::Color32 colour) { return KitMaterials::Flat(colour); }

engine::GameObject* AddQuad(const char* name, engine::Transform* parent, engine::Vector2 size, float z, int32_t layer,
                            const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetLayer(layer);
  go->transform()->SetLocalPosition({0.0f, 0.0f, z});
  go->transform()->SetLocalScale({size.x, size.y, 1.0f});
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(PrefabBuilder::UnitQuadMesh());
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return go;
}

// Draws its fill only while its label shows a text: the slots over the
// world that wait for a text leave no empty box. It follows the text each
// frame, as every caller of the label sets it its own way.
class TextChip : public engine::MonoBehaviour {
 public:
  engine::Ref<Label2D> label;

  void LateUpdate() override {
    // The fill is looked up once it is there, and the text read in place:
    // every popup's chips run this each frame.
    if (!fill_) fill_ = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* fill = fill_.Get();
    if (fill == nullptr || !label) return;
    const UITextInstance* text = label->GetTextInstance();
    fill->SetEnabled(text != nullptr && !text->GetText().empty());
  }

 private:
  engine::Ref<engine::MeshRenderer> fill_;
};

// A tap-anywhere button and an image that draws nothing (a wait's cover,
// which the dimming shows) are neither frames nor what makes a window
// full-screen: filled, they would blank what the window leaves in view.
bool LeavesInView(const Element2D& element) {
  const auto* button = dynamic_cast<const Button2D*>(&element);
  if (button != nullptr && ButtonLook::TapsAnywhere(*button)) return true;
  const auto* image = dynamic_cast<const Label2D*>(&element);
  return image != nullptr && image->imageQuad && image->imageQuad->GetComponent<BlankImage>() != nullptr;
}

// The frames on the window's root, or on a page group there: its images
// that take a good part of the screen and are shown when it opens (a window
// of pages has one a page).
void AddFrames(engine::Transform* parent, bool intoGroups, std::vector<Label2D*>& frames) {
  const float least = VeskerUI::kDesignWidth * VeskerUI::kDesignHeight * WindowBackdrop::kFrameShare;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    auto* image = child->GetComponent<Label2D>();
    if (image == nullptr) {
      // A bare group (an element that draws nothing itself) holds a page.
      const auto* group = child->GetComponent<Element2D>();
      if (intoGroups && group != nullptr && !group->heldHidden()) {
        AddFrames(child, false, frames);
      }
      continue;
    }
    if (!image->imageQuad || image->heldHidden()) continue;
    if (LeavesInView(*image)) continue;
    if (image->size.x * image->size.y >= least) frames.push_back(image);
  }
}

// A frame whose children are only its own picture and fill: scaling it
// scales no item standing on it.
bool HoldsOnlyItsLook(const Label2D& frame) {
  const engine::Transform* own = frame.transform();
  for (int i = 0; i < own->childCount(); ++i) {
    const engine::Transform* child = own->GetChild(i);
    if (frame.imageQuad && child == frame.imageQuad->transform()) continue;
    const std::string& name = child->gameObject()->name();
    if (name == WindowBackdrop::kFillName || name == WindowBackdrop::kRimName) continue;
    return false;
  }
  return true;
}

// Whether every item of the screen but its backdrops, hidden ones too (a
// page shows them as it goes), lies in the area (design units, about the
// screen's centre).
bool ItemsWithin(Screen2D& screen, engine::Vector2 area) {
  engine::Transform* root = screen.transform();
  for (Element2D* element : screen.gameObject()->GetComponentsInChildren<Element2D>(true)) {
    if (element == &screen) continue;
    if (auto* frame = dynamic_cast<Label2D*>(element); frame != nullptr && HoldsOnlyItsLook(*frame)) continue;
    const engine::Transform* t = element->transform();
    for (const float sx : {-0.5f, 0.5f}) {
      for (const float sy : {-0.5f, 0.5f}) {
        const engine::Vector3 p = root->InverseTransformPoint(t->TransformPoint({element->size.x * sx, element->size.y * sy, 0.0f}));
        if (std::abs(p.x) > area.x / 2.0f + 1.0f || std::abs(p.y) > area.y / 2.0f + 1.0f) return false;
      }
    }
  }
  return true;
}

std::vector<Label2D*> FramesOf(Screen2D& screen) {
  std::vector<Label2D*> frames;
  AddFrames(screen.transform(), true, frames);
  return frames;
}

// The share of the design screen the window's elements on its root span.
float SpanShare(Screen2D& screen) {
  engine::Transform* root = screen.transform();
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  bool any = false;
  for (int i = 0; i < root->childCount(); ++i) {
    const auto* element = root->GetChild(i)->GetComponent<Element2D>();
    if (element == nullptr || element->heldHidden() || LeavesInView(*element)) continue;
    const engine::Vector3 at = root->GetChild(i)->localPosition();
    const float hx = element->size.x * 0.5f, hy = element->size.y * 0.5f;
    if (!any) {
      x0 = at.x - hx, x1 = at.x + hx, y0 = at.y - hy, y1 = at.y + hy;
      any = true;
      continue;
    }
    x0 = std::min(x0, at.x - hx), x1 = std::max(x1, at.x + hx);
    y0 = std::min(y0, at.y - hy), y1 = std::max(y1, at.y + hy);
  }
  if (!any) return 0.0f;
  const float w = std::min(x1 - x0, VeskerUI::kDesignWidth), h = std::min(y1 - y0, VeskerUI::kDesignHeight);
  return w * h / (VeskerUI::kDesignWidth * VeskerUI::kDesignHeight);
}

// An element's text is a child of its own.
bool HoldsText(const engine::Transform& element) {
  for (int i = 0; i < element.childCount(); ++i) {
    if (element.GetChild(i)->GetComponent<UITextInstance>() != nullptr) return true;
  }
  return false;
}

// An image that waits for a picture (an icon, a mark, a portrait) holds no
// element of its own and is of an icon's size; a thin one is a drawn line (a
// price's strike, a bar) and a large one a panel or a highlight.
bool WaitsForPicture(const Label2D& image) {
  constexpr float kLeast = 8.0f, kMost = 96.0f;
  if (!image.imageQuad || image.imageQuad->GetComponent<BlankImage>() != nullptr) return false;
  if (dynamic_cast<const Button2D*>(&image) != nullptr) return false;
  if (image.size.x < kLeast || image.size.y < kLeast || image.size.x > kMost || image.size.y > kMost) return false;
  const engine::Transform* own = image.transform();
  for (int i = 0; i < own->childCount(); ++i) {
    const engine::Transform* child = own->GetChild(i);
    if (child == image.imageQuad->transform()) continue;
    if (child->GetComponent<Element2D>() != nullptr || child->GetComponent<UITextInstance>() != nullptr) return false;
  }
  const engine::MeshRenderer* renderer = image.imageQuad->GetComponent<engine::MeshRenderer>();
  const std::shared_ptr<engine::Material> material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  return material == nullptr || material->mainTexture() == nullptr;
}

// Icon frames with no picture draw nothing, rather than an empty box each.
void BlankWaitingImages(engine::Transform& root) {
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform* child = root.GetChild(i);
    if (auto* image = child->GetComponent<Label2D>(); image != nullptr && WaitsForPicture(*image)) BlankImage::Apply(image);
    BlankWaitingImages(*child);
  }
}

}  // namespace

void WindowBackdrop::Dress(Screen2D& screen) {
  engine::Transform* root = screen.transform();
  if (root->Find(kFillName) != nullptr || root->Find(kDimName) != nullptr) return;
  BlankWaitingImages(*root);
  static const std::shared_ptr<engine::Material> fill = FillMaterial(VeskerUI::kWindowFill);
  static const std::shared_ptr<engine::Material> dim = FillMaterial(VeskerUI::kPopupDim);
  const int32_t layer = screen.gameObject()->layer();
  // A modal screen takes every touch (a hit rectangle beyond any screen).
  if (screen.hitRect.width >= 4096.0f) {
    AddQuad(kDimName, root, {4096.0f, 4096.0f}, 2.0f, layer, dim);
  }
  for (Label2D* frame : FramesOf(screen)) {
    // Half a unit behind the frame's own image, in front of the dimming.
    AddQuad(kFillName, frame->transform(), frame->size, 0.5f, frame->gameObject()->layer(), fill);
  }
  if (screen.hitRect.width >= 4096.0f && SpanShare(screen) >= kFullScreenShare) {
    // A modal window whose elements spread over the screen is a full-screen
    // one: a fill takes the whole screen.
    AddQuad(kFillName, root, {4096.0f, 4096.0f}, 1.5f, layer, fill);
  } else if (screen.hitRect.width >= 4096.0f) {
    // A popup's frame is close in colour to the dimmed buttons around it: a
    // light rim tells its edge from the bar or buttons it stands against.
    for (Label2D* frame : FramesOf(screen)) RimAround(*frame, ButtonLook::kLight, kPopupRimWidth);
  }
}

bool WindowBackdrop::PopsIn(Screen2D& screen) {
  engine::Transform* root = screen.transform();
  const engine::Transform* dim = root->Find(kDimName);
  const engine::Transform* whole = root->Find(kFillName);
  return dim != nullptr && dim->gameObject()->activeSelf() && (whole == nullptr || !whole->gameObject()->activeSelf());
}

void WindowBackdrop::CoverScreen(Screen2D& screen, bool covered) {
  static const std::shared_ptr<engine::Material> fill = FillMaterial(VeskerUI::kWindowFill);
  engine::Transform* root = screen.transform();
  engine::Transform* cover = root->Find(kCoverName);
  const Screen2DHandler* handler = screen.GetComponent<Screen2DHandler>();
  if (handler != nullptr && handler->hosted()) covered = false;
  if (cover == nullptr) {
    if (!covered) return;
    // Behind the window's own fills and elements, in front of its dimming.
    cover = AddQuad(kCoverName, root, {4096.0f, 4096.0f}, 1.75f, screen.gameObject()->layer(), fill)->transform();
  }
  cover->gameObject()->SetActive(covered);
}

void WindowBackdrop::FillUnder(Element2D& element) {
  static const std::shared_ptr<engine::Material> fill = FillMaterial(VeskerUI::kWindowFill);
  if (element.transform()->Find(kFillName) != nullptr) return;
  // Half a unit behind the element's own drawing, as a frame's fill.
  engine::GameObject* chip =
      AddQuad(kFillName, element.transform(), element.size, 0.5f, element.gameObject()->layer(), fill);
  // A text's chip goes with its text: an empty slot shows no dark box.
  auto* label = dynamic_cast<Label2D*>(&element);
  if (label != nullptr && HoldsText(*element.transform())) chip->AddComponent<TextChip>()->label = label;
}

void WindowBackdrop::RimAround(Element2D& element, engine::Color32 colour, float width) {
  if (element.transform()->Find(kRimName) != nullptr) return;
  // Behind the frame's own fill (half a unit), in front of the dimming.
  AddQuad(kRimName, element.transform(), {element.size.x + 2.0f * width, element.size.y + 2.0f * width}, 0.75f,
          element.gameObject()->layer(), FillMaterial(colour));
}

void WindowBackdrop::SinkUnder(Element2D& element) {
  static const std::shared_ptr<engine::Material> well = FillMaterial(TextContrast::kWellFill);
  if (element.transform()->Find(kFillName) != nullptr) return;
  // At the element's own depth, so made after the panels it stands on it is
  // drawn after them, and still behind the texts a unit in front.
  AddQuad(kFillName, element.transform(), element.size, 0.0f, element.gameObject()->layer(), well);
}

void WindowBackdrop::FillUnderTexts(engine::Transform& root) {
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform* child = root.GetChild(i);
    // The fills made here are leaves: taken as they come, they add nothing.
    if (child->gameObject()->name() == kFillName) continue;
    auto* label = child->GetComponent<Label2D>();
    if (label != nullptr && HoldsText(*child)) FillUnder(*label);
    FillUnderTexts(*child);
  }
}

void WindowBackdrop::FitInto(Screen2D& screen, engine::Vector2 area) {
  engine::Transform* root = screen.transform();
  for (int i = root->childCount(); i-- > 0;) {
    engine::Transform* child = root->GetChild(i);
    const std::string& name = child->gameObject()->name();
    if (name != kDimName && name != kFillName && name != kCoverName) continue;
    // The root's own fill is the whole-screen one; a frame's fill sits on its frame.
    child->gameObject()->SetActive(false);
    engine::Object::Destroy(child->gameObject());
  }
  // A page stands inside its host's frame: no popup's rim.
  for (Label2D* frame : FramesOf(screen)) {
    if (engine::Transform* rim = frame->transform()->Find(kRimName)) {
      rim->gameObject()->SetActive(false);
      engine::Object::Destroy(rim->gameObject());
    }
  }
  if (screen.hitRect.width >= 4096.0f) screen.SetColliderRect(-area.x / 2.0f, -area.y / 2.0f, area.x, area.y);
  // A page's own backdrop larger than the area is cut to it, not its items
  // shrunk: its texts keep their font's size. A page with items beyond the
  // area keeps its backdrop under them.
  if (!ItemsWithin(screen, area)) return;
  for (Label2D* frame : FramesOf(screen)) {
    if (!HoldsOnlyItsLook(*frame)) continue;
    engine::Transform* t = frame->transform();
    const engine::Vector3 at = root->InverseTransformPoint(t->TransformPoint({0.0f, 0.0f, 0.0f}));
    const float hx = std::min(frame->size.x, area.x) / 2.0f, hy = std::min(frame->size.y, area.y) / 2.0f;
    const float x = std::clamp(at.x, -area.x / 2.0f + hx, area.x / 2.0f - hx);
    const float y = std::clamp(at.y, -area.y / 2.0f + hy, area.y / 2.0f - hy);
    if (hx * 2.0f == frame->size.x && hy * 2.0f == frame->size.y && x == at.x && y == at.y) continue;
    const engine::Vector3 scale = t->localScale();
    t->SetLocalScale({scale.x * hx * 2.0f / frame->size.x, scale.y * hy * 2.0f / frame->size.y, scale.z});
    const engine::Vector3 local = t->localPosition();
    t->SetLocalPosition({local.x + x - at.x, local.y + y - at.y, local.z});
  }
}

}  // namespace game
