// Reading and writing the user-locations file beside the map database.
#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "database/database_format.h"
#include "database/map.h"
#include "database/text_fields.h"
#include "database/text_file.h"
#include "platform/beside_map_file.h"
#include "platform/file_io.h"
#include "platform/path.h"
#include "platform/wide_text.h"
#include "userlocations/user_location_line.h"
#include "userlocations/user_locations_model.h"

namespace {

// Beside the database; the readers and writers below pick the user's copy where the
// map's folder cannot be written.
std::string UserLocationsPath(const CMap& map) {
  char16_t path[kPathChars];
  CopyText(path, kPathChars, map.databasePath);
  ChangeExtension(path, kPathChars, usl::kExtension);
  return NativePath(View(path));
}

void SetAllocationError(CMap& map, const char16_t* suffix) {
  CopyText(map.errorText, kPathChars, dab::kErrAllocation);
  AppendText(map.errorText, kPathChars, suffix);
}

void AppendUtf16Le(std::string& bytes, std::u16string_view text) {
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
}

}  // namespace

int CMap::LoadUserLocations() {
  ReleaseUserLocations();  // a second load must not link a second category
  const std::string path = BesideMapReadPath(UserLocationsPath(*this));
  userFileKeptAs[0] = 0;
  // Until it is read, whatever stands there is the user's and must not be written over.
  userFileUnread = PathExists(path);
  std::unique_ptr<char16_t[]> line(new (std::nothrow) char16_t[usl::kLineBufferChars]);
  if (!line) {
    SetAllocationError(*this, usl::kErrLineBuffer);
    return 0;
  }
  CTextFile file;
  if (!file.Open(path.c_str(), 0, usl::kMaxFileBytes)) {
    if (errno == EFBIG) {  // refused unread, so never written over either
      CopyText(errorText, kPathChars, usl::kErrLine);
      AppendText(errorText, kPathChars, usl::kErrFileTooLarge);
      return 0;
    }
    // No file, or an empty one: no model. One that holds something but cannot be read
    // stays unread.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    userFileUnread = !error && size > 0;
    return 1;
  }
  if (!MakeUserLocationsModel(*this, u"")) {
    SetAllocationError(*this, usl::kErrLoadBlock);
    return 0;
  }
  UserLocationsBlock* block = UserBlockOf(*this);

  auto fail = [&] {
    size_t length = CopyText(errorText, kPathChars, usl::kErrLine);
    file.RereadLine(errorText + length, usl::kErrLineChars);
    ReleaseUserLocations();
    file.Close();
    // Refused: moved aside, so that the places added from now on start a new file.
    const std::string keptAs = MoveAside(path, usl::kRefusedSuffix);
    if (!keptAs.empty()) {
      CopyText(userFileKeptAs, kPathChars, FromUtf8(keptAs));
      userFileUnread = false;
    }
    return 0;
  };

  if (!file.FindSection(usl::kSectionTag)) return fail();
  if (file.ReadLine(line.get(), usl::kLineBufferChars) < 0) return fail();
  char16_t* kind = NextField(line.get(), dab::kFieldSeparator);
  char16_t* name = kind ? NextField(nullptr, dab::kFieldSeparator) : nullptr;
  if (!name || !*name || TextLength(name) > usl::kNameChars - 1) return fail();
  block->category.kind = ParseInt(kind);
  CopyText(block->categoryName, usl::kNameChars, name);

  int used = 0;  // slots taken by location lines, named or not
  for (;;) {
    int length = file.ReadLine(line.get(), usl::kLineBufferChars);
    if (length > 0 && line[0] == dab::kCommentStart) continue;
    if ((length >= 0 && TextEquals(line.get(), usl::kSectionEnd)) ||
        used == usl::kMaxUserLocations) {
      userFileUnread = false;
      return 1;
    }
    if (length <= 0) return fail();
    UserLocationLine parsed;
    if (!ParseUserLocationLine(line.get(), &parsed)) return fail();
    UserLocationSlot& slot = block->slots[used++];
    slot.location.id = parsed.id;
    slot.location.position = parsed.position;
    if (parsed.name) {
      CopyText(slot.name, usl::kNameChars, parsed.name);
      slot.location.name = slot.name;
    }
    if (parsed.notes) {
      CopyText(slot.notes, usl::kNotesChars, parsed.notes);
      slot.location.details = slot.notes;
    }
  }
}

int CMap::SaveUserLocations() {
  const std::string besideMap = UserLocationsPath(*this);
  UserLocationsBlock* block = UserBlockOf(*this);
  if (userFileUnread) {
    // Only places that would have been written make this a failure.
    if (block) {
      const std::string unread = BesideMapReadPath(besideMap);
      CopyText(errorText, kPathChars,
               FromUtf8(SaveFailureText(unread, usl::kErrFileUnread)).c_str());
    }
    return 0;
  }
  if (!block) {
    DeleteFile(besideMap);
    if (const std::string copy = UserCopyOf(besideMap); !copy.empty()) DeleteFile(copy);
    return 0;
  }
  std::string bytes;
  try {
    bytes = "\xFF\xFE";
    AppendUtf16Le(bytes, usl::kSectionTag);
    AppendUtf16Le(bytes, u"\r\n");
    AppendUtf16Le(bytes, usl::kHeaderLine);
    AppendUtf16Le(bytes, u"\r\n");
    for (const UserLocationSlot& slot : block->slots) {
      if (!slot.location.name) continue;
      AppendUtf16Le(bytes, FormatUserLocationLine(slot.location));
      AppendUtf16Le(bytes, u"\r\n");
    }
    AppendUtf16Le(bytes, usl::kSectionEnd);
  } catch (const std::bad_alloc&) {
    SetAllocationError(*this, usl::kErrSaveBuffer);
    return 0;
  }
  const std::string path = BesideMapWritePath(besideMap);
  std::string reason;
  if (WriteFileAtomically(path, bytes, &reason)) return 1;
  CopyText(errorText, kPathChars, FromUtf8(SaveFailureText(path, reason)).c_str());
  return 0;
}
