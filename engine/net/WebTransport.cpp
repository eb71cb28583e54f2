/*
 * Keeps one shared slot for the transport in use: Current fills an empty slot with a
 * CurlWebTransport, so after SetCurrent stores null the next Current call builds a new default.
 */
#include "engine/net/WebTransport.h"

#include "engine/net/CurlWebTransport.h"

namespace engine {
namespace {
std::shared_ptr<WebTransport>& CurrentSlot() {
  static std::shared_ptr<WebTransport> current;
  return current;
}
}  // namespace

std::shared_ptr<WebTransport> WebTransport::Current() {
  auto& current = CurrentSlot();
  if (!current) current = std::make_shared<CurlWebTransport>();
  return current;
}

std::shared_ptr<WebTransport> WebTransport::SetCurrent(std::shared_ptr<WebTransport> transport) {
  auto previous = std::move(CurrentSlot());
  CurrentSlot() = std::move(transport);
  return previous;
}

}  // namespace engine
