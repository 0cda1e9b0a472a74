#pragma once
// Whether a downloaded text is a whole two-line element file: the test an
// update applies before it lets the text replace the file the user has.

#include <string>
#include <string_view>

namespace kalviro::elements {

struct ElementBodyCheck {
  int sets = 0;        // complete sets whose two lines pass their checksums
  std::string fault;   // empty when the text may replace an element file
};

// A text passes when it holds at least one set and reads as the element-file
// dialogue reads it: every set a name line, line 1 and its line 2, both 69
// columns with correct checksums. A web page, bare two-line sets (the dialogue
// cannot read them), a text that ends inside a set (a cut transfer) or any
// damaged line fails, with the reason.
ElementBodyCheck CheckElementBody(std::string_view body);

}  // namespace kalviro::elements
