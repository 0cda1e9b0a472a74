#pragma once
// The rows of "kalviro passes" as named values, written either as CSV (a
// header line of the names, then one line a pass) or as a JSON array of
// objects whose members carry the CSV's names.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "orbit/script_arguments.h"
#include "output/pass_search.h"
#include "output/pass_visibility.h"

namespace kalviro::output {

enum class PassTableFormat { csv, json };

struct PassValue {
  std::string text;
  bool isText = false;  // quoted in JSON (and in CSV when it holds a comma or quote)
};
using PassRecord = std::vector<PassValue>;

// The column names: catalogue and name first when labelled, the visibility
// span last when asked for.
std::vector<std::string> PassColumns(bool labelled, bool visibility);

// The eight values of a pass: AOS, maximum and LOS (UTC to the second,
// azimuths and elevation to two decimals) and the duration in seconds; and
// the visible span's two. Put in place from record[from] on (the record has
// room), for a record used again for every row of a long table: its texts
// keep their room, and utc its last date.
void SetPassValues(PassRecord& record, std::size_t from, const orbit::Instant& epoch, const core::Pass& pass,
                   orbit::UtcTextWriter& utc);
void SetVisibleValues(PassRecord& record, std::size_t from, const orbit::Instant& epoch, const VisibleSpan& span,
                      orbit::UtcTextWriter& utc);
inline constexpr std::size_t kPassValueCount = 8;
inline constexpr std::size_t kVisibleValueCount = 2;

// The rows are made one at a time: row(i) for i from 0 to count - 1, each
// used before the next is asked for.
void WritePassTable(std::ostream& out, PassTableFormat format, const std::vector<std::string>& columns,
                    std::size_t count, const std::function<const PassRecord&(std::size_t)>& row);

}  // namespace kalviro::output
