#pragma once
// What the main scene's windows do at the scene's turns, given by the
// windows themselves when they register (and again when they first show, as
// a window made without its registration shows too). The scene runs a step
// and knows no window: a step left empty does nothing, as the scene did when
// the window it names did not stand.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "game/ui/kit/UiEventHandler.h"

namespace game {

class Screen2DHandler;

struct MainSceneScreens {
  // ---- the heads-up display ----
  // Made on first use and opened over a base.
  static inline std::function<void()> openHud;
  // Back from a lobby battle the HUD's start button is pressed for the player.
  static inline std::function<void()> pressHudStart;
  // The scene goes: the open HUD closes.
  static inline std::function<void()> closeHud;
  // The keyed item lists arrived: the item list that waited for them opens.
  static inline std::function<void()> itemListsArrived;
  // The clan war phase's seconds left, each countdown step.
  static inline std::function<void(int32_t seconds)> warPhaseSeconds;

  // ---- the action bar and the battle hub ----
  // On a visited base the action bar offers the visit's buttons.
  static inline std::function<void()> showVisitButtons;
  // The battle hub is made ahead of its first opening and parked.
  static inline std::function<void()> parkBattleHub;

  // ---- the server wait ----
  // The wait opens as a short wait that only the scene's set-up ends.
  static inline std::function<void()> showWait;
  // The open wait finishes.
  static inline std::function<void()> finishWait;
  // The wait's state goes back to its start (open or not).
  static inline std::function<void()> resetWait;
  // The open wait finishes and resets; true when one was open.
  static inline std::function<bool()> endWait;
  // The clan war search's seconds left, shown while the wait is open.
  static inline std::function<void(int32_t seconds)> warSearchSeconds;

  // ---- payments ----
  // One resource of the confirmation: its icon and the amount as text.
  struct ConfirmResource {
    std::shared_ptr<engine::Texture> icon;
    std::string amount;
  };
  // The confirmation of buying the missing resources for premium currency.
  static inline std::function<void(std::string title, std::string text, std::array<ConfirmResource, 3> resources,
                                   UiEventHandler confirm, UiEventHandler cancel)>
      confirmResources;
  // A payment offer was cancelled: the production window's payment waits no
  // longer.
  static inline std::function<void()> paymentCancelled;
  // The premium shop was declined: the window that asked goes back to the
  // page it showed before its purchase.
  static inline std::function<void(Screen2DHandler* caller)> premiumShopDeclined;
  // The catalogue opens on its premium shop's tab (made when it is not).
  static inline std::function<void()> openPremiumShop;

  // ---- the clan window ----
  // The members' details are due: asked for while the window shows them.
  static inline std::function<void()> clanDetailsDue;

  // ---- a return from the background ----
  // The time the player left, for the battle screen's hub.
  static inline std::function<void(int64_t focusLostMs)> focusLost;
  // How many times the server's background limit a return may take, by
  // what stood open when the player left: each window that sends the player
  // out of the game, or that the player may well leave for a while, gives
  // its stretch (1 when it does not apply). Multiplied in this order.
  struct AwayStretches {
    std::function<float()> options;
    std::function<float()> catalogue;
    std::function<float()> accountForm;
    std::function<float()> chat;
    std::function<float()> hud;
    std::function<float()> battleResult;
    std::function<float()> clan;
  };
  static inline AwayStretches awayStretches;
};

}  // namespace game
