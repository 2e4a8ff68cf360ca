/*
 * Reads CSV records either from a whole text or piece by piece from an input callback into a
 * growing buffer. Next skips blank lines and parses one record into views of its fields. When a
 * record runs off the end of the buffer, Fill moves the unfinished part to the front, reads more,
 * and the record is parsed again from its start. The field views point into the buffer or into
 * reused unescape strings, so they last only until the next call. The first error sticks, and
 * every later Next then returns false.
 */
#include "gtfs/csv_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gtfs {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

CsvReader::CsvReader(std::string fileName, std::string_view text)
    : fileName_(std::move(fileName)), text_(text) {
  // Skips a UTF-8 byte order mark.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") position_ = 3;
}

CsvReader::CsvReader(std::string fileName, Input input, size_t pieceSize)
    : fileName_(std::move(fileName)),
      input_(std::move(input)),
      pieceSize_(std::max<size_t>(pieceSize, 1)),
      more_(true) {
  // Reads until there are at least 3 bytes or the input ends, so that a byte order mark split
  // across tiny pieces is still seen.
  while (more_ && text_.size() < 3)
    if (!Fill(0)) return;
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") position_ = 3;
}

bool CsvReader::Fill(size_t keepFrom) {
  // keepFrom is where the unfinished record starts; the bytes from there on are carried over into
  // the new fill.
  const size_t kept = text_.size() - keepFrom;
  // A record this long is no table's: refused rather than exhausting memory.
  constexpr size_t kLongestRecord = 256u << 20;
  if (kept > kLongestRecord) {
    error_ = RecordError("a record is longer than 256 MB");
    more_ = false;
    return false;
  }
  // memmove, because the bytes kept and their new place can overlap inside buffer_.
  if (kept) std::memmove(buffer_.data(), text_.data() + keepFrom, kept);
  // A record longer than the buffer grows it.
  if (buffer_.size() < kept + pieceSize_) buffer_.resize(kept + pieceSize_);
  const int64_t got = input_(buffer_.data() + kept, buffer_.size() - kept, &error_);
  // A negative count is a read failure; the input's own message is kept if it gave one.
  if (got < 0) {
    if (error_.empty()) error_ = fileName_ + ": cannot be read";
    more_ = false;
    return false;
  }
  // Zero bytes means the input has ended; the carried text is still set below.
  if (got == 0) more_ = false;
  text_ = std::string_view(buffer_.data(), kept + static_cast<size_t>(got));
  // Rebases the position onto the moved bytes: position 100 with keepFrom 90 becomes 10.
  position_ -= keepFrom;
  return true;
}

bool CsvReader::ReadHeader() {
  if (!Next()) {
    // An error already set by Next is kept; only input with no record at all gets this message.
    if (!Failed()) error_ = fileName_ + ": no header line";
    return false;
  }
  header_.clear();
  // Header names are trimmed of spaces and tabs; record fields are not.
  for (std::string_view field : fields_) header_.emplace_back(Trim(field));
  return true;
}

// Exact match on the trimmed name; the first matching column wins, and -1 means absent.
int CsvReader::Column(std::string_view name) const {
  for (size_t i = 0; i < header_.size(); ++i)
    if (header_[i] == name) return static_cast<int>(i);
  return -1;
}

bool CsvReader::Next() {
  if (!error_.empty()) return false;
  for (;;) {
    // Blank lines between records carry nothing.
    while (position_ < text_.size() && (text_[position_] == '\n' || text_[position_] == '\r')) {
      // Only LF advances the line count here.
      if (text_[position_] == '\n') ++nextLine_;
      ++position_;
    }
    if (position_ >= text_.size()) {
      if (!more_) return false;
      // position_ equals the size here, so nothing is carried over.
      if (!Fill(position_)) return false;
      continue;
    }
    const size_t start = position_;
    const int startLine = nextLine_;
    const Parsed parsed = ParseRecord();
    if (parsed == Parsed::kBroken) return false;
    if (parsed == Parsed::kCut) {
      // Restores both the position and the line count, so the lines counted in the cut attempt are
      // not counted twice.
      position_ = start;
      nextLine_ = startLine;
      if (!Fill(start)) return false;
      continue;
    }
    // More fields than the header is an error; fewer are accepted.
    if (!header_.empty() && fields_.size() > header_.size()) {
      error_ = RecordError(std::to_string(fields_.size()) + " fields, the header has " +
                           std::to_string(header_.size()));
      return false;
    }
    return true;
  }
}

