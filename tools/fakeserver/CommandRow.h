#pragma once
// A feature's answers as a flat table: one row per command number with its
// handler, looked up by number; the feature's list of served commands is
// checked against the table when it compiles.
#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

template <class Handler>
struct CommandRow {
  int32_t command;
  Handler handler;
};

// The row of the command; null when the table has none.
template <class Handler, size_t N>
constexpr const CommandRow<Handler>* FindCommandRow(const CommandRow<Handler> (&rows)[N], int32_t command) {
  for (const CommandRow<Handler>& row : rows) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

// Whether the table holds exactly these commands, in their order.
template <class Handler, size_t N, size_t M>
constexpr bool ListsCommands(const CommandRow<Handler> (&rows)[N], const std::array<int32_t, M>& commands) {
  if (N != M) return false;
  for (size_t n = 0; n < N; ++n) {
    if (rows[n].command != commands[n]) return false;
  }
  return true;
}

}  // namespace game
