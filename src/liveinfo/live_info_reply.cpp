/*
 * Turns the server's reply bytes into text, then into the page to show or an error page.
 * DecodeReplyBytes picks UTF-8 or code page 1252. ReadLiveInfoReply checks the version tag and
 * status code, then walks time and description pairs forward with Between, each search starting
 * after the last end tag found. Every failure gives a one-piece error page with its pause.
 */
#include "liveinfo/live_info_reply.h"

#include <cstdint>

#include "database/code_page_1252.h"
#include "liveinfo/live_info_texts.h"
#include "platform/wide_text.h"

namespace {

constexpr size_t kNone = std::u16string_view::npos;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    size_t extra;
    uint32_t min;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, min = 0x10000;
    } else {
      return false;
    }
    // The continuation bytes must fit: with 3 extra bytes at i, size - i must be at least 4.
    if (bytes.size() - i <= extra) return false;
    // The lead byte keeps its payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    uint32_t value = b & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms fail here: C0 80 decodes to 0, below the minimum 0x80.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

LiveInfoOutcome ErrorPage(const char16_t* text, int pauseMs) {
  LiveInfoOutcome outcome;
  outcome.pieces.emplace_back(text);
  outcome.pauseMs = pauseMs;
  return outcome;
}

// The text between `start` and `end`, searched from `from` in that order; false when
// either tag is missing. `after` is the position of `end`.
bool Between(std::u16string_view text, size_t from, std::u16string_view start,
             std::u16string_view end, std::u16string_view* inner, size_t* after) {
  const size_t open = text.find(start, from);
  if (open == kNone) return false;
  const size_t close = text.find(end, open + start.size());
  if (close == kNone) return false;
  *inner = text.substr(open + start.size(), close - open - start.size());
  *after = close;
  return true;
}

int32_t ReadCode(std::u16string_view text) {
  // A status code is a handful of digits; the rest could only be padding.
  std::u16string code(text.substr(0, 64));
  return ParseInt(code.c_str());
}

}  // namespace

std::u16string DecodeReplyBytes(std::string_view bytes) {
  // find gives npos when there is no zero byte, and substr then keeps every byte.
  bytes = bytes.substr(0, bytes.find('\0'));
  if (IsUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return FromUtf8(bytes);
  }
  // Each byte maps through the table to one UTF-16 unit, so the text has exactly as many
  // characters as bytes.
  std::u16string text(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    text[i] = kCodePage1252ToUnicode.unicode[static_cast<uint8_t>(bytes[i])];
  return text;
}

LiveInfoOutcome ReadLiveInfoReply(std::u16string_view reply) {
  if (reply.empty()) return ErrorPage(live::kNoData, live::kNoDataPauseMs);
  if (reply.find(live::kVersionTag) == kNone)
    return ErrorPage(live::kWrongVersion, live::kWrongVersionPauseMs);

  std::u16string_view codeText;
  size_t position;
  if (!Between(reply, 0, live::kStatusCodeStart, live::kStatusCodeEnd, &codeText, &position))
    return ErrorPage(live::kBadStatusCode, live::kBadStatusPauseMs);
  const int32_t code = ReadCode(codeText);
  ++position;  // just after the "<" of the end tag

  // Any code other than the two success codes shows the server's status text as it stands, between
  // the error start and end.
  if (code != live::kSuccessCode && code != live::kSuccessCodeToo) {
    std::u16string_view statusText;
    size_t end;
    if (!Between(reply, position, live::kStatusTextStart, live::kStatusTextEnd, &statusText,
                 &end))
      return ErrorPage(live::kBadStatusText, live::kBadStatusPauseMs);
    LiveInfoOutcome outcome;
    outcome.pieces = {live::kErrorStart, std::u16string(statusText), live::kErrorEnd};
    outcome.pauseMs = live::kBadStatusPauseMs;
    return outcome;
  }

  std::u16string page;
  // Each pass takes one time and the description after it. The loop ends at the first missing tag,
  // so a last time with no description still shows, and anything after it is ignored.
  for (;;) {
    std::u16string_view time;
    std::u16string_view description;
    size_t timeEnd;
    size_t descriptionEnd;
    if (!Between(reply, position, live::kTimeStart, live::kTimeEnd, &time, &timeEnd)) break;
    if (!time.empty()) {
      page += live::kTimeBefore;
      page += time;
      page += live::kTimeAfter;
      page += live::kTimeGap;
    }
    if (!Between(reply, timeEnd + 1, live::kDescriptionStart, live::kDescriptionEnd,
                 &description, &descriptionEnd))
      break;
    page += description;
    position = descriptionEnd + 1;  // just after the first "]" of the end tag
  }
  // The limit applies to the finished page. A success reply with no items gives an empty page that
  // is still pageOk.
  if (page.size() > live::kMaxPageChars)
    return ErrorPage(live::kPageTooLarge, live::kBadStatusPauseMs);
  LiveInfoOutcome outcome;
  outcome.pageOk = true;
  outcome.pieces.push_back(std::move(page));
  return outcome;
}
