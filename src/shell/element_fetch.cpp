/*
 * Runs the element update command from inside the program and shows its output on a band of screen
 * rows. The command writes to two ordinary streams, whose buffers cut the text into lines and pass
 * them to one shared ScreenRows, green for results and red for failures. Download progress goes to
 * the same rows through a callback. If no result line came out, the element files already in the
 * directory are listed instead, and a key press ends the display.
 */
#include "shell/element_fetch.h"

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <string>

#include "elements/element_file_list.h"
#include "elements/element_update_command.h"
#include "core/console.h"
#include "core/program.h"
#include "shell/program_files.h"

namespace kalviro::shell {

namespace {

constexpr std::size_t kLineWidth = 79;

// The rows the fetch writes on, one line after the other (from the first
// again when there are more lines than rows).
class ScreenRows {
 public:
  ScreenRows(core::Program& program, int firstRow, int lastRow) : program_(program), first_(firstRow), last_(lastRow), row_(firstRow) {}
  void Line(common::ColourRole role, const std::string& text) {
    Show(role, text);
    ++row_;
  }
  // On the row the next line takes, which it then overwrites.
  void Show(common::ColourRole role, const std::string& text) {
    // The return to the first row waits until a line needs the space, so the last row stays
    // readable until then. Clearing the row first removes what is left of a longer earlier text.
    if (row_ > last_) row_ = first_;
    core::ClearRow(program_, row_);
    core::PrintAt(program_, row_, 1, role, text.substr(0, std::min(text.size(), kLineWidth)));
    // Presented after every line, so that progress is seen while the update is still running.
    program_.platform.Present();
  }

 private:
  core::Program& program_;
  int first_, last_, row_;
};

// What the update writes to a stream, line by line onto the rows.
class ScreenLines final : public std::streambuf {
 public:
  ScreenLines(ScreenRows& rows, common::ColourRole role) : rows_(rows), role_(role) {}
  int Written() const { return written_; }

 protected:
  // The buffer sets up no storage, so every character written to the stream arrives here. A line
  // is shown and counted when its line feed comes; text without one stays in pending_ and does not
  // appear.
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return c;
    if (c == '\n') {
      rows_.Line(role_, pending_);
      pending_.clear();
      ++written_;
    } else if (c != '\r') {
      pending_ += static_cast<char>(c);
    }
    return c;
  }

 private:
  ScreenRows& rows_;
  common::ColourRole role_;
  int written_ = 0;
  std::string pending_;
};

}  // namespace

// The first row holds the heading and the last the key prompt, with the row above the prompt left
// empty. Rows 3 to 24 leave 4 to 22 for the output; lastRow must be at least firstRow + 3 for any
// to remain between them.
int FetchCurrentElementFiles(core::Program& program, int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) core::ClearRow(program, row);
  core::PrintAt(program, firstRow, 1, common::ColourRole::kWhite, "Fetching current element files (as kalviro update does) ...");
  program.platform.Present();
  ScreenRows rows(program, firstRow + 1, lastRow - 2);
  // Both buffers write to the same rows, so results and failures appear in the order they were
  // written.
  ScreenLines done(rows, common::ColourRole::kLightGreen), failed(rows, common::ColourRole::kLightRed);
  std::ostream out(&done), err(&failed);
  // Uses Show rather than Line, so each report replaces the last and the next full line takes over
  // the row. 15360 of 40960 bytes reads "15 kB of 40 kB"; a total of 0 leaves out the second part.
  const elements::UpdateProgress progress = [&rows](const std::string& file, std::uint64_t received,
                                                    std::uint64_t total) {
    std::string text = file + ": " + std::to_string(received / 1024) + " kB";
    if (total > 0) text += " of " + std::to_string(total / 1024) + " kB";
    rows.Show(common::ColourRole::kYellow, text);
  };
  const std::string directory = core::CurrentDirectory(program);
  // The command's own result is not used; the number of lines on the first stream decides what
  // follows.
  elements::RunUpdateCommand({"--dir", directory}, directory, ProgramOwnFiles(), out, err, progress);
  // "written" and "current" lines come on the one stream, failures on the other.
  const int current = done.Written();
  if (current == 0) {
    rows.Line(common::ColourRole::kLightRed, "No element file could be fetched: offline, or the source did not answer.");
    const auto names =
        elements::ListElementFiles(program.platform.files, directory, "*", elements::kDefaultElementExtension, true);
    std::string here = names.empty() ? "No element files are here." : "Element files here:";
    for (const std::string& name : names) {
      // The extra 1 is the blank before the name. A name that would take the row past 79
      // characters starts a new one.
      if (here.size() + name.size() + 1 > kLineWidth) {
        rows.Line(common::ColourRole::kWhite, here);
        here.clear();
      }
      here += " " + name;
    }
    rows.Line(common::ColourRole::kWhite, here);
  }
  program.screen().Locate(lastRow, 1);
  core::UseRole(program, common::ColourRole::kYellow);
  core::AnyKeyPrompt(program);
  return current;
}

}  // namespace kalviro::shell
