/*
 * Builds and registers an overlay whose three elements start hidden at each opening, then stay so
 * until the opener shows them. A click on the button runs through OnCloseClicked to Close, which
 * also restores the scene, while CloseWindow takes the framework's path alone. The window is kept
 * for the process, so what one opening made visible must be hidden again by the next.
 */
#include "game/screens/hud/CameraOverlayWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/models/SceneRefs.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 178;

}  // namespace

engine::GameObject* CameraOverlayWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("CameraOverlay", parent);
  auto* w = b.Window<CameraOverlayWindow>();
  b.Button("Close", {420, 260}, {80, 80}).Text("X").Bind(w->closeButton);
  b.Image("OverlayA", {0, 260}, {400, 60}).Bind(w->elementA);
  b.Image("OverlayB", {0, -260}, {400, 60}).Bind(w->elementB);
  return b.root();
}

void CameraOverlayWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<CameraOverlayWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &CameraOverlayWindow::BuildPrefab);
}

void CameraOverlayWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    const UiEventHandler close = UiEventHandler::Bind(this, &CameraOverlayWindow::OnCloseClicked);
    BindClick(closeButton, close);
  }
}

// The refresh follows the base opening, so its hiding has the last word over anything that opening
// shows.
void CameraOverlayWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Refresh();
}

void CameraOverlayWindow::Refresh() {
  // The casts give the list one element type, since the button's reference has a different type
  // from the other two. An element left unbound gives null and is skipped.
  for (Element2D* element : {static_cast<Element2D*>(elementA.Get()), static_cast<Element2D*>(elementB.Get()),
                             static_cast<Element2D*>(closeButton.Get())}) {
    if (element != nullptr) element->SetVisible(false);
  }
}

// The camera is switched on whatever its state was. The guard is engaged last, and only when the
// scene holds one.
void CameraOverlayWindow::Close() {
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  Screen2DHandler::Close(false);
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

// The qualified call bypasses this class's Close, so the camera and the frame guard stay as they
// are.
void CameraOverlayWindow::CloseWindow() { Screen2DHandler::Close(); }

void CameraOverlayWindow::OnCloseClicked(const UiEvent&) { Close(); }

}  // namespace game
