#include "engine/io/IosDevice.h"

#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct State {
  DeviceGeneration generation = DeviceGeneration::Unknown;
  std::string systemVersion = "12.0";
  std::string advertisingIdentifier = "00000000-0000-0000-0000-000000000000";
  bool advertisingTrackingEnabled = false;
  std::vector<std::string> noBackupPaths;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

DeviceGeneration IosDevice::generation() { return S().generation; }
void IosDevice::SetGeneration(DeviceGeneration generation) { S().generation = generation; }

const std::string& IosDevice::systemVersion() { return S().systemVersion; }
void IosDevice::SetSystemVersion(std::string version) { S().systemVersion = std::move(version); }

const std::string& IosDevice::advertisingIdentifier() { return S().advertisingIdentifier; }
void IosDevice::SetAdvertisingIdentifier(std::string id) { S().advertisingIdentifier = std::move(id); }
bool IosDevice::advertisingTrackingEnabled() { return S().advertisingTrackingEnabled; }
void IosDevice::SetAdvertisingTrackingEnabled(bool enabled) {
  S().advertisingTrackingEnabled = enabled;
}

void IosDevice::SetNoBackupFlag(std::string_view path) { S().noBackupPaths.emplace_back(path); }
const std::vector<std::string>& IosDevice::NoBackupPaths() { return S().noBackupPaths; }

void IosDevice::ResetToStart() { S() = State{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::IosDevice, &IosDevice::ResetToStart);
}  // namespace

}  // namespace engine
