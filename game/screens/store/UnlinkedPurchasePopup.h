#pragma once
// Shown before a purchase while the game account is not linked to a
// platform account: the player may buy anyway, go to the account link, or
// cancel. The purchase starts through the main heads-up display (direct)
// or through the catalogue window; when that window is not open the popup
// only closes.

#include <memory>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/data/rows/PackageRow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class UnlinkedPurchasePopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/UnlinkedPurchase";
  // The account link page the link button opens.
  static constexpr std::string_view kLinkAddress = "https://account.vesker.example/link";
  // The windows that start a purchase, by their window keys.
  static constexpr std::string_view kMainHudWindowKey = "game::MainHudWindow";

  // Required; the prefab assigns them.
  engine::Ref<Button2D> continueButton;
  engine::Ref<Button2D> linkButton;
  engine::Ref<Button2D> closeButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Whether a purchase should open this popup first: no linked platform
  // account, or only the placeholder (the session's, or a single zero).
  static constexpr std::string_view kUnlinkedZero = "0";
  static bool IsAccountUnlinked();

  void Setup(std::shared_ptr<const PackageRow> storeRow, bool direct);
  void ContinuePurchase();
  void LinkAccount();
  // Resets the account watcher's stored id and forces its check.
  static void RefreshLinkState();

  void Show() override;
  using Screen2DHandler::Open;
  void Open() override { Screen2DHandler::Open(); }
  using Screen2DHandler::Close;
  void Close(bool flag) override { Screen2DHandler::Close(flag); }

  const std::shared_ptr<const PackageRow>& storeRow() const { return storeRow_; }
  bool direct() const { return direct_; }

 private:
  void OnContinue(const UiEvent&) { ContinuePurchase(); }
  void OnLink(const UiEvent&) { LinkAccount(); }
  void OnClose(const UiEvent&) { Close(false); }

  std::shared_ptr<const PackageRow> storeRow_;
  bool direct_ = false;
};

}  // namespace game
