/*
 * Builds kit elements as trees of game objects, with quads for pictures and a child object for
 * text. The public adders go through MakeObject, which hangs a new object under the top of a stack
 * of parents; Into and Out move that top. Quad and AddText take their parent from the caller
 * instead, so the parts of an element stay under it whatever the stack holds. Smaller z is nearer
 * the viewer throughout, which is how faces, icons and texts are layered.
 */
#include "game/ui/kit/PrefabBuilder.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/Screen2D.h"

namespace game {
namespace {

// A 1 x 1 quad from `left` to `left` + 1 across and centred on its origin
// up and down: a quad's scale is then its size.
std::shared_ptr<engine::Mesh> QuadMesh(std::string name, float left) {
  auto mesh = std::make_shared<engine::Mesh>(std::move(name));
  const float right = left + 1.0f;
  // Corners run top left, top right, bottom left, bottom right. The texture coordinates below
  // follow the same order, and both triangles wind the same way, so the quad faces one side as a
  // whole.
  mesh->SetVertices({{left, 0.5f, 0.0f}, {right, 0.5f, 0.0f}, {left, -0.5f, 0.0f}, {right, -0.5f, 0.0f}});
  mesh->SetUv({{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
  mesh->SetTriangles({0, 1, 2, 3, 2, 1});
  return mesh;
}

// Around its origin.
std::shared_ptr<engine::Mesh> UnitQuad() { return QuadMesh("KitQuad", -0.5f); }

// The on look of a toggle without art: a lit fill, so that a switched-on
// toggle (a chosen tab, a picked row) stands apart from its faint off look.
// Opaque, and deep enough that a white caption on it reads (a translucent
// blue over the panels came out too light for it).

// A quad whose left edge is its origin: scaled, it grows to the right.
std::shared_ptr<engine::Mesh> LeftEdgeQuad() {
  // One mesh for all bars, made on first use. It must not be changed in place, since the bars
  // built so far draw with it.
  static const std::shared_ptr<engine::Mesh> mesh = QuadMesh("KitQuadFromLeft", 0.0f);
  return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> PrefabBuilder::UnitQuadMesh() {
  static const std::shared_ptr<engine::Mesh> mesh = UnitQuad();
  return mesh;
}

PrefabBuilder::PrefabBuilder(std::string name, engine::Transform* parent)
    : root_(engine::GameObject::Create(std::move(name), parent)) {
  root_->SetLayer(VeskerUI::kInterfaceLayer);
  // The root is the bottom of the stack and Out never pops it, so current() has a parent to give
  // at any time.
  stack_.push_back(root_->transform());
}

engine::Transform* PrefabBuilder::current() const { return stack_.back(); }

Screen2D* PrefabBuilder::AddScreen() { return root_->AddComponent<Screen2D>(); }

engine::GameObject* PrefabBuilder::MakeObject(std::string name, engine::Vector2 position) {
  engine::GameObject* go = engine::GameObject::Create(std::move(name), current());
  go->SetLayer(VeskerUI::kInterfaceLayer);
  go->transform()->SetLocalPosition({position.x, position.y, 0.0f});
  return go;
}

// The quads of one builder share a mesh and a placeholder material, both made by the first call.
// To give one quad another look, replace the mesh or material on its own components, as Bar does;
// editing the shared one would change the others too.
Quad2D* PrefabBuilder::Quad(std::string name, engine::Transform* parent, engine::Vector2 size, float z) {
  if (!quadMesh_) quadMesh_ = UnitQuad();
  if (!placeholder_) {
    placeholder_ = std::make_shared<engine::Material>(VeskerUI::GetQuadShader());
    placeholder_->SetName(std::string(Quad2D::kSharedPrefix));
  }
  engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
  go->SetLayer(VeskerUI::kInterfaceLayer);
  go->transform()->SetLocalPosition({0.0f, 0.0f, z});
  // The mesh is one unit square, so the scale is the size: 180 by 64 gives a scale of 180, 64.
  go->transform()->SetLocalScale({size.x, size.y, 1.0f});
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(quadMesh_);
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(placeholder_);
  return go->AddComponent<Quad2D>();
}

// The child's name matters: Placed and LeadingIcon find the text by kTextChildName. The text
// starts centred both ways on the owner's origin.
UITextInstance* PrefabBuilder::AddText(engine::GameObject* owner, engine::Vector2 size, int32_t font) {
  engine::GameObject* go = engine::GameObject::Create(std::string(Label2D::kTextChildName), owner->transform());
  go->SetLayer(VeskerUI::kInterfaceLayer);
  go->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});  // in front of the element's image
  go->AddComponent<engine::MeshFilter>();
  go->AddComponent<engine::MeshRenderer>();
  auto* text = go->AddComponent<UITextInstance>();
  text->fontNumber = font;
  text->horizontalAlignment = 1;
  text->verticalAlignment = 1;
  // A size of zero or less on an axis keeps the text's default box there.
  if (size.x > 0.0f) text->boxWidth = size.x;
  if (size.y > 0.0f) text->boxHeight = size.y;
  return text;
}

Placed<Label2D> PrefabBuilder::Label(std::string name, engine::Vector2 position, engine::Vector2 size,
                                     int32_t font) {
  engine::GameObject* go = MakeObject(std::move(name), position);
  auto* label = go->AddComponent<Label2D>();
  label->size = size;
  AddText(go, size, font);
  return Placed<Label2D>(*this, label);
}

// There is no text child here, so the text setters of Placed, such as Text and Font, do nothing on
// an image.
Placed<Label2D> PrefabBuilder::Image(std::string name, engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* go = MakeObject(std::move(name), position);
  auto* label = go->AddComponent<Label2D>();
  label->size = size;
  label->imageQuad = Quad("Image", go->transform(), size);
  return Placed<Label2D>(*this, label);
}

Placed<Label2D> PrefabBuilder::Pictogram(std::string name, engine::Vector2 position, engine::Vector2 size, Icon icon) {
  Placed<Label2D> image = Image(std::move(name), position, size);
  IconSheet::Show(image.get(), icon);
  return image;
}

// The fill's origin sits on the track's left edge: a bar 200 wide has its offset at -100 and
// lengths from 0 to 200, so a fill of length 50 covers -100 to -50.
Placed<ProgressBar2D> PrefabBuilder::Bar(std::string name, engine::Vector2 position, engine::Vector2 size) {
  constexpr engine::Color32 kTrack{16, 22, 34, 255}, kFill{96, 180, 240, 255};
  Placed<ProgressBar2D> bar = Element<ProgressBar2D>(std::move(name), position, size);
  bar->minLength = 0.0f;
  bar->maxLength = size.x;
  bar->offset = {-size.x / 2.0f, 0.0f};
  // Empty until its window fills it: a bar never set reads as no progress.
  bar->value = 0.0f;
  Quad2D* track = Quad("Track", bar->transform(), size);
  if (auto* renderer = track->gameObject()->GetComponent<engine::MeshRenderer>()) {
    renderer->SetSharedMaterial(KitMaterials::Flat(kTrack));
  }
  track->BindComponents();
  // In front of the track.
  Quad2D* fill = Quad("Fill", bar->transform(), {size.x, size.y}, -0.1f);
  // Only this quad's filter gets the left-edge mesh. With the centred one, the fill would grow to
  // both sides of its origin.
  fill->gameObject()->GetComponent<engine::MeshFilter>()->SetSharedMesh(LeftEdgeQuad());
  if (auto* renderer = fill->gameObject()->GetComponent<engine::MeshRenderer>()) {
    renderer->SetSharedMaterial(KitMaterials::Flat(kFill));
  }
  // Comes after the mesh swap, so that the size is taken from the mesh the fill really draws.
  fill->RefreshMeshSize();
  bar->fill = fill;
  return bar;
}

// The caption takes a strip at the bottom and the icon is centred in what remains. A box of 100 by
// 80 gives an icon of min(100, 60) - 8 = 52 centred at y 10, from -16 to 36, and a caption centred
// at y -28, from -38 to -18. The box itself ends at -40 and 40.
Label2D* PrefabBuilder::IconAndCaption(Element2D* button, Icon icon, std::string captionKey) {
  if (button == nullptr) return nullptr;
  // A line of the kit's font with a pixel to spare each way.
  constexpr float kCaptionHeight = 20.0f;
  const engine::Vector2 box = button->size;
  // A box under 28 high would give a negative side; it becomes 0 instead.
  const float side = std::max(0.0f, std::min(box.x, box.y - kCaptionHeight) - 8.0f);
  Into(button);
  // In front of the button's face.
  Label2D* picture = Pictogram("Icon", {0.0f, kCaptionHeight / 2.0f}, {side, side}, icon);
  const engine::Vector3 at = picture->transform()->localPosition();
  // Between the face at 0 and a text child at -1.
  picture->transform()->SetLocalPosition({at.x, at.y, -0.5f});
  Label2D* caption = Label("Caption", {0.0f, (kCaptionHeight - box.y) / 2.0f + 2.0f}, {box.x, kCaptionHeight})
                         .TextKey(std::move(captionKey))
                         .Fit();
  Out();
  return caption;
}

// Adds a pictogram at each call, so call it once per label, and after the label has its size. A
// box of 120 by 30 gives a side of 20 (26 clamped), an icon from -58 to -38 and a text starting at
// -32.
Label2D* PrefabBuilder::LeadingIcon(Label2D* label, Icon icon) {
  if (label == nullptr) return nullptr;
  constexpr float kLargest = 20.0f, kSmallest = 12.0f, kGap = 4.0f;
  const engine::Vector2 box = label->size;
  // A narrow box keeps the most of its width for the amount.
  const float side = std::clamp(std::min(box.y - 4.0f, box.x / 4.0f), kSmallest, kLargest);
  const float left = -box.x / 2.0f;
  Into(label);
  Label2D* picture = Pictogram(std::string(Label2D::kLeadingIconName), {left + kGap / 2.0f + side / 2.0f, 0.0f}, {side, side}, icon);
  const engine::Vector3 at = picture->transform()->localPosition();
  picture->transform()->SetLocalPosition({at.x, at.y, -0.5f});
  Out();
  if (engine::Transform* child = label->transform()->Find(std::string(Label2D::kTextChildName))) {
    if (auto* text = child->GetComponent<UITextInstance>()) {
      const float start = left + kGap + side + kGap;
      const engine::Vector3 textAt = child->localPosition();
      child->SetLocalPosition({start, textAt.y, textAt.z});
      // The text's position is now its left edge; left centred, it would spread back over the
      // icon.
      text->horizontalAlignment = 0;
      // The box now runs from the new start to the label's right edge, 60 + 32 = 92 in the example
      // above. A text without a box width stays without one.
      if (text->boxWidth > 0.0f) text->boxWidth = std::max(0.0f, box.x / 2.0f - start);
    }
  }
  return label;
}

Placed<Button2D> PrefabBuilder::Button(std::string name, engine::Vector2 position, engine::Vector2 size,
                                       int32_t font) {
  engine::GameObject* go = MakeObject(std::move(name), position);
  auto* button = go->AddComponent<Button2D>();
  button->size = size;
  // The rectangle is given by a corner and a size, so half the size is taken off to centre it: 180
  // by 64 gives -90, -32, 180, 64.
  button->hitRect = {-size.x / 2.0f, -size.y / 2.0f, size.x, size.y};
  button->imageQuad = Quad("Image", go->transform(), size);
  button->pressedImage = Quad("Pressed", go->transform(), size);
  AddText(go, size, font);
  return Placed<Button2D>(*this, button);
}

// Toggle and TextField share this. The template is defined here rather than in the header, so it
// can only be used from this source file.
template <class T>
T* PrefabBuilder::AddToggle(std::string name, engine::Vector2 position, engine::Vector2 size, int32_t font) {
  engine::GameObject* go = MakeObject(std::move(name), position);
  auto* toggle = go->AddComponent<T>();
  toggle->size = size;
  toggle->hitRect = {-size.x / 2.0f, -size.y / 2.0f, size.x, size.y};
  toggle->imageQuad = Quad("Image", go->transform(), size);
  toggle->onImage = Quad("On", go->transform(), size);
  // Quad has just added the renderer, so the result needs no null check. The on look replaces the
  // builder's placeholder on this quad alone.
  toggle->onImage->template GetComponent<engine::MeshRenderer>()->SetSharedMaterial(ButtonLook::OnLook());
  AddText(go, size, font);
  return toggle;
}

Placed<Toggle2D> PrefabBuilder::Toggle(std::string name, engine::Vector2 position, engine::Vector2 size,
                                       int32_t font) {
  return Placed<Toggle2D>(*this, AddToggle<Toggle2D>(std::move(name), position, size, font));
}

Placed<TextField2D> PrefabBuilder::TextField(std::string name, engine::Vector2 position, engine::Vector2 size,
                                             int32_t font) {
  return Placed<TextField2D>(*this, AddToggle<TextField2D>(std::move(name), position, size, font));
}

Placed<Sprite2D> PrefabBuilder::Sprite(std::string name, engine::Vector2 position, engine::Vector2 size,
                                       int32_t frameCount) {
  engine::GameObject* go = MakeObject(std::move(name), position);
  auto* sprite = go->AddComponent<Sprite2D>();
  sprite->size = size;
  // Makes empty slots to be filled later. A negative count is taken as 0, since the cast would
  // turn it into a huge size.
  sprite->frames.resize(static_cast<size_t>(frameCount > 0 ? frameCount : 0));
  return Placed<Sprite2D>(*this, sprite);
}

// Sets the depth rather than adding to it, so a repeated call changes nothing. The depth is local:
// the panel's parent still counts towards where it stands.
void PrefabBuilder::OverCells(Element2D& panel) {
  const engine::Vector3 at = panel.transform()->localPosition();
  panel.transform()->SetLocalPosition({at.x, at.y, kOverCellsDepth});
}

// ControlsOverlapping skips rectangles 2048 wide or more, so this one is not reported as covering
// a control.
void PrefabBuilder::Modal(InteractiveElement2D* element) {
  if (element == nullptr) return;
  // Larger than any adapted screen, and one unit behind the elements on it.
  element->hitRect = {-2048.0f, -2048.0f, 4096.0f, 4096.0f};
  element->colliderDepth = 1.0f;
}

Placed<ListView2D> PrefabBuilder::List(std::string name, engine::Vector2 position, engine::Vector2 size,
                                       const ListSetup& setup) {
  Placed<ListView2D> placed = Element<ListView2D>(std::move(name), position, size);
  ListView2D* list = placed;
  list->viewSize = setup.viewSize;
  list->cellSize = setup.cellSize;
  list->direction = setup.direction;
  list->cellsPerLine = setup.cellsPerLine;
  list->initialCount = setup.initialCount;
  list->paging = setup.paging;
  // Not centred as a button's is: the rectangle starts at the list's origin and extends right and
  // down by the view size.
  if (setup.hitsInView) list->hitRect = {0.0f, 0.0f, setup.viewSize.x, setup.viewSize.y};
  // The cell template is looked up now, while the list is built. An empty name adds none, and the
  // caller has to supply one if the list is to have cells.
  if (!setup.cellPrefab.empty()) list->templates.emplace_back(engine::Prefabs::GetTemplate(setup.cellPrefab));
  return placed;
}

Placed<ScrollBar2D> PrefabBuilder::ScrollBar(std::string name, engine::Vector2 top, float trackLength,
                                             float thickness) {
  // The bar moves its thumb down from the track's top, so its quads hang
  // from their top edge rather than from their centre.
  static const std::shared_ptr<engine::Mesh> hanging = [] {
    auto mesh = std::make_shared<engine::Mesh>("KitHangingQuad");
    // From y 0 down to -1: scaled to a track length of 200, the quad covers 0 to -200 below the
    // bar's origin.
    mesh->SetVertices({{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {-0.5f, -1.0f, 0.0f}, {0.5f, -1.0f, 0.0f}});
    mesh->SetUv({{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
    mesh->SetTriangles({0, 1, 2, 3, 2, 1});
    return mesh;
  }();
  engine::GameObject* go = MakeObject(std::move(name), top);
  auto* bar = go->AddComponent<ScrollBar2D>();
  bar->size = {thickness, trackLength};
  bar->orientation = ScrollBar2D::kVertical;
  bar->thickness = thickness;
  bar->trackLength = trackLength;
  bar->range = trackLength;
  bar->imageQuad = Quad("Track", go->transform(), {thickness, trackLength});
  // The thumb starts as long as the track and slightly in front of it.
  bar->thumb = Quad("Thumb", go->transform(), {thickness, trackLength}, -0.1f);
  // Quad gave both the centred mesh, which would put half the track above the top point.
  for (Quad2D* quad : {bar->imageQuad.Get(), bar->thumb.Get()}) {
    quad->gameObject()->GetComponent<engine::MeshFilter>()->SetSharedMesh(hanging);
  }
  return Placed<ScrollBar2D>(*this, bar);
}

// A null element pushes nothing, so it must not be paired with an Out().
PrefabBuilder& PrefabBuilder::Into(Element2D* element) {
  if (element != nullptr) stack_.push_back(element->transform());
  return *this;
}

// At the root this does nothing, so an extra call cannot empty the stack.
PrefabBuilder& PrefabBuilder::Out() {
  if (stack_.size() > 1) stack_.pop_back();
  return *this;
}

}  // namespace game
