/*
 * Builds and runs a nine-page picture window. BuildPrefab lays out the buttons and one renderer
 * per page, Show binds the taps and gives the renderers separate materials, and Open goes back to
 * page 1. Taps on previous, next and the page buttons all end in SelectPage, which wraps the
 * number, loads a picture when the page has changed and sets the marks. Page k sits at index k - 1
 * in both pageButtons and renderers.
 */
#include "game/screens/entry_board/MaterialSlotWindow.h"

#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/data/ResourceLoader.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7761;
constexpr std::string_view kPageKey = "page";
// The shader is created with this property and SelectPage sets the texture by the same name, so
// the two must stay equal.
constexpr std::string_view kPageTextureProperty = "_MainTex";
// In front of the board's scene objects.
constexpr float kWindowDepth = -90.0f;

}  // namespace

engine::GameObject* MaterialSlotWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("MaterialSlot", parent);
  auto* w = b.Window<MaterialSlotWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {900, 600});
  b.Button("Close", {420, 270}, {48, 48}).Text("X").Bind(w->closeButton);
  b.Button("Previous", {-400, 0}, {64, 96}).Text("<").Bind(w->previousButton);
  b.Button("Next", {400, 0}, {64, 96}).Text(">").Bind(w->nextButton);
  auto shader = std::make_shared<engine::Shader>("MaterialPage", std::vector<std::string>{std::string(kPageTextureProperty)});
  auto material = std::make_shared<engine::Material>(shader);
  for (int32_t k = 1; k <= kPageCount; ++k) {
    // Nine toggles 80 apart, centred on the window: page 1 at x = -320, page 5 at 0, page 9 at
    // 320.
    b.Toggle("Page" + std::to_string(k), {-320.0f + 80.0f * static_cast<float>(k - 1), -250}, {64, 48})
        .Text(std::to_string(k))
        .Bind(w->pageButtons[static_cast<size_t>(k - 1)]);
    engine::GameObject* surface = engine::GameObject::Create("Surface" + std::to_string(k), b.root()->transform());
    auto* renderer = surface->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    w->renderers.emplace_back(renderer);
  }
  return b.root();
}

void MaterialSlotWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<MaterialSlotWindow>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &MaterialSlotWindow::BuildPrefab);
}

// Jumps to the far end instead of taking a remainder: 12 gives 1, not 3. That is enough for the
// previous and next buttons, which step by one.
int32_t MaterialSlotWindow::WrapPage(int32_t page) {
  if (page <= 0) return kPageCount;
  if (page > kPageCount) return 1;
  return page;
}

void MaterialSlotWindow::Show() {
  Screen2DHandler::Show();
  BindClick(closeButton, this, &MaterialSlotWindow::OnClose);
  BindClick(previousButton, this, &MaterialSlotWindow::OnPreviousPage);
  BindClick(nextButton, this, &MaterialSlotWindow::OnNextPage);
  for (int32_t k = 1; k <= kPageCount; ++k) {
    if (Toggle2D* page = pageButtons[static_cast<size_t>(k - 1)].Get()) {
      page->SetData(kPageKey, k);
      page->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MaterialSlotWindow::OnPage));
    }
  }
  // Each page draws its own picture: the renderers stop sharing a material.
  for (auto& renderer : renderers) {
    // SetTexture changes the material itself, so with the one BuildPrefab shares out, a page's
    // picture would land on all nine surfaces.
    if (renderer && renderer->sharedMaterial()) {
      renderer->SetSharedMaterial(std::make_shared<engine::Material>(*renderer->sharedMaterial()));
    }
  }
}

void MaterialSlotWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void MaterialSlotWindow::Refresh() {
  currentPage = 1;
  // previousPage outlives a closing: left on page 5, the window sets picture 1 again here; left on
  // page 1, it only sets the marks.
  SelectPage(1);
  engine::Transform* t = transform();
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, p.y, kWindowDepth});
}

void MaterialSlotWindow::SelectPage(int32_t page) {
  currentPage = WrapPage(page);
  if (currentPage != previousPage) {
    const size_t index = static_cast<size_t>(currentPage - 1);
    if (index < renderers.size() && renderers[index] && renderers[index]->sharedMaterial()) {
      renderers[index]->sharedMaterial()->SetTexture(
          std::string(kPageTextureProperty),
          ResourceLoader::Instance().LoadCategory18Icon(std::string(kPagePicturePrefix) + std::to_string(currentPage)));
    }
    previousPage = currentPage;
  }
  // A toggle flips itself on a tap: the marks are set again every time.
  for (int32_t k = 1; k <= kPageCount; ++k) {
    if (Toggle2D* button = pageButtons[static_cast<size_t>(k - 1)].Get()) button->SetSelected(k == currentPage);
  }
}

void MaterialSlotWindow::OnPage(const UiEvent& event) {
  const auto* page = event.GetSenderAs<Toggle2D>();
  // Without a Toggle2D as sender the current page stays, and only the marks are set again.
  SelectPage(page != nullptr ? page->GetData<int32_t>(kPageKey) : currentPage);
}

}  // namespace game
