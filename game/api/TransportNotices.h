#pragma once
// The client's side of the transport's events: its message boxes, notices
// and wait indicator through the popup manager, and the restart from the
// boot scene through the scene switcher. Subscribed once, where the client
// registers its popups and scenes at start-up.

namespace game {

class TransportNotices {
 public:
  // Subscribes the first time; later calls change nothing.
  static void Subscribe();
};

}  // namespace game
