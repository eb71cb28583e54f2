#include "game/core/ClientSession.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <vector>

namespace game {
namespace {

struct Entry {
  SessionPart part;
  void (*restart)();
  void (*signIn)();
};

// Never freed: parts enter during static initialisation, in any order.
std::vector<Entry>& Entries() {
  static auto* entries = new std::vector<Entry>();
  return *entries;
}

std::vector<Entry> InOrder() {
  std::vector<Entry> entries = Entries();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.part < b.part; });
  return entries;
}

}  // namespace

std::size_t ClientSession::NewSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

ClientSession::Stored& ClientSession::At(std::size_t slot, Stored* (*make)()) {
  // The session's store: its values by slot. Never freed: what a part's
  // destructor would reach at exit (other parts, the process-wide
  // singletons) has no order that holds then.
  static auto* const stored = new std::vector<std::unique_ptr<Stored>>();
  auto& store = *stored;
  if (slot >= store.size()) store.resize(slot + 1);
  if (!store[slot]) store[slot].reset(make());
  return *store[slot];
}

ClientSession::Part::Part(SessionPart part, void (*restart)(), void (*signIn)()) {
  Entries().push_back({part, restart, signIn});
}

void ClientSession::Restart() {
  for (const Entry& entry : InOrder()) {
    if (entry.restart != nullptr) entry.restart();
  }
}

void ClientSession::ReloadContent() {
  static constexpr SessionPart kContent[] = {
      SessionPart::GameDataRegistry, SessionPart::ConfigData,         SessionPart::ResourceLoader,
      SessionPart::ResourceCache,    SessionPart::AssetBundleManager, SessionPart::LocalizedStringTable,
  };
  for (const Entry& entry : InOrder()) {
    const bool content = std::find(std::begin(kContent), std::end(kContent), entry.part) != std::end(kContent);
    if (content && entry.restart != nullptr) entry.restart();
  }
}

void ClientSession::SignIn() {
  for (const Entry& entry : InOrder()) {
    if (entry.signIn != nullptr) entry.signIn();
  }
}

}  // namespace game
