#pragma once
// The client's side of three signed parameter requests outside the command
// protocol: the session keepalive (which also reports session take-overs and
// server-side status bits), the periodic user report (whose reply can end
// the session) and the device report sent once at start-up. It also holds
// the signing suffix of every signed parameter request and the advertising
// identifier other requests send.
//
// Keepalive status bits: 1 all is well; 2 session taken over and 4 session
// ended (message box, restart from the boot scene); 8, 16, 32, 64 notices
// 3915..3918 (16 and 32 also mark the friends lists stale: the client's frame
// step takes the mark right after the network step that read the reply and
// resets the lists' fetch times).
//
// The signing suffix and the session value are secrets: nothing here writes
// them, or a parameter table holding them, to any log.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class GenericServerRequest;

class ServerCallParams {
 public:
  static constexpr uint32_t kClientNumber = 20170601u;
  static constexpr int32_t kRequestKind = 7;

  static inline std::string SigningSuffix;

  static ServerCallParams& Instance();
  static void ResetToStart();

  // Clears everything but the advertising identifier (at every login mark).
  void Reset();
  void SendKeepalive();
  bool HasStatusFlag(int32_t mask) const { return (StatusFlags & mask) != 0; }
  // Only while the network queue is active.
  void SendUserReport();
  const std::string& GetAdvertisingId();
  void SendDeviceReport();
  // The callback of the session message boxes: back to the boot scene.
  static void RestartFromBoot();

  void OnKeepaliveReply(GenericServerRequest& request);
  // Whether a keepalive reply marked the friends lists stale, clearing the mark.
  bool TakeFriendListsStale();
  void OnUserReportReply(GenericServerRequest& request);

  std::optional<std::string> ConfirmedSessionValue;
  int32_t StatusFlags = 0;
  int32_t KeepaliveCount = 0;
  std::optional<std::string> PendingSessionValue;
  std::optional<std::string> AdvertisingId;
  // Keepalives queued in this process (Reset leaves it), for reading the traffic.
  int32_t KeepalivesSent = 0;

 private:
  ServerCallParams() = default;

  bool friendListsStale_ = false;
};

}  // namespace game
