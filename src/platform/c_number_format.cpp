/*
 * Formats printf-style text with only this thread switched to the C locale for the call, so
 * numbers ignore the process locale. FormatC gathers its arguments for FormatCList, which tries a
 * 256-byte stack buffer before sizing a string.
 */
#include "platform/c_number_format.h"

#include <locale.h>

#include <clocale>
#include <cstdio>

namespace {

locale_t CLocale() {
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Switches this thread (only) to the "C" locale while it lives.
class ThreadInCLocale {
 public:
  ThreadInCLocale() : previous_(::uselocale(CLocale())) {}
  ~ThreadInCLocale() { ::uselocale(previous_); }
  ThreadInCLocale(const ThreadInCLocale&) = delete;
  ThreadInCLocale& operator=(const ThreadInCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string FormatCList(const char* format, va_list args) {
  ThreadInCLocale c;
  va_list again;
  // The first vsnprintf uses up args, so the copy feeds the second pass when the text needs 256
  // bytes or more; a length of 300 resizes to 300 and writes 301 bytes with the terminator.
  va_copy(again, args);
  char buffer[256];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::string text;
  if (length >= 0 && static_cast<size_t>(length) < sizeof buffer) {
    text.assign(buffer, static_cast<size_t>(length));
  } else if (length >= 0) {
    text.resize(static_cast<size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

std::string FormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatCList(format, args);
  va_end(args);
  return text;
}
