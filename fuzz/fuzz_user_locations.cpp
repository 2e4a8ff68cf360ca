// Any bytes as a user-locations file: the loader must take them or refuse them with its
// error text, never crash; and whatever it took must come back the same after a save
// and a second load. Files live in /dev/shm: on a disk every fsync would cost more
// than the run itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/map.h"
#include "platform/file_io.h"
#include "platform/wide_text.h"
#include "scratch_folder.h"

namespace {

struct Entry {
  int32_t id;
  uint32_t position;
  std::u16string name, notes;
  bool hasNotes;
  bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries(const CMap& map) {
  std::vector<Entry> out;
  if (!map.userCategory) return out;
  for (const Location* l = map.userCategory->firstLocation; l; l = l->next) {
    if (!l->name) continue;
    out.push_back(
        {l->id, l->position, l->name, l->details ? l->details : u"", l->details != nullptr});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = ScratchFolder("usl");
  static const std::u16string dab = FromUtf8(folder + "/City.DAB");
  if (!WriteFileAtomically(folder + "/City.usl",
                           std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  CMap map(dab.c_str());
  if (!map.LoadUserLocations()) {
    if (map.userCategory || map.userArena.data() || TextLength(map.errorText) == 0) std::abort();
    return 0;
  }
  std::vector<Entry> first = Entries(map);
  if (map.CountUserLocations() != static_cast<int>(first.size())) std::abort();
  if (!map.userCategory) return 0;
  if (!map.SaveUserLocations()) std::abort();
  if (!map.LoadUserLocations() || Entries(map) != first) std::abort();
  return 0;
}
