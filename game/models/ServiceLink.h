#pragma once
// What the models ask of the services beside the api: the player's
// settings on this device, the signed-in account's name and picture, the
// achievements, the main scene's action queue and the marketing
// milestones. The services give the step that finds them as the program
// loads, so a model holds this small door instead of the services' classes;
// each member does what the member of the same name of ClientSettings,
// AccountSession, AchievementService, ActionQueue or AnalyticsListener does.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"

namespace game {

class ServiceLink {
 public:
  // The services; a program without them has none, and asking is then a
  // programming fault of the caller.
  static ServiceLink& Get() {
    if (getStep == nullptr) throw engine::MissingReference("the services gave no link");
    return getStep();
  }
  using GetStep = ServiceLink& (*)();
  static inline GetStep getStep = nullptr;

  // The settings (ClientSettings); a Set is kept once Save writes it.
  virtual int32_t GetLinkPopupId() const = 0;
  virtual bool IsLinkPopupShown() const = 0;
  virtual void SetLinkPopupId(int32_t id) = 0;
  virtual void SetLinkPopupShown(bool shown) = 0;
  virtual int32_t GetLastSeenNoticeId() const = 0;
  virtual void SetLastSeenNoticeId(int32_t id) = 0;
  virtual int32_t GetActiveLayout() const = 0;
  virtual int32_t GetLanguageIndex() const = 0;
  virtual int32_t GetDeviceMemory() const = 0;
  virtual int32_t GetGraphicsLevel() const = 0;
  virtual int32_t GetSecondCostPercent() const = 0;
  virtual void MuteAll(bool restore) = 0;
  virtual void SaveSettings() = 0;

  // The signed-in account (AccountSession); its user id is
  // SessionCredentials'.
  virtual const std::string& GetNickname() const = 0;
  virtual const std::string& GetAvatarId() const = 0;

  // The achievements (AchievementService): one event, posted at once; or a
  // run of events of one type and kind, posted together.
  virtual void ReportEvent(int32_t eventType, int32_t kind, int32_t amount) = 0;
  virtual void ReportEvents(int32_t eventType, int32_t kind, const std::vector<int32_t>& amounts) = 0;

  // An action the main scene runs at its next frame (ActionQueue).
  virtual void Enqueue(std::function<void()> action) = 0;
  // A marketing milestone of the scope (AnalyticsListener).
  virtual void RecordMilestone(std::string_view scope) = 0;

 protected:
  ~ServiceLink() = default;
};

}  // namespace game
