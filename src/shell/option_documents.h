#pragma once
// The manual page's OPTIONS and the README's option table, made from the
// program's option table (tools/option-docs.sh writes them; a test sees that
// the committed files hold what the table makes).

#include <string>

namespace kalviro::shell {

// The page with the paragraphs between ".SH OPTIONS" and ".SS Program options"
// made from the table; "" when the page has no such section.
std::string ManualPageWithOptions(const std::string& page);

// The README with the table between its two option-table marks made from the
// table; "" when it has no such marks.
std::string ReadmeWithOptions(const std::string& readme);

}  // namespace kalviro::shell
