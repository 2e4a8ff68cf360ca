/*
 * Tests gtfs::CsvReader on whole texts and on texts fed in small pieces through an input callback,
 * so every split of records, quotes, doubled quotes, line ends and the byte-order mark is
 * exercised. ReadAll turns a table into rows of fields, each row ending with "@" and the line its
 * record starts on, and captures the reader's error text. The cases cover quoting, CR LF, blank
 * and short records, malformed records, a failing input and looking up columns by name.
 */
#include "gtfs/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sizes of the pieces a table is read in: 0 for the whole text at once; the small ones
// cut records, quotes, doubled quotes, CR LF and the byte-order mark everywhere.
constexpr size_t kPieceSizes[] = {0, 1, 2, 3, 5, 64};

gtfs::CsvReader::Input InputOf(std::string_view text) {
  // Each call copies up to capacity bytes from where the last call stopped and returns 0 once the
  // text is used up; it never sets the error.
  return [text, at = size_t{0}](char* out, size_t capacity, std::string*) mutable {
    const size_t n = std::min(capacity, text.size() - at);
    text.copy(out, n, at);
    at += n;
    return static_cast<int64_t>(n);
  };
}

// Every record of the text as fields, or the error.
std::vector<std::vector<std::string>> ReadAll(std::string_view text, std::string* error = nullptr,
                                              size_t pieceSize = 0) {
  // A pieceSize of 0 uses the constructor taking the whole text; any other size makes the reader
  // pull through InputOf with a buffer of that size.
  gtfs::CsvReader reader = pieceSize ? gtfs::CsvReader("t.txt", InputOf(text), pieceSize)
                                     : gtfs::CsvReader("t.txt", text);
  std::vector<std::vector<std::string>> records;
  if (!reader.ReadHeader()) {
    if (error) *error = reader.Error();
    return records;
  }
  while (reader.Next()) {
    std::vector<std::string> fields;
    // One field per header column, so a short record gives empty strings for the columns it lacks.
    for (size_t i = 0; i < reader.header().size(); ++i)
      fields.emplace_back(reader.Field(static_cast<int>(i)));
    // The number is the line a record starts on: in "a,b\n\"two\nlines\",2\n3,4\n" the records are
    // @2 and @4.
    fields.push_back("@" + std::to_string(reader.line()));
    records.push_back(fields);
  }
  if (error) *error = reader.Error();
  return records;
}

using Records = std::vector<std::vector<std::string>>;

TEST(CsvReader, QuotesLineEndsAndLineNumbers) {
  struct Case {
    const char* text;
    Records expected;
  } cases[] = {
      {"a,b\n1,2\n", {{"1", "2", "@2"}}},
      {"a,b\r\n1,2\r\n3,4", {{"1", "2", "@2"}, {"3", "4", "@3"}}},
      {"\xEF\xBB\xBF"
       "a,b\n1,2\n",
       {{"1", "2", "@2"}}},
      {"a,b\n\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\"", "@2"}}},
      {"a,b\n\"two\nlines\",2\n3,4\n", {{"two\nlines", "2", "@2"}, {"3", "4", "@4"}}},
      {"a,b\n\n1,\n\r\n,2\n", {{"1", "", "@3"}, {"", "2", "@5"}}},
      {"a,b,c\n1\n", {{"1", "", "", "@2"}}},
      {"a,b\n\"\",x\n", {{"", "x", "@2"}}},
  };
  // Blank lines, bare CR ones included, give no record but still count: in "a,b\n\n1,\n\r\n,2\n"
  // the records are @3 and @5.
  for (size_t piece : kPieceSizes)
    for (const Case& c : cases) {
      std::string error;
      EXPECT_EQ(ReadAll(c.text, &error, piece), c.expected) << c.text << " in pieces of " << piece;
      EXPECT_EQ(error, "") << c.text << " in pieces of " << piece;
    }
}

TEST(CsvReader, ManyQuotedFieldsWithDoubledQuotesInOneRecord) {
  // Each such field is unescaped into the reader's storage; the earlier ones must
  // survive the later ones being added.
  std::string text = "h0", row;
  Records expected(1);
  for (int i = 0; i < 40; ++i) {
    if (i > 0) text += ",h" + std::to_string(i);
    // Each field is written as "x""i" in quotes, which must come back as x"i.
    row += std::string(i > 0 ? "," : "") + "\"x\"\"" + std::to_string(i) + "\"";
    expected[0].push_back("x\"" + std::to_string(i));
  }
  expected[0].push_back("@2");
  for (size_t piece : kPieceSizes)
    EXPECT_EQ(ReadAll(text + "\n" + row + "\n", nullptr, piece), expected) << piece;
}

// Errors name the table and the line the broken record starts on, and field numbers count from 1.
TEST(CsvReader, BrokenRecordsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"a,b\n1,2\n\"open,3\n", "t.txt line 3: a quoted field is not closed"},
      {"a,b\n1,2,3\n", "t.txt line 2: 3 fields, the header has 2"},
      {"a,b\n1,x\"y\n", "t.txt line 2: a quote inside unquoted field 2"},
      {"a,b\n\"x\"y,2\n", "t.txt line 2: text after the closing quote of field 1"},
      {"", "t.txt: no header line"},
  };
  for (size_t piece : kPieceSizes)
    for (const Case& c : cases) {
      std::string error;
      ReadAll(c.text, &error, piece);
      EXPECT_EQ(error, c.error) << c.text << " in pieces of " << piece;
    }
}

TEST(CsvReader, AFailedReadEndsTheTableWithItsReason) {
  int calls = 0;
  gtfs::CsvReader reader(
      "t.txt",
      [&calls](char* out, size_t capacity, std::string* error) -> int64_t {
        // The first call hands over the header, one whole record and the partial "3,"; the second
        // call fails, so Next returns false with the callback's message instead of a last record.
        if (++calls > 1) {
          *error = "t.txt: the archive is damaged";
          return -1;
        }
        const std::string_view text = "a,b\n1,2\n3,";
        return static_cast<int64_t>(text.copy(out, capacity));
      },
      64);
  ASSERT_TRUE(reader.ReadHeader());
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Field(1), "2");
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Error(), "t.txt: the archive is damaged");
}

TEST(CsvReader, ColumnsByNameAndFieldErrors) {
  // Header names are trimmed: " stop_id " is found as stop_id.
  gtfs::CsvReader reader("stops.txt", " stop_id ,stop_lat\nX,abc\n");
  ASSERT_TRUE(reader.ReadHeader());
  EXPECT_EQ(reader.Column("stop_id"), 0);
  EXPECT_EQ(reader.Column("stop_lat"), 1);
  EXPECT_EQ(reader.Column("stop_lon"), -1);
  ASSERT_TRUE(reader.Next());
  // -1, as Column gives for an absent name, reads as an empty field.
  EXPECT_EQ(reader.Field(-1), "");
  // FieldError adds the table name, the current line and the column's header name in front of the
  // message.
  EXPECT_EQ(reader.FieldError(1, "not a number: abc"),
            "stops.txt line 2: field stop_lat: not a number: abc");
}

}  // namespace
