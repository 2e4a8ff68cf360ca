// The system tick count: milliseconds of a steady clock, wrapping at 2^32 like the
// handheld's.
#pragma once

#include <cstdint>

uint32_t TickCount();
