#pragma once
// Text from outside the program (a daemon's answer, a server's reason) made
// safe to keep in a log that people print on a terminal: control characters
// and every byte above 127 become "\xNN", a backslash "\\", so nothing in the
// log can move a cursor, retitle a window or be taken for an escape sequence,
// and the original bytes can still be read back from it.

#include <string>
#include <string_view>

namespace kalviro::common {

std::string PrintableText(std::string_view text);

}  // namespace kalviro::common
