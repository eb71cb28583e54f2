#pragma once
// Small element helpers the training windows share: every element a prefab
// may leave empty is tested before it is touched, a cell's buttons carry
// their index or unit type as data, and the wallet bar is drawn alike.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/core/DeviceUtil.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace game::training {

template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

template <class T>
void SetText(const engine::Ref<T>& label, std::string_view text) {
  if (label) label->SetText(text);
}

template <class T>
void SetInteractive(const engine::Ref<T>& element, bool enabled) {
  if (!element) return;
  if (enabled) {
    element->Enable();
  } else {
    element->Disable();
  }
}

// The integer the sender carries under the key; -1 without one.
inline int32_t DataOf(const UiEvent& event, std::string_view key) {
  const auto* sender = event.GetSenderAs<EventDispatcher>();
  return sender != nullptr && sender->HasData(key) ? sender->GetData<int32_t>(key) : -1;
}

// The wallet bar: resources 1 to 3 and premium, the battle toggle's mark,
// the capped and the counter points.
struct WalletBar {
  const engine::Ref<Label2D>& resource1;
  const engine::Ref<Label2D>& resource2;
  const engine::Ref<Label2D>& resource3;
  const engine::Ref<Label2D>& premium;
  const engine::Ref<Element2D>& battleToggle;
  const engine::Ref<Label2D>& cappedPoints;
  const engine::Ref<Label2D>& counterPoints;
};

inline void DrawWalletBar(const WalletBar& bar) {
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  SetText(bar.resource1, DeviceUtil::FormatCount(wallet.GetResource1()));
  SetText(bar.resource2, DeviceUtil::FormatCount(wallet.GetResource2()));
  SetText(bar.resource3, DeviceUtil::FormatCount(wallet.GetResource3()));
  SetText(bar.premium, DeviceUtil::FormatCount(wallet.GetPremium()));
  Shown(bar.battleToggle, PlayerData::GetBattleToggle());
  SetText(bar.cappedPoints, DeviceUtil::FormatCount(PlayerData::GetCappedPoints()));
  SetText(bar.counterPoints, DeviceUtil::FormatCount(PlayerData::GetCounterPoints()));
}

}  // namespace game::training
