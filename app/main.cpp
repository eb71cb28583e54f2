#include <cstdio>

int main() {
  std::puts("client: nothing to run yet");
  return 0;
}
