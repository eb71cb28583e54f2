#pragma once
// The scene component of the analytics services, kept across scene loads: it
// starts the services once (filling the tutorial event names the facade,
// AnalyticsBridge, reports under) and turns the marketing service's
// callbacks (content ready or missing, billboard shown, closed, reward or
// purchase) into game actions. It also starts the content milestones whose
// answers those callbacks bring: a marketing scope's milestone puts the wait
// indicator up until the service answers.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/platform/AnalyticsSdk.h"

namespace game {

class AnalyticsListener : public engine::MonoBehaviour {
 public:
  static constexpr float kPurchaseBusySeconds = 300.0f;
  // The notice of a marketing scope without content.
  static constexpr int32_t kNoContentText = 3320;

  // A milestone of a content scope; one of the marketing scopes shows the
  // wait indicator (busy) while the service looks for its content, or,
  // where the service does not run, its no-content notice at once.
  static void RecordMilestone(std::string_view scope);

  void Awake() override;
  void Start() override { Initialize(); }
  void Initialize();
  void OnApplicationFocus(bool focused) override { OnFocusChanged(focused); }
  void OnFocusChanged(bool focused);
  void OnContentAvailable(const std::string& scope);
  void OnContentNotAvailable(const std::string& scope);
  void OnBillboardAppear(const std::string& scope);
  void OnBillboardDismiss(const std::string& scope);
  void OnBillboardReward(const engine::BillboardReward& reward);
  void OnBillboardPurchase(const engine::BillboardPurchase& purchase);

  bool BridgeInitialized = false;
  // Gives the result window's muted music and sound back after a bonus
  // video: the result panel registers it.
  using RestoreSoundStep = void (*)();
  static inline RestoreSoundStep restoreVideoSoundStep = nullptr;

 private:
  static void RestoreVideoSound();
  // The no-content notice (text kNoContentText), after the music and sound
  // the scope's caller muted for its video are given back: the bonus
  // video's through the result window's step, the others' switches.
  static void ShowNoContent(const std::string& scope);
  engine::IEnumerator PurchaseBusyReset();
};

}  // namespace game
