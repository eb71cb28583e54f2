#pragma once
// A notice with a title that a tap anywhere closes; with auto close on it
// also closes itself 5 s (scaled time) after it opened. The popup manager
// shows it for message boxes of type 2: its prefab stands at the manager's
// kTapNoticePath. It shares the notice's text, title, tap, timer and close
// path and shows its text and title in labels of its own.

#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/NoticePopup.h"

namespace game {

class TapNoticePopup : public NoticePopup {
 public:
  static constexpr float kAutoCloseSeconds = NoticePopup::kLifeSeconds;

  engine::Ref<Label2D> textLabel;
  engine::Ref<Label2D> titleLabel;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);

  // Either may be none.
  void Setup(std::optional<std::string> text, std::optional<std::string> title);

  // Its opener wires the tap (WireTap), not Start.
  void Start() override {}
  using NoticePopup::Open;
  void Open() override;

};

}  // namespace game
