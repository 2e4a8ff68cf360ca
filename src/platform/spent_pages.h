// Memory read once, front to back, and not needed again (a file's body once parsed,
// notes once sorted) is given back as the reading goes, so that it does not add to
// the peak of what is built from it.
#pragma once

#include <cstddef>

// Gives the whole pages inside [begin, end) back to the system and returns where
// the next call should begin (the first byte not given back, when any page was).
// Only for private anonymous mappings (CommittedMemory, large blocks): the pages
// read as zeros after.
const void* ReleaseSpentPages(const void* begin, const void* end);
