#include "game/ui/windows/Screen2DHandler.h"

#include <algorithm>

#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/WindowBackdrop.h"

namespace game {
namespace {

std::vector<engine::Ref<Screen2DHandler>>& OpenList() {
  static std::vector<engine::Ref<Screen2DHandler>> list;
  return list;
}

// The live entries, last first, as handles: callers may change the list and
// close (even destroy) handlers as they go.
std::vector<engine::Ref<Screen2DHandler>> LiveEntriesLastFirst() {
  std::vector<engine::Ref<Screen2DHandler>> out;
  const auto& list = OpenList();
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i]) out.push_back(list[i]);
  }
  return out;
}

// Each window that opens draws above every window opened before it.
int& LastDrawGroup() {
  static int order = 0;
  return order;
}

void RaiseDrawGroup(Screen2DHandler& handler) {
  engine::SoftwareRaster::SetDrawGroup(*handler.transform(), ++LastDrawGroup());
}

void DropDrawGroup(Screen2DHandler& handler) { engine::SoftwareRaster::ClearDrawGroup(*handler.transform()); }

}  // namespace

void Screen2DHandler::RaisePopupsOver(const Screen2DHandler& under) {
  for (Screen2DHandler* open : GetOpenList()) {
    if (open == &under || open->hosted() || !open->screen || !open->IsOpen()) continue;
    if (WindowBackdrop::PopsIn(*open->screen)) RaisePart(*open->transform());
  }
}

void Screen2DHandler::RaisePart(engine::Transform& part) {
  engine::SoftwareRaster::SetDrawGroup(part, ++LastDrawGroup());
}

void Screen2DHandler::DropPart(engine::Transform& part) { engine::SoftwareRaster::ClearDrawGroup(part); }

void Screen2DHandler::Awake() {
  if (screen) screen->SetHandler(this);
  state_ = kClosed;
}

void Screen2DHandler::OnEnable() { CheckDisabled(); }

void Screen2DHandler::CheckDisabled() {
  // The kit's start-up setting is on in every running client (it loads the
  // string table and fills the lists), so it cannot be what switches a
  // window off: that would stop the frame of every window, the HUD's ticker
  // and the launcher's countdowns with it. The handlers follow their root.
  VeskerUI* root = VeskerUI::Find();
  if (root != nullptr && !root->enabled()) SetEnabled(false);
}

void Screen2DHandler::Show() {
  if (screen) screen->Init();
  gameObject()->SetActive(true);
  shownOnce_ = true;
}

void Screen2DHandler::Release() {
  AddToOpenList(this);
  gameObject()->SetActive(false);
  state_ = kReleased;
}

void Screen2DHandler::Open() { Open(false); }

void Screen2DHandler::Open(bool /*flag*/) {
  if (state_ == kReleased) gameObject()->SetActive(true);
  if (!shownOnce_) Show();
  // A window that was not open comes to the front; a redraw of an open one
  // keeps its place; a page keeps its host's.
  if (state_ != kOpen && state_ != kSuspended) {
    ++openings_;
    if (!hosted_) RaiseDrawGroup(*this);
  }
  if (screen) screen->Show(WindowBackdrop::PopsIn(*screen));
  // A suspended window redraws but stays suspended (its screen is still
  // hidden), so that Resume shows it again.
  if (state_ != kSuspended) state_ = kOpen;
  AddToOpenList(this);
}

void Screen2DHandler::Close() { Close(false); }

void Screen2DHandler::Close(bool /*flag*/) {
  screenHidden_ = false;
  atSuspend_.clear();
  if (screen) screen->Hide(false);
  state_ = kClosed;
  RemoveFromOpenList(this);
}

void Screen2DHandler::Suspend() {
  if (state_ != kOpen) return;
  HideScreen();
  state_ = kSuspended;
}

void Screen2DHandler::Resume() {
  if (state_ != kSuspended) return;
  ShowScreenAgain();
  state_ = kOpen;
}

