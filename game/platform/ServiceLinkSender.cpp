
#include <utility>

#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/platform/ActionQueue.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/models/ServiceLink.h"

namespace game {
namespace {

class Sender final : public ServiceLink {
 public:
  int32_t GetLinkPopupId() const override { return ClientSettings::Instance().GetLinkPopupId(); }
  bool IsLinkPopupShown() const override { return ClientSettings::Instance().IsLinkPopupShown(); }
  void SetLinkPopupId(int32_t id) override { ClientSettings::Instance().SetLinkPopupId(id); }
  void SetLinkPopupShown(bool shown) override { ClientSettings::Instance().SetLinkPopupShown(shown); }
  int32_t GetLastSeenNoticeId() const override { return ClientSettings::Instance().GetLastSeenNoticeId(); }
  void SetLastSeenNoticeId(int32_t id) override { ClientSettings::Instance().SetLastSeenNoticeId(id); }
  int32_t GetActiveLayout() const override { return ClientSettings::Instance().GetActiveLayout(); }
  int32_t GetLanguageIndex() const override { return ClientSettings::Instance().GetLanguageIndex(); }
  int32_t GetDeviceMemory() const override { return ClientSettings::Instance().GetDeviceMemory(); }
  int32_t GetGraphicsLevel() const override { return ClientSettings::Instance().GetGraphicsLevel(); }
  int32_t GetSecondCostPercent() const override { return ClientSettings::Instance().GetSecondCostPercent(); }
  void MuteAll(bool restore) override { ClientSettings::Instance().MuteAll(restore); }
  void SaveSettings() override { ClientSettings::Instance().Save(); }

  const std::string& GetNickname() const override { return AccountSession::Instance().GetNickname(); }
  const std::string& GetAvatarId() const override { return AccountSession::Instance().GetAvatarId(); }

  void ReportEvent(int32_t eventType, int32_t kind, int32_t amount) override {
    AchievementService::Instance().ReportEvent(eventType, kind, amount);
  }
  void ReportEvents(int32_t eventType, int32_t kind, const std::vector<int32_t>& amounts) override {
    AchievementService& achievements = AchievementService::Instance();
    achievements.ClearChanges();
    for (int32_t amount : amounts) achievements.MapEvent(eventType, kind, amount);
    achievements.Flush();
  }

  void Enqueue(std::function<void()> action) override { ActionQueue::Instance().Enqueue(std::move(action)); }
  void RecordMilestone(std::string_view scope) override { AnalyticsListener::RecordMilestone(scope); }
};

}  // namespace

ServiceLink& ServiceLinkSender() {
  static Sender sender;
  return sender;
}

}  // namespace game
