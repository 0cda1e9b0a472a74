#pragma once
// The rows of "kalviro passes" as named values, written either as CSV (a
// header line of the names, then one line a pass) or as a JSON array of
// objects whose members carry the CSV's names.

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
// azimuths and elevation to two decimals) and the duration in seconds.
void AppendPassValues(PassRecord& record, const orbit::Instant& epoch, const core::Pass& pass);
void AppendVisibleValues(PassRecord& record, const orbit::Instant& epoch, const VisibleSpan& span);

void WritePassTable(std::ostream& out, PassTableFormat format, const std::vector<std::string>& columns,
                    const std::vector<const PassRecord*>& rows);

}  // namespace kalviro::output
