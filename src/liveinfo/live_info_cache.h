// The live-information cache: the last page a fetch brought, kept beside the map
// database as "<map name> Live Info.htm" (in the user's data folder when the map's
// folder cannot be written: beside_map_file.h) and shown whenever a later fetch fails.
// UTF-16LE: the byte-order mark FF FE, the page body, one zero character.
#pragma once

#include <string>
#include <string_view>

// The cache file of the map named `mapName` in `mapFolder` (which ends with its
// separator). Separators inside the name become "_", so the file stays in the folder.
std::string LiveInfoCachePath(std::u16string_view mapFolder, std::u16string_view mapName);

// Replaces the cache file atomically; false when it could not be written, *error (when
// given) then saying so in the words of SaveFailureText.
bool SaveLiveInfoCache(const std::string& path, std::u16string_view page,
                       std::string* error = nullptr);

// The page of the cache file: after a leading byte-order mark, up to its first zero
// character or its end. False (page untouched) when the file is missing or unreadable.
bool LoadLiveInfoCache(const std::string& path, std::u16string* page);
