#pragma once
// Small steps the battle hub's lobby files share: element visibility, texts
// by id and key, re-wiring a click listener, and the model's candidate
// records read as the line-up page's candidates.

#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/text/NumberText.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"

namespace game::lobby_support {

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

inline std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }
inline std::string TextByKey(std::string_view key) { return LocalizedStringTable::Instance().GetTextByKey(key); }

// Takes the handler off the element's clicks and puts it back once, so the
// element holds exactly one copy of it.
inline void Rewire(Element2D* element, const UiEventHandler& handler) {
  if (element == nullptr) return;
  element->RemoveListener(UiEventKind::Click, handler);
  element->AddListener(UiEventKind::Click, handler);
}

inline bool ParseKey(std::string_view text, int32_t& key) { return engine::TryParseInt32(text, key); }

// A candidate record keeps its line-up key as the last number before its
// unavailable flag: troops (id, level, count, key), commanders (id, level,
// key).
inline BattleHubWindow::LobbyCandidate TroopCandidate(const LobbyTroopOffer& offer) {
  return {offer.unitId, offer.value1, offer.value2, offer.value3, offer.extra};
}
inline BattleHubWindow::LobbyCandidate CommanderCandidate(const LobbyCommanderOffer& offer) {
  return {offer.commanderId, offer.value1, 0, offer.value2, offer.extra};
}

}  // namespace game::lobby_support
