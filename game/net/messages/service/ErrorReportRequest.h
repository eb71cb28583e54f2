#pragma once
// Command 260001: a text report to the server. The transport sends one from
// its error-report state; the reply is not read (the base reader accepts any
// payload).

#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ErrorReportRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 260001;

  explicit ErrorReportRequest(ServerRequestCallbackPtr callback = nullptr);

  // {report: errorReportText, kind: reportType}
  std::optional<JsonData> GetParams() override;

  std::string errorReportText;
  std::string reportType;  // the no text unless the caller sets the yes text
};

}  // namespace game
