/*
 * Passes transport events to subscribers through one listener list shared by the whole process.
 * The named helpers each fill in one kind of event and hand it to Raise. Listeners run before
 * Raise returns, so a slow one holds up the transport step.
 */
#include "game/net/TransportEvents.h"

#include <utility>

#include "game/core/ListenerList.h"

namespace game {
namespace {

// Built on first use, so a static initialiser elsewhere can already add a listener.
ListenerList<TransportEvent>& Listeners() {
  static ListenerList<TransportEvent> listeners;
  return listeners;
}

// Fields the caller leaves unset keep their defaults: a Notice event has an empty title.
TransportEvent Event(TransportEvent::Kind kind) {
  TransportEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

int64_t TransportEvents::AddListener(Listener listener) { return Listeners().Add(std::move(listener)); }

void TransportEvents::RemoveListener(int64_t handle) { Listeners().Remove(handle); }

void TransportEvents::Raise(const TransportEvent& event) { Listeners().Notify(event); }

void TransportEvents::ShowBox(TransportEvent::BoxStyle style, std::string title, std::string text) {
  TransportEvent event = Event(TransportEvent::Kind::Box);
  event.style = style;
  event.title = std::move(title);
  event.text = std::move(text);
  Raise(event);
}

void TransportEvents::ShowNotice(std::string text) {
  TransportEvent event = Event(TransportEvent::Kind::Notice);
  event.text = std::move(text);
  Raise(event);
}

void TransportEvents::HideWaitIndicator() { Raise(Event(TransportEvent::Kind::WaitHidden)); }

void TransportEvents::ShowRetryMarker() { Raise(Event(TransportEvent::Kind::RetryShown)); }

void TransportEvents::RestartFromBoot() { Raise(Event(TransportEvent::Kind::RestartFromBoot)); }

}  // namespace game
