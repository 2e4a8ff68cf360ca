// Co-ordinates typed into the Search screen instead of a name: "latitude,longitude" in
// degrees, as "%f,%f" reads them (white space before each number, nothing between the
// first number and the comma, anything after the second number ignored).
#pragma once

#include <string_view>

// Sets both to what was read (0 for a number that is missing) and returns true when
// both are non-zero, so "0,-0.12" is searched as a name. The decimal point is always ".".
bool ParseTypedCoordinates(std::u16string_view text, float* latitude, float* longitude);
