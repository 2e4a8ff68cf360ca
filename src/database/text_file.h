// CTextFile: the whole-file text reader behind every line-based file the program
// reads (map databases, user-locations files, the catalogue's quick look).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file_io.h"

class CTextFile {
 public:
  enum Encoding : int { kCodePage1252 = 0, kUtf16LittleEndian = 1, kUtf16BigEndian = 2 };

  CTextFile() = default;
  CTextFile(const CTextFile&) = delete;
  CTextFile& operator=(const CTextFile&) = delete;

  // Reads `limit` bytes when limit is non-zero and the file is at least that long,
  // else the whole file, in one read; sets the encoding from the first two bytes.
  // Returns 1, or 0 when the file cannot be opened or read or is empty (no block is
  // kept then). `most` non-zero refuses a file larger than that before reading it
  // (ReadFileBytes; errno EFBIG). Callers Rewind() next.
  int Open(const char16_t* path, uint32_t limit, uint32_t most = 0);
  int Open(const char* utf8Path, uint32_t limit, uint32_t most = 0);
  // Releases the block: 1 when one was held, else 0.
  int Close();
  // Back to the first line (past the byte-order mark for UTF-16).
  void Rewind();

  // Stores the next line, cut to capacity - 1 characters and zero-terminated, and
  // returns its length; -1 at the end of the data (dest untouched). After CR or LF
  // exactly one more unit is skipped, whatever it is: files end lines with CR LF.
  int ReadLine(char16_t* dest, int capacity);
  // The next line where it lies in the block, for code page 1252 files: its first
  // byte and its length in bytes, not cut, and how many of them come before its first
  // zero byte (all when it has none); false at the end. Moves on as ReadLine does.
  bool ReadLineInPlace(const uint8_t** start, uint32_t* units, uint32_t* beforeZero);
  // Reads the line last returned by ReadLine again.
  int RereadLine(char16_t* dest, int capacity);

  // Finds the next line that begins with `tag` (exact, case-sensitive), from the
  // start or from the current line on; 1 when found (the cursor is then on the line
  // after it), 0 at the end.
  int FindSection(const char16_t* tag);
  int FindNextSection(const char16_t* tag);

  // Lines beginning with "<" (every section tag does) from `position` on: the first
  // one's start, or size() when there is none.
  uint32_t NextTagLineFrom(uint32_t position);
  // True when each line before `position` that begins with `tag` is followed, still
  // before `position`, by a line that is exactly `endTag`: a list read from any of
  // them stops before it. With `header`, the line right after the tag is the list's
  // header, never its end.
  bool SectionsEndBefore(const char16_t* tag, const char16_t* endTag, bool header,
                         uint32_t position);
  // Gives the memory of the whole pages of bytes [from, to) back to the system; they
  // read as zeros afterwards, so only lines that nothing reads again may go.
  void Drop(uint32_t from, uint32_t to);

  // Where the line last read starts.
  uint32_t LineStart() const { return lineStart_; }
  // Where the next line starts, and a return there (a position Tell gave).
  uint32_t Tell() const { return cursor_; }
  void Seek(uint32_t position) { cursor_ = position < size_ ? position : size_; }

  int encoding() const { return encoding_; }
  uint32_t size() const { return size_; }
  bool isOpen() const { return buffer_.data != nullptr; }

 private:
  // Units from `from` to the line end; sets *next to where the next line starts.
  uint32_t ScanLine(uint32_t from, uint32_t* next) const;
  char16_t UnitAt(uint32_t unitOffset) const;
  bool LineStartsWith(uint32_t start, uint32_t units, const char16_t* tag, size_t tagLength) const;
  bool LineIs(uint32_t start, const char16_t* text) const;
  // Every line start reachable from the first line, kept when its first character is
  // "<" (all section tags start with it), so that looking for a section skips
  // straight to the candidates instead of scanning the whole file again.
  void IndexTagLines();

  FileBytes buffer_;          // the file's bytes
  uint32_t size_ = 0;         // bytes held
  uint32_t cursor_ = 0;       // byte offset of the next line
  uint32_t lineStart_ = 0;    // byte offset of the line ReadLine last returned
  int encoding_ = kCodePage1252;
  bool indexed_ = false;
  std::vector<uint32_t> tagLines_;  // starts of lines beginning with "<", in file order
  uint32_t lastLineStart_ = 0;      // start of the file's last line
};
