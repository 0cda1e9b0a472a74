/*
 * Checks the reader of comma-separated records that the data files are made of. Each call takes
 * the next field, as text or as a number, and goes on across line ends, so callers must ask for
 * fields in the order in which they were written.
 */
#include "common/record_reader.h"

#include <gtest/gtest.h>

namespace kalviro::shell {
namespace {

TEST(RecordReader, FieldsAcrossLinesQuotesAndBlanks) {
  // The comma inside the quotes belongs to the name, and blanks around unquoted fields are
  // dropped.
  common::RecordReader r("\"Maui, Hawaii\", -156.7 , 20.9,0,HAW\r\n\"Guam\",143.3333,\r\n14, 0 ,  GWM  \n");
  std::string text;
  double number = 0;
  ASSERT_TRUE(r.ReadText(text));
  EXPECT_EQ(text, "Maui, Hawaii");
  ASSERT_TRUE(r.ReadNumber(number));
  EXPECT_DOUBLE_EQ(number, -156.7);
  ASSERT_TRUE(r.ReadNumber(number));
  EXPECT_DOUBLE_EQ(number, 20.9);
  ASSERT_TRUE(r.ReadNumber(number));
  ASSERT_TRUE(r.ReadText(text));
  EXPECT_EQ(text, "HAW");
  ASSERT_TRUE(r.ReadText(text));
  EXPECT_EQ(text, "Guam");
  ASSERT_TRUE(r.ReadNumber(number));
  ASSERT_TRUE(r.ReadNumber(number));  // the record continues on the next line
  EXPECT_DOUBLE_EQ(number, 14);
  ASSERT_TRUE(r.ReadNumber(number));
  ASSERT_TRUE(r.ReadText(text));
  EXPECT_EQ(text, "GWM");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.ReadText(text));
}

TEST(RecordReader, QuotedTextKeepsBlanksAndEmptyFields) {
  // Within quotes blanks are kept, and an empty pair is a field of its own, not the end of the
  // data.
  common::RecordReader r("\"HST            \",\"\",\" UTC\"\n");
  std::string text;
  ASSERT_TRUE(r.ReadText(text));
  EXPECT_EQ(text, "HST            ");
  ASSERT_TRUE(r.ReadText(text));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(r.ReadText(text));
  EXPECT_EQ(text, " UTC");
}

TEST(RecordReader, ExactNumbersAndUnterminatedQuote) {
  common::RecordReader r("12x,abc, 5 \n\"open");
  double v = 0;
  // A field that is not wholly a number is refused but still used up, so "12x" and "abc" fail and
  // the third call reaches 5.
  EXPECT_FALSE(r.ReadExactNumber(v));
  EXPECT_FALSE(r.ReadExactNumber(v));
  EXPECT_TRUE(r.ReadExactNumber(v));
  EXPECT_DOUBLE_EQ(v, 5);
  std::string text;
  ASSERT_TRUE(r.ReadText(text));
  // A quote that is never closed runs to the end of the data.
  EXPECT_EQ(text, "open");
  EXPECT_FALSE(r.ReadText(text));
  // A double quote inside the text would end the field early, so it is written as a single one.
  EXPECT_EQ(common::QuotedText("a\"b"), "\"a'b\"");
}

}  // namespace
}  // namespace kalviro::shell
