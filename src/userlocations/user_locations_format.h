// The words of the user-locations file and model: tags, limits and error texts.
#pragma once

#include <cstdint>

namespace usl {

inline constexpr int kMaxUserLocations = 50;  // MAX_USER_LOCATIONS
inline constexpr int kNameChars = 128;        // 127 characters and the zero
inline constexpr int kNotesChars = 256;       // 255 characters and the zero
inline constexpr int32_t kMaxId = 100000;

inline constexpr char16_t kExtension[] = u"usl";
// Added to the name of a file the loader refused, which is kept beside the map.
inline constexpr char kRefusedSuffix[] = ".bad";
inline constexpr char16_t kSectionTag[] = u"<User Locations>";
inline constexpr char16_t kSectionEnd[] = u"</User Locations>";
inline constexpr char16_t kCategoryName[] = u"User Locations";
// Always written, whatever kind and name the loaded header had.
inline constexpr char16_t kHeaderLine[] = u"0,User Locations";

// Line breaks cannot stand inside a line; they are written as their character
// references, like the comma of a name.
inline constexpr char16_t kCarriageReturnEscape[] = u"&#0013;";
inline constexpr char16_t kLineFeedEscape[] = u"&#0010;";

inline constexpr int kLineBufferChars = 65536;
// "User Locations Error - " and at most 213 characters of the offending line.
inline constexpr char16_t kErrLine[] = u"User Locations Error - ";
inline constexpr int kErrLineChars = 214;
inline constexpr char16_t kErrLineBuffer[] = u" (3)";
inline constexpr char16_t kErrLoadBlock[] = u" (4)";
inline constexpr char16_t kErrSaveBuffer[] = u" (5)";
inline constexpr char16_t kErrCreateBlock[] = u" (6)";
// The program writes at most about 45 KB (50 places, their names and notes); a file
// beyond this is refused unread.
inline constexpr uint32_t kMaxFileBytes = 1u << 20;
inline constexpr char16_t kErrFileTooLarge[] = u"the file is larger than 1 MiB";
// A save while the file at the path was never read (too large, unreadable, or no
// memory to read it): it is the user's and is not written over.
inline constexpr char kErrFileUnread[] = "the file there could not be read, so it is left as it is";

}  // namespace usl
