#pragma once
// What the transport asks the client to show or do: a message box, a notice,
// the wait indicator's retry marker or its hiding, a restart from the boot
// scene. The transport only raises them; the client's screens subscribe at
// start-up and show them, so the transport knows no window. Listeners run at
// once, in the order they were added, inside the step that raised the event.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

struct TransportEvent {
  enum class Kind {
    Box,              // a message box: style, title, text
    Notice,           // a notice with its text
    WaitHidden,       // the wait indicator goes
    RetryShown,       // the wait indicator shows its retry marker
    RestartFromBoot,  // back to the boot scene
  };
  // The box's look: a tap notice whose button restarts from the boot scene,
  // or a plain box with one button that closes it.
  enum class BoxStyle { Notice, OneButton };

  Kind kind = Kind::Box;
  BoxStyle style = BoxStyle::Notice;
  std::string title;
  std::string text;
};

class TransportEvents {
 public:
  using Listener = std::function<void(const TransportEvent&)>;
  // The handle removes the listener again; never 0.
  static int64_t AddListener(Listener listener);
  static void RemoveListener(int64_t handle);
  static void Raise(const TransportEvent& event);

  static void ShowBox(TransportEvent::BoxStyle style, std::string title, std::string text);
  static void ShowNotice(std::string text);
  static void HideWaitIndicator();
  static void ShowRetryMarker();
  static void RestartFromBoot();

  // The client's answer to which scene runs (the keepalive reports the main
  // scene); 0 while the client gives none.
  static inline std::function<int32_t()> CurrentScene;
  static int32_t GetCurrentScene() { return CurrentScene ? CurrentScene() : 0; }
};

}  // namespace game
