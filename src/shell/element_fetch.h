#pragma once
// One key of the element-file dialogue: the default groups fetched into the
// directory the dialogue lists, as "kalviro update" fetches them, with a line
// of progress while a file arrives and a line for each file after. When no
// file could be fetched (no network, say) it says so and lists the element
// files that are there.

namespace kalviro::core {
struct Program;
}

namespace kalviro::shell {

// Draws on rows firstRow..lastRow of the text screen and waits for a key at
// the end. Returns how many files are current afterwards.
int FetchCurrentElementFiles(core::Program& program, int firstRow, int lastRow);

}  // namespace kalviro::shell
