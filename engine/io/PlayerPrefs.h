#pragma once
// The preferences store: typed values under text keys, kept in one file
// (persistentDataPath()/prefs.dat). Loaded on first use; written whole, through
// FileIO's atomic write, by Save. Nothing is written on its own: the runtime
// calls Save at quit, and the game calls it where it wants a value kept.
//
// A key holds one type at a time; asking for another type answers the default
// (GetInt of a string key gives the default, not a conversion). A missing or
// damaged file gives an empty store and one log line.
//
// File format (integers little-endian, every length checked against the bytes
// that remain before anything is read or allocated):
//   "VPRF"        4 bytes
//   u32 version   1
//   u32 count     number of entries, in key byte order
//   per entry:    u8 type (1 int, 2 float, 3 string), u32 key length, key bytes,
//                 value: int i32 | float u32 (IEEE-754 bits) | string u32 length, bytes
//   u32 crc       zlib CRC-32 of every byte before it
// Keys and string values are stored as their bytes (any UTF-8, NUL included).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store when it changed since it was loaded or last saved. False
  // when the write failed (logged; the changes stay pending for the next Save).
  static bool Save();

  // The file the store lives in under the current data root.
  static std::string FilePath();

  // Drops the in-memory store without saving, so the next use reads the file.
  static void ResetToStart();
};

}  // namespace engine
