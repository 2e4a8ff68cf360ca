// A reader for the comma-separated tables of a transit feed (RFC 4180: quoted fields,
// doubled quotes, line breaks inside quotes, CR LF or LF line ends, an optional UTF-8
// byte-order mark). It walks a text held by the caller without copying it; only quoted
// fields that contain a doubled quote are unescaped into the reader's own storage.
// It can also take the text in pieces, so that a big table never sits whole in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gtfs {

class CsvReader {
 public:
  // `fileName` is used in error messages only. `text` must outlive the reader.
  CsvReader(std::string fileName, std::string_view text);
  // Writes the next bytes of the text to `out` (at most `capacity`) and says how many:
  // 0 at the end, -1 with *error set when the text cannot be read.
  using Input = std::function<int64_t(char* out, size_t capacity, std::string* error)>;
  // Reads the text from `input`, `pieceSize` bytes at a time (more for longer records).
  CsvReader(std::string fileName, Input input, size_t pieceSize = 1 << 20);
  // Not copied nor moved: the text may sit in the reader's own buffer.
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the header row. False (with Error() set) when the text is empty or the
  // header is broken.
  bool ReadHeader();
  // The column of a header name, or -1. Names are compared after trimming spaces.
  int Column(std::string_view name) const;
  const std::vector<std::string>& header() const { return header_; }

  // Reads the next record. False at the end of the text or on a broken record; tell
  // the two apart with Failed(). Blank lines are skipped.
  bool Next();
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // A field of the current record (valid until the next record is read); empty when the record is shorter or column is -1.
  std::string_view Field(int column) const {
    return column >= 0 && static_cast<size_t>(column) < fields_.size() ? fields_[column]
                                                                       : std::string_view();
  }
  // The physical line (1-based) where the current record starts.
  int line() const { return recordLine_; }
  const std::string& fileName() const { return fileName_; }

  // "FILE line N: field NAME: WHAT", the form every table error takes.
  std::string FieldError(int column, std::string_view what) const;
  std::string RecordError(std::string_view what) const;

 private:
  enum class Parsed { kRecord, kBroken, kCut };
  // kCut: the record runs past the text read so far.
  Parsed ParseRecord();
  // Moves the text from `keepFrom` on to the front of the buffer and reads more after it.
  bool Fill(size_t keepFrom);

  std::string fileName_;
  std::string_view text_;
  Input input_;
  std::string buffer_;  // holds text_ when reading from input_
  size_t pieceSize_ = 0;
  bool more_ = false;  // input_ has not ended yet
  size_t position_ = 0;
  int nextLine_ = 1;
  int recordLine_ = 0;
  std::vector<std::string> header_;
  std::vector<std::string_view> fields_;
  // Storage for quoted fields with doubled quotes; a deque, because fields_ points into
  // its strings and growing must not move them.
  std::deque<std::string> unescaped_;
  std::string error_;
};

}  // namespace gtfs
