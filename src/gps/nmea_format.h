// The limits of the NMEA sentences the receiver link reads.
#pragma once

#include <cstddef>

// A sentence is at most this many bytes from "$" to its line feed, both included.
inline constexpr size_t kNmeaSentenceBytes = 100;
inline constexpr char kNmeaSentenceStart = '$';
inline constexpr char kNmeaSentenceEnd = '\n';
inline constexpr char kNmeaFieldSeparator = ',';
