/*
 * Builds the window's prefab, registers it and turns presses into page changes. RegisterWindow
 * ties the window's row and its builder to the same prefab path, and the builder binds the
 * elements that Show then attaches listeners to. Toggles and arrows all end in SelectPage, which
 * stores the page number and has ApplyPage set the toggles from it.
 */
#include "game/screens/settings/PagedInfoWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7305;

}  // namespace

engine::GameObject* PagedInfoWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("PagedInfo", parent);
  auto* w = b.Window<PagedInfoWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {720, 480});
  for (int32_t i = 0; i < kPageCount; ++i) {
    const int32_t page = i + 1;
    // Indices count from 0 and pages from 1. With x = -80 + 80 * i, the toggles for pages 1, 2 and
    // 3 stand at -80, 0 and 80; the tests tap at these positions.
    b.Toggle("Page" + std::to_string(page), {-80.0f + 80.0f * static_cast<float>(i), -170}, {60, 40})
        .Text(std::to_string(page))
        .Bind(w->pageToggles[static_cast<size_t>(i)]);
  }
  b.Button("Previous", {-300, 0}, {70, 90}).Text("<").Bind(w->previousButton);
  b.Button("Next", {300, 0}, {70, 90}).Text(">").Bind(w->nextButton);
  b.Button("Close", {320, 200}, {60, 60}).Text("X").Bind(w->closeButton);
  return b.root();
}

void PagedInfoWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<PagedInfoWindow>(kWindowRow, std::string(kPrefabPath),
                                                    WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &PagedInfoWindow::BuildPrefab);
}

void PagedInfoWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &PagedInfoWindow::OnCloseClicked));
  }
  for (size_t i = 0; i < pageToggles.size(); ++i) {
    const int32_t page = static_cast<int32_t>(i) + 1;
    if (pageToggles[i]) {
      // The page is captured by value because the handler runs long after this iteration's local
      // is gone.
      pageToggles[i]->AddListener(UiEventKind::Press,
                                  UiEventHandler([this, page](const UiEvent&) { SelectPage(page); }));
    }
  }
  if (previousButton) {
    previousButton->AddListener(UiEventKind::Press, UiEventHandler([this](const UiEvent&) { ShowPrevious(); }));
  }
  if (nextButton) nextButton->AddListener(UiEventKind::Press, UiEventHandler([this](const UiEvent&) { ShowNext(); }));
  // Belongs here and not in a step that runs on every opening, which would lose the page shown
  // last.
  SelectPage(1);
}

// Expects 1 to kPageCount: the number is stored unchecked, while ApplyPage merely ignores one
// outside that range.
void PagedInfoWindow::SelectPage(int32_t page) {
  currentPage_ = page;
  ApplyPage(page);
}

// From page 1, 1 - 1 = 0 gives page 3; from page 3 it gives 2.
void PagedInfoWindow::ShowPrevious() { SelectPage(currentPage_ - 1 <= 0 ? kPageCount : currentPage_ - 1); }

// From page 3, 3 + 1 = 4 exceeds kPageCount and gives page 1.
void PagedInfoWindow::ShowNext() { SelectPage(currentPage_ + 1 > kPageCount ? 1 : currentPage_ + 1); }

void PagedInfoWindow::ApplyPage(int32_t page) {
  if (page < 1 || page > kPageCount) return;
  for (size_t i = 0; i < pageToggles.size(); ++i) {
    if (pageToggles[i]) pageToggles[i]->SetOn(static_cast<int32_t>(i) + 1 == page);
  }
}

}  // namespace game
