// Draws what `tmux capture-pane -p -e` printed (read from standard input) as
// a PNG picture, 8 x 16 pixels a cell, braille as its dots:
//   tmux capture-pane -p -e -t PANE | kalviro_pane_png COLUMNS ROWS OUT.png
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "support/pane_capture.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: kalviro_pane_png COLUMNS ROWS OUT.png < capture\n";
    return 2;
  }
  const int columns = std::atoi(argv[1]), rows = std::atoi(argv[2]);
  if (columns < 1 || rows < 1 || columns > 1000 || rows > 1000) {
    std::cerr << "kalviro_pane_png: COLUMNS and ROWS are 1 to 1000\n";
    return 2;
  }
  const std::string capture{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const std::string png = kalviro::platform::EncodePng(
      kalviro::testing::RenderPane(kalviro::testing::ParsePane(capture), columns, rows));
  const std::string temporary = std::string(argv[3]) + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << png;
    if (!out.flush()) {
      std::cerr << "kalviro_pane_png: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[3]) != 0) {
    std::cerr << "kalviro_pane_png: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
