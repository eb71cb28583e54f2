#pragma once
// The current timed notice: an announcement with a text, a picture address
// and a link, valid between two game-clock times, and the player's choice
// whether to see it again (kept per notice id in the client settings).
// Times are Unix seconds of the server-corrected game clock, 64-bit so they
// pass 2038.

#include <cstdint>
#include <string>

#include "game/core/ModelBase.h"

namespace game {

class EventNoticeRequest;

class DailyTimeModel : public ModelBase {
 public:
  static DailyTimeModel& Instance() { return InstanceOf<DailyTimeModel>(); }
  void Reset() override;

  // Takes the notice of an answered 270001 reply: id, window, enabled flag,
  // link, its title as the text, its text as the second text, and the
  // picture address. A reply that stopped early gives the defaults of what
  // it left out.
  void LoadFromReply(const EventNoticeRequest& reply);
  // 1 for a notice other than the one the player last acted on; otherwise
  // the stored show value (1 shown, 0 not).
  int32_t GetShowState() const;
  // Stores this notice's id and the value in the client settings and saves.
  void SetShowState(int32_t value);
  // startTime <= now <= endTime on the game clock, enabled, and shown.
  bool IsActive() const;
  bool HasNoText() const { return text.empty(); }

  int32_t id = 0;
  int64_t startTime = 0;
  int64_t endTime = 0;
  bool enabled = false;
  std::string text;
  std::string secondText;
  std::string imageAddress;
  std::string link;
  // Set once the notice's window was shown (the home sequence shows it once).
  bool shown = false;
  // Set by the server API from a reply; shown by the chat screens.
  std::string extraText;
  // The chat channel's notice (the 270004 reply).
  void SetNoticeText(std::string noticeText) { extraText = std::move(noticeText); }

  // Chat: the channel notice the chat screens show.
  const std::string& GetNoticeText() const { return extraText; }

  // ---- the notice image window ----
  // Set when a notice reply arrived, and when the player closed its window.
  bool ready = false;
  bool closed = false;

 private:
  friend class ModelBase;
  DailyTimeModel() = default;
};

}  // namespace game
