#pragma once
// Small element helpers the training windows share: every element a prefab
// may leave empty is tested before it is touched, a cell's buttons carry
// their index or unit type as data, and the wallet bar is drawn alike.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/core/DeviceUtil.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/training/ResourceInfoWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"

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

// Two holds that repeat their action, the first before the second: whenever
// more than `interval` seconds of engine time have passed since the last
// repeat, the held one runs again with its id (an id below 0: not held).
template <class First, class Second>
void RepeatHolds(float now, float& lastRepeat, float interval, int32_t first, First&& onFirst, int32_t second,
                 Second&& onSecond) {
  if (first >= 0) {
    if (now - lastRepeat > interval) {
      lastRepeat = now;
      onFirst(first);
    }
  } else if (second >= 0 && now - lastRepeat > interval) {
    lastRepeat = now;
    onSecond(second);
  }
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

// The five counters of the wallet bar that open the host's resource info
// panel: resources 1 to 3, the capped points and the counter points.
inline void WireInfoCounters(ResourceInfoWindow& host, const std::array<engine::Ref<Button2D>, 5>& counters) {
  for (size_t i = 0; i < counters.size(); ++i) {
    if (!counters[i]) continue;
    counters[i]->RemoveAllListeners(UiEventKind::Click);
    counters[i]->AddListener(UiEventKind::Click, UiEventHandler([&host, i](const UiEvent& event) {
      if (i < 3) {
        host.ShowResourceInfo(static_cast<int32_t>(i) + 1);
      } else if (i == 3) {
        host.ShowCappedPointsInfo(event);
      } else {
        host.ShowCounterPointsInfo(event);
      }
    }));
  }
}

// The counters over the wallet bar's labels, left to right.
inline void AddInfoCounters(PrefabBuilder& b, std::array<engine::Ref<Button2D>, 5>& counters) {
  constexpr float kX[5] = {-420, -310, -200, -90, 20};
  for (size_t i = 0; i < counters.size(); ++i) {
    b.Button("InfoCounter" + std::to_string(i + 1), {kX[i], 250}, {100, 28}).Bind(counters[i]);
  }
}

}  // namespace game::training
