// Command line -> platform -> program.
#include <cstdio>

int main() {
  std::puts("kalviro: under construction");
  return 0;
}
