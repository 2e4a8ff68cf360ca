// Saving a file so that a reader sees either the old bytes or the new, never a mix, and
// so that what stands at the path stays what it was: a link keeps pointing at its file,
// a file keeps its mode and owner, a device is never swapped for a plain file.
#pragma once

#include <string>
#include <string_view>

// Why a save failed, when the system's own reason does not say it.
inline constexpr char kSaveNotAFile[] = "not a file that can be saved to";
inline constexpr char kSaveLinkLoop[] = "too many levels of symbolic links";

// How a failed save is told to the user: a message box with this title and the text of
// SaveFailureText.
inline constexpr char16_t kSaveFailedTitle[] = u"Error - Save Failed";
inline constexpr char kSaveFailedStart[] = "Could not save ";

// "Could not save PATH: REASON".
std::string SaveFailureText(const std::string& path, const std::string& reason);

// A save's temporary file is the target's name followed by this and six letters or digits.
inline constexpr char kSaveTemporaryMark[] = ".tmp-";
// Temporaries younger than this are never taken for debris: the save may be starting.
inline constexpr int kStaleTemporarySeconds = 10;

// Writes the bytes to the path. A regular file (or a path that does not exist yet) is
// replaced atomically: a temporary file beside it, flushed to the disk, renamed over it.
// Symbolic links are followed to the file they name, which is the one replaced; a
// replaced file keeps its permission bits and, where allowed, its owner. A character
// device or a FIFO is written directly; anything else (a folder, a socket, a block
// device) is refused. A failure leaves the old file as it was; *error (when given)
// then says why. Afterwards, the debris of our own interrupted saves of the same file
// is removed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Removes the temporaries of interrupted saves of `target` (a file path, links already
// followed): regular files of ours in its folder named as above, that no save holds
// open and that are older than kStaleTemporarySeconds. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& target);
