#pragma once
// Base of every window and popup: sits on the root object of the window's
// prefab next to its Screen2D, carries the window's life cycle (closed, open,
// suspended under another window, released), the closed callback through
// which the window manager learns of a close, and the class-wide list of
// handlers in use.
//
// Overrides call the base first: element look-up in Awake, one-time wiring
// in Show, filling in Open. Opening an open window runs its Open again: that
// is how a screen redraws itself after a server reply. Classes that override
// one form of Open or Close bring the other in with a using-declaration.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2D.h"

namespace game {

class Screen2DHandler;
using ScreenClosedCallback = std::function<void(Screen2DHandler*)>;

class Screen2DHandler : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kOpen = 0;
  static constexpr int32_t kClosed = 1;
  static constexpr int32_t kSuspended = 4;
  static constexpr int32_t kReleased = 5;

  // Prefab setting; may be missing.
  engine::Ref<Screen2D> screen;

  void Awake() override;
  // The enable hook: every time the component becomes enabled and active it
  // runs CheckDisabled, which derived windows extend with what they redo at
  // each enabling. Overrides of OnEnable call this first.
  void OnEnable() override;
  // Switches this component off while the kit root is switched off: a
  // window does not run its frame over an interface that is not running.
  virtual void CheckDisabled();
  // One-time set-up: the screen's set-up, the object activated.
  virtual void Show();
  // Created ahead of use: joins the open list, object deactivated, state 5.
  virtual void Release();
  virtual void Open();
  virtual void Open(bool flag);
  virtual void Close();
  virtual void Close(bool flag);
  virtual void Suspend();
  virtual void Resume();
  // The screen hidden, and shown again as it stood: what Suspend and Resume
  // do to the screen, for a window that hides another's screen for a while
  // (the layout editor the HUD's) without changing its state.
  void HideScreen();
  void ShowScreenAgain();
  virtual void SetActive(bool active);
  // Makes this open window a page of another: placed on the host's area,
  // drawn and touched in the host's turn (the host's own buttons stay above
  // it where they are nearer), its touches kept to the area and its dimming
  // left to the host.
  void HostInside(Element2D& area);
  bool hosted() const { return hosted_; }
  // While the window has switched the world's camera off it takes the whole
  // screen (see WindowBackdrop::CoverScreen).
  void CoverScreen(bool covered);
  virtual void OnTransitionState(int32_t /*state*/) {}

  bool IsOpen() const { return state_ == kOpen; }
  bool IsShown() const;
  int32_t state() const { return state_; }
  // How often the window opened from closed (a redraw of an open one is not
  // an opening): a close and an opening again in one press shows by it.
  int64_t openings() const { return openings_; }
  bool shownOnce() const { return shownOnce_; }
  void SetClosedCallback(ScreenClosedCallback callback) { closedCallback_ = std::move(callback); }
  // Screen2D calls it when its screen has been hidden.
  void InvokeClosedCallback();

  // The open list: walks go from the last entry to the first and skip
  // handlers whose object has been destroyed.
  static void AddToOpenList(Screen2DHandler* handler);
  static void RemoveFromOpenList(Screen2DHandler* handler);
  static void CloseAll();
  static void CloseAllExcept(Screen2DHandler* keep);
  static void SuspendAllExcept(Screen2DHandler* keep);
  static void ResumeAll();
  static std::vector<Screen2DHandler*> GetOpenList();
  // A part of a window shown over the rest of it (a card over the window's
  // scrolled list, which its own camera draws last): while raised it draws,
  // and takes touches, above every window opened before it was raised.
  static void RaisePart(engine::Transform& part);
  static void DropPart(engine::Transform& part);
  // Every open popup that dims the screen raised again in front of a
  // window that stands under popups (the HUD, the action bar) and opens
  // again after them, in the order the popups opened.
  static void RaisePopupsOver(const Screen2DHandler& under);
  static void ClearOpenList();

 protected:
  // Reads 0 until Awake, as a new handler did.
  int32_t state_ = kOpen;
  int64_t openings_ = 0;
  bool shownOnce_ = false;

 private:
  ScreenClosedCallback closedCallback_;
  // The screen's elements as they stood when it was suspended: shown or
  // not, and the visible flag each held. The resume's show activates every
  // element of the screen; one that stood hidden goes back to hidden unless
  // it was shown while suspended, and one hidden while suspended stays so:
  // the window comes back as it was (its closed panels stay closed).
  struct SuspendedElement {
    engine::Ref<Element2D> element;
    bool active = true;
    bool flag = false;
  };
  std::vector<SuspendedElement> atSuspend_;
  bool screenHidden_ = false;
  bool hosted_ = false;
};

}  // namespace game
