#include <cstdio>

int main() {
  std::puts("Lumira3D: the core libraries are built; the main window is not built yet.");
  return 0;
}