CsvReader::Parsed CsvReader::ParseRecord() {
  fields_.clear();
  // Counts how many of the reusable unescape strings this record has used; their contents are
  // overwritten record after record.
  size_t unescapedUsed = 0;
  recordLine_ = nextLine_;
  const size_t size = text_.size();
  for (;;) {
    if (position_ < size && text_[position_] == '"') {
      // Quoted field: runs to the closing quote; "" stands for one quote.
      const size_t start = ++position_;
      bool doubled = false;
      for (;;) {
        if (position_ >= size) {
          // The closing quote may still be in the next piece.
          if (more_) return Parsed::kCut;
          error_ = RecordError("a quoted field is not closed");
          return Parsed::kBroken;
        }
        const char c = text_[position_];
        if (c == '"') {
          // Whether the quote is doubled shows only in the next piece.
          if (position_ + 1 == size && more_) return Parsed::kCut;
          if (position_ + 1 < size && text_[position_ + 1] == '"') {
            doubled = true;
            position_ += 2;
            continue;
          }
          break;
        }
        // Line breaks inside quotes are counted, so that later records report the right line.
        if (c == '\n') ++nextLine_;
        ++position_;
      }
      std::string_view raw = text_.substr(start, position_ - start);
      ++position_;  // the closing quote
      if (doubled) {
        if (unescapedUsed == unescaped_.size()) unescaped_.emplace_back();
        std::string& out = unescaped_[unescapedUsed++];
        out.clear();
        // Copies each character and skips the second quote of each pair: a""b becomes a"b.
        for (size_t i = 0; i < raw.size(); ++i) {
          out += raw[i];
          if (raw[i] == '"') ++i;
        }
        raw = out;
      }
      fields_.push_back(raw);
      // After a closing quote, only a comma or the end of the line may follow.
      if (position_ < size && text_[position_] != ',' && text_[position_] != '\r' &&
          text_[position_] != '\n') {
        error_ =
            RecordError("text after the closing quote of field " + std::to_string(fields_.size()));
        return Parsed::kBroken;
      }
    } else {
      const size_t start = position_;
      while (position_ < size) {
        const char c = text_[position_];
        if (c == ',' || c == '\n' || c == '\r') break;
        // A quote is allowed only as the first character of a field.
        if (c == '"') {
          error_ =
              RecordError("a quote inside unquoted field " + std::to_string(fields_.size() + 1));
          return Parsed::kBroken;
        }
        ++position_;
      }
      fields_.push_back(text_.substr(start, position_ - start));
    }
    // With no more input, a last record without a line break is still a record.
    if (position_ >= size) return more_ ? Parsed::kCut : Parsed::kRecord;
    const char c = text_[position_];
    if (c == ',') {
      ++position_;
      continue;
    }
    // End of the record: CR LF, LF or a lone CR.
    if (c == '\r' && position_ + 1 == size && more_) return Parsed::kCut;
    if (c == '\r') ++position_;
    if (position_ < size && text_[position_] == '\n') ++position_;
    ++nextLine_;
    return Parsed::kRecord;
  }
}

std::string CsvReader::FieldError(int column, std::string_view what) const {
  // Uses the header name when the column has one, otherwise the 1-based number: column 2 with no
  // header shows as "3".
  std::string name = column >= 0 && static_cast<size_t>(column) < header_.size()
                         ? header_[column]
                         : std::to_string(column + 1);
  // recordLine_ is the line where the record began, even if a quoted field ran across several
  // lines.
  return fileName_ + " line " + std::to_string(recordLine_) + ": field " + name + ": " +
         std::string(what);
}

std::string CsvReader::RecordError(std::string_view what) const {
  return fileName_ + " line " + std::to_string(recordLine_) + ": " + std::string(what);
}

}  // namespace gtfs
