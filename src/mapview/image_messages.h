// The picture object's messages, in the user's words. A failure is reported as the two
// pieces joined by one space.
#pragma once

inline constexpr int kImageErrorChars = 521;
inline constexpr int kImagePathChars = 260;

inline constexpr char16_t kImageConstructorFailure[] = u"CImage Class Constructor Failure";
inline constexpr char16_t kImageOpenFailed[] = u"Failed to open";               // + file name
inline constexpr char16_t kImageNotValid[] = u"is not a valid image format";    // file name +
inline constexpr char16_t kImageNotSupported[] = u"is not a supported format";  // file name +
inline constexpr char16_t kImageNoMemory[] = u"Insufficient memory for";        // + file name
