// The local game server as a program of its own, for a client started
// against it with --server http://127.0.0.1:PORT:
//
//   localserver [--port N] [--content DIR]
//
// It serves the demo player and tables of DIR (by default the copy beside
// the build's packed content) on 127.0.0.1:N (a free port for 0, the
// default), prints the address on one line, and runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/localserver/LocalServer.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "localserver: %s\nusage: localserver [--port N] [--content DIR]\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  // build/<preset>/tools/localserver/localserver -> build/<preset>/content/localserver
  std::filesystem::path content =
      std::filesystem::absolute(argv[0]).parent_path().parent_path().parent_path() / "content" / "localserver";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--port" || arg == "--content") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--content") {
        content = value;
        continue;
      }
      try {
        size_t used = 0;
        port = std::stoi(value, &used);
        if (used != value.size() || port < 0 || port > 65535) return Usage("--port takes a number from 0 to 65535");
      } catch (const std::exception&) {
        return Usage("--port takes a number from 0 to 65535");
      }
    } else if (arg == "--help" || arg == "-h") {
      return Usage("the local game server of the client's tests");
    } else {
      return Usage(("unknown option " + std::string(arg)).c_str());
    }
  }

  // The signals are taken by sigwait below, never by a handler.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  try {
    localserver::LocalServer server(content.string(), port);
    std::printf("local game server on http://127.0.0.1:%d (demo player \"%s\")\n", server.port(),
                server.player().nickname.c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "localserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
