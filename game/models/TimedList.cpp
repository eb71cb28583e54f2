/*
 * Fetches the timed store entries and finds the first one with a value to show. Refresh sends the
 * request, its callback appends the entries and marks the list loaded, and further calls then do
 * nothing until a session reset drops the object.
 */
#include "game/models/TimedList.h"

#include <memory>
#include <utility>

#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/net/NetworkManager.h"

namespace game {
namespace {

std::unique_ptr<TimedList>& Stored() { return ClientSession::Held<TimedList>(); }

}  // namespace

TimedList& TimedList::Instance() {
  if (!Stored()) Stored().reset(new TimedList());
  return *Stored();
}

void TimedList::ResetToStart() { Stored().reset(); }

void TimedList::Refresh() {
  if (loaded) return;
  entries.clear();
  auto callback = std::make_shared<ServerRequestCallback>([](ServerRequest& message) {
    TimedList& list = Instance();
    if (auto* reply = dynamic_cast<TimedListRequest*>(&message)) {
      for (TimedListEntry& entry : reply->entries) list.entries.push_back(entry);
    }
    // Outside the type check, so an empty reply also counts as loaded and is not asked for again.
    list.MarkLoaded();
  });
  NetworkManager::Instance().Enqueue(std::make_shared<TimedListRequest>(callback), false);
}

int32_t TimedList::GetFirstActiveValue() const {
  GameDataRegistry& data = GameDataRegistry::Instance();
  for (const TimedListEntry& entry : entries) {
    const std::shared_ptr<const PackageRow> row = data.GetPackageRow(entry.id);
    // Reply order decides, not size: store products valued 0, 40 and 25 give 40.
    if (row != nullptr && row->IsStoreProduct() && entry.extra1 > 0) return entry.extra1;
  }
  return 0;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TimedList, &TimedList::ResetToStart);
}  // namespace

}  // namespace game
