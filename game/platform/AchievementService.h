#pragma once
// The player's achievement progress, kept in step with the game's
// achievement service (signed parameter requests to the achievement
// endpoint) and with the platform's achievement centre. Game code reports
// numbered events (ReportEvent); the event table turns each into progress on
// one or more achievements, the records change at once, the changes are
// posted to the server and the percentages reported to the platform.
//
// Nothing is counted or posted before the player's records are loaded: the
// server's counts are the base every increment builds on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/platform/AchievementState.h"

namespace game {

class GenericServerRequest;
struct AchievementRow;

// One achievement's progress.
struct AchievementProgress {
  int32_t id = 0;
  int32_t serverCount = 0;  // the count last received from the server
  AchievementState state = AchievementState::InProgress;
  bool done = false;        // the target was reached (seen by the client or a progress reply)
  int32_t count = 0;
  float percent = 0.0f;  // 0 to 100
};

class AchievementService {
 public:
  // Status bits: the error mark and the requests in flight.
  static constexpr int32_t kErrorBit = 1;
  static constexpr int32_t kLoadBit = 2;
  static constexpr int32_t kProgressBit = 4;
  static constexpr int32_t kClaimBit = 8;
  static constexpr int32_t kRegisterBit = 16;
  static constexpr int32_t kScoreBit = 32;
  static constexpr int32_t kRequestKind = 6;
  // Achievement types of the table.
  static constexpr int32_t kCountingType = 1;
  static constexpr int32_t kReachValueType = 2;
  static constexpr int32_t kPremiumRewardKind = 2;
  static constexpr int32_t kKind1Reward = 1;
  // The social-network achievement, listed only while the bridge is available.
  static constexpr int32_t kSocialAchievementId = 21;
  // The name every progress value and claim is posted under.
  static constexpr std::string_view kProgressName = "progress";
  static constexpr std::string_view kLoadPath = "achievement/load";
  static constexpr std::string_view kProgressPath = "achievement/progress";
  static constexpr std::string_view kClaimPath = "achievement/claim";
  static constexpr std::string_view kRegisterPath = "achievement/register";
  static constexpr std::string_view kScorePath = "achievement/score";
  static constexpr std::string_view kCompletedEvent = "achievement_completed";
  static constexpr std::string_view kClaimEvent = "achievement_reward";
  static constexpr std::string_view kClaimEventPrefix = "achievement_reward_";

  using Records = engine::OrderedMap<int32_t, AchievementProgress>;

  // The signing suffix of the service's requests: empty unless the bootstrap
  // hands one over. A secret: never logged.
  static inline std::string SigningSuffix;

  static AchievementService& Instance();
  static void ResetToStart();

  // ClearChanges, MapEvent, Flush: one server post per event.
  void ReportEvent(int32_t eventType, int32_t kind, int32_t amount);
  void ClearChanges();
  // Applies the event table; nothing while not loaded.
  void MapEvent(int32_t eventType, int32_t kind, int32_t amount);
  void AddProgress(int32_t id, int32_t amount);
  void Flush();
  bool SendProgress(const std::vector<int32_t>& ids, const std::vector<int32_t>& values);
  void FlushToPlatform(const std::shared_ptr<std::vector<int32_t>>& ids);
  void ReportToPlatform(const std::vector<int32_t>& ids);
  void AuthenticatePlatformUser();

  bool Register();
  void Load();
  void LoadOther(const std::string& userId);
  bool ClaimReward(int32_t id);
  bool RequestScore();
  void Reset();
  // 2 once after an error (clearing every bit), 1 while a request is in
  // flight, else 0.
  int32_t GetStatus();

  bool IsLoaded() const { return loaded_; }
  const Records& GetRecords() const { return records_; }
  const Records& GetOtherRecords() const { return otherRecords_; }
  const std::string& GetOtherUserId() const { return otherUserId_; }
  int32_t GetCompletedCount() const { return completedCount_; }
  int32_t GetClaimableCount() const { return claimableCount_; }
  int32_t GetScore() const { return score_; }
  int32_t statusBits() const { return statusBits_; }
  const std::vector<int32_t>& changedIds() const { return changedIds_; }
  const std::vector<int32_t>& changedValues() const { return changedValues_; }
  const std::vector<int32_t>& platformIds() const { return *platformIds_; }
  bool platformSignedIn() const { return platformSignedIn_; }

  // The table's rows in table order, claimable ones first.
  std::vector<std::shared_ptr<const AchievementRow>> GetSortedRows() const;
  int32_t GetClaimedPremiumTotal() const;
  int32_t GetTotalKind1Reward() const;
  int32_t GetEarnedKind1Reward() const;
  int32_t GetOtherEarnedKind1Reward() const;

  // Reply handlers (the requests' completions).
  void OnProgressReply(GenericServerRequest& request);
  void OnLoaded(GenericServerRequest& request);
  void OnOtherLoaded(GenericServerRequest& request);
  void OnClaimReply(GenericServerRequest& request);
  void OnRegisterReply(GenericServerRequest& request);
  void OnScoreReply(GenericServerRequest& request);

  // ---- the achievement window ----
  // The window marks a claim in the client before the server answers, and
  // takes it back when the claim fails; an id without a record is ignored.
  void SetLocalState(int32_t id, AchievementState state) {
    if (AchievementProgress* record = records_.find(id)) record->state = state;
  }

 private:
  AchievementService() = default;
  bool Post(std::string_view path, void (AchievementService::*handler)(GenericServerRequest&),
            std::vector<std::pair<std::string_view, std::string>> parameters);
  // Reads a load reply into the records; false when it is malformed.
  static bool ReadRecords(const std::string& replyText, Records& into, int32_t* completed, int32_t* claimable);
  void QueuePlatform(int32_t id);

  int32_t statusBits_ = 0;
  Records records_;
  Records otherRecords_;
  bool loaded_ = false;
  int32_t score_ = 0;
  int32_t completedCount_ = 0;
  int32_t claimableCount_ = 0;
  std::vector<int32_t> changedIds_;
  std::vector<int32_t> changedValues_;
  // Shared with a platform sign-in in flight, which reports what the list
  // holds when it answers.
  std::shared_ptr<std::vector<int32_t>> platformIds_ = std::make_shared<std::vector<int32_t>>();
  std::string otherUserId_;
  bool platformSignInStarted_ = false;
  bool platformSignedIn_ = false;
};

}  // namespace game