void Screen2DHandler::HideScreen() {
  // Hidden already (the layout editor hid the HUD, then a window suspends
  // it): the first hiding's record stands, as the screen's elements now all
  // stand hidden with it.
  if (screenHidden_ || !screen) return;
  screenHidden_ = true;
  atSuspend_.clear();
  for (Element2D* element : screen->gameObject()->GetComponentsInChildren<Element2D>(true)) {
    if (element == screen.Get()) continue;
    atSuspend_.push_back({engine::Ref<Element2D>(element), element->gameObject()->activeSelf(), element->IsVisible()});
  }
  screen->SetVisible(false);
}

void Screen2DHandler::ShowScreenAgain() {
  screenHidden_ = false;
  if (screen) screen->SetVisible(true);
  for (const SuspendedElement& held : atSuspend_) {
    Element2D* element = held.element.Get();
    if (element == nullptr) continue;
    const bool hidden = element->IsVisible() != held.flag ? !element->IsVisible() : !held.active;
    if (hidden && element->gameObject()->activeSelf()) element->SetActive(false);
  }
  atSuspend_.clear();
}

void Screen2DHandler::SetActive(bool active) { gameObject()->SetActive(active); }

void Screen2DHandler::HostInside(Element2D& area) {
  hosted_ = true;
  DropDrawGroup(*this);
  engine::Transform* t = transform();
  t->SetParent(area.transform(), false);
  t->SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (screen) WindowBackdrop::FitInto(*screen, area.size);
}

bool Screen2DHandler::IsShown() const { return screen && screen->IsVisible(); }

void Screen2DHandler::InvokeClosedCallback() {
  if (!closedCallback_) return;
  // A copy: the callback may destroy this handler or replace its callback.
  const ScreenClosedCallback callback = closedCallback_;
  callback(this);
}

void Screen2DHandler::AddToOpenList(Screen2DHandler* handler) {
  auto& list = OpenList();
  for (auto& h : list) {
    if (h.Get() == handler) return;
  }
  list.emplace_back(handler);
}

void Screen2DHandler::RemoveFromOpenList(Screen2DHandler* handler) {
  auto& list = OpenList();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == handler; });
  if (it != list.end()) list.erase(it);
  if (handler != nullptr) DropDrawGroup(*handler);
}

void Screen2DHandler::CloseAll() {
  for (auto& h : LiveEntriesLastFirst()) {
    if (h) h->Close(false);
  }
  OpenList().clear();
}

void Screen2DHandler::CloseAllExcept(Screen2DHandler* keep) {
  engine::Ref<Screen2DHandler> kept(keep);
  for (auto& h : LiveEntriesLastFirst()) {
    if (h && h.Get() != keep) h->Close(false);
  }
  OpenList().clear();
  if (kept) OpenList().push_back(kept);
}

void Screen2DHandler::SuspendAllExcept(Screen2DHandler* keep) {
  for (auto& h : LiveEntriesLastFirst()) {
    if (h && h.Get() != keep && h->state() == kOpen) h->Suspend();
  }
}

void Screen2DHandler::ResumeAll() {
  for (auto& h : LiveEntriesLastFirst()) {
    if (h && h->state() == kSuspended) h->Resume();
  }
}

std::vector<Screen2DHandler*> Screen2DHandler::GetOpenList() {
  std::vector<Screen2DHandler*> out;
  for (auto& h : OpenList()) {
    if (Screen2DHandler* p = h.Get()) out.push_back(p);
  }
  return out;
}

void Screen2DHandler::ClearOpenList() {
  for (auto& h : OpenList()) {
    if (h) DropDrawGroup(*h);
  }
  OpenList().clear();
}

void Screen2DHandler::CoverScreen(bool covered) {
  if (screen) WindowBackdrop::CoverScreen(*screen, covered);
}

}  // namespace game
