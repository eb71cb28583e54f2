#pragma once
// Test support: the process's peak resident memory, for tests that check a
// reader or a transfer stays within bounds (Linux: /proc/self).
//
//   if (!PeakMemory::Reset()) GTEST_SKIP();
//   ... the work ...
//   EXPECT_LT(PeakMemory::GrowthBytes(), 64u << 20);

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

class PeakMemory {
 public:
  // Sets the peak back to the current resident size and notes that size.
  // False where the system cannot do it.
  static bool Reset() {
    {
      std::ofstream clear("/proc/self/clear_refs");
      if (!clear) return false;
      clear << "5";
      if (!clear.flush()) return false;
    }
    Base() = Read("VmRSS:");
    return Base() > 0;
  }
  // How far the peak rose above the resident size at Reset.
  static uint64_t GrowthBytes() {
    const uint64_t peak = Read("VmHWM:");
    return peak > Base() ? peak - Base() : 0;
  }

 private:
  static uint64_t& Base() {
    static uint64_t base = 0;
    return base;
  }
  // A "<field> <n> kB" line of /proc/self/status, in bytes; 0 when absent.
  static uint64_t Read(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
      if (word == field) {
        uint64_t kib = 0;
        status >> kib;
        return kib * 1024;
      }
    }
    return 0;
  }
};

}  // namespace engine
