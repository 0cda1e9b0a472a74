// Writes the manual page's OPTIONS and the README's option table from the
// program's option table: option_docs SOURCE_DIR. Exit status 1 when a file
// lacks its section or cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "shell/option_documents.h"

namespace {

bool Rewrite(const std::filesystem::path& file, std::string (*make)(const std::string&)) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "option_docs: cannot read " << file << "\n";
    return false;
  }
  const std::string made = make(text.str());
  if (made.empty()) {
    std::cerr << "option_docs: " << file << " has no option section\n";
    return false;
  }
  if (made == text.str()) return true;
  // Through a file beside it and a rename: never half written.
  const std::filesystem::path temporary = file.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << made;
    if (!out.flush()) {
      std::cerr << "option_docs: cannot write " << temporary << "\n";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::cerr << "option_docs: cannot replace " << file << ": " << ec.message() << "\n";
    return false;
  }
  std::cout << "option_docs: wrote " << file.string() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: option_docs SOURCE_DIR\n";
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const bool page = Rewrite(source / "packaging" / "kalviro.1", kalviro::shell::ManualPageWithOptions);
  const bool readme = Rewrite(source / "README.md", kalviro::shell::ReadmeWithOptions);
  return page && readme ? 0 : 1;
}
