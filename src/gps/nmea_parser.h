// Reads a position out of one NMEA sentence. Takes the sentence's bytes ("$" to the
// line feed, as the assembler gives them); knows nothing of ports or threads.
#pragma once

#include <string_view>

#include "gps/gps_position.h"

// GGA and RMC sentences of any talker ($GPGGA, $GNRMC, ...) carry a position:
//  - GGA: fix quality (field 6, empty = 0) and the coordinates, even with fix 0;
//  - RMC: fix quality 1 and the coordinates, unless the status (field 2) starts
//    with "V" (receiver warning).
// Coordinates are NMEA degrees and minutes (ddmm.mmmm / dddmm.mmmm; empty = 0.0),
// made negative by a hemisphere field starting with "S" (latitude) or "W"
// (longitude). Fields after the coordinates and the checksum are not looked at; the
// text ends at its first zero byte. Returns true and fills *out when the sentence
// carries a position; false leaves *out untouched: another type, too few fields, an
// RMC warning, or a coordinate without "." or with fewer than two digits of minutes
// before it.
bool ParseNmeaSentence(std::string_view sentence, GpsPosition* out);

// Whether a complete sentence reads as NMEA at all: "$" or "!", printable text up to
// the line end, and a checksum ("*" and two hex digits) that matches where one is
// given. Bytes at a wrong line speed fail this nearly always.
bool IsWellFormedNmea(std::string_view sentence);

// One coordinate field to degrees (without the hemisphere); false when malformed.
bool ParseNmeaCoordinate(std::string_view field, double* degrees);
