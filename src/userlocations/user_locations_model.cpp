// The user-locations model: one block per map, never one allocation per location.
#include "userlocations/user_locations_model.h"

#include <new>

#include "database/database_format.h"
#include "platform/wide_text.h"

namespace {

// Compares addresses across all 50 slots, so it returns null for a null pointer, for a map with no
// block, or for a location that is not one of this block's slots; the update and delete operations
// rely on that to refuse anything else.
UserLocationSlot* SlotOf(CMap& map, Location* location) {
  UserLocationsBlock* block = UserBlockOf(map);
  if (!block || !location) return nullptr;
  for (UserLocationSlot& slot : block->slots)
    if (&slot.location == location) return &slot;
  return nullptr;
}

// A null name or notes leaves that text and its pointer as they were; otherwise the text is copied
// into the slot's own area and the location points there, so the caller's buffer need not outlive
// the call.
void SetTexts(UserLocationSlot& slot, const char16_t* name, const char16_t* notes) {
  if (name) {
    CopyText(slot.name, usl::kNameChars, name);
    slot.location.name = slot.name;
  }
  if (notes) {
    CopyText(slot.notes, usl::kNotesChars, notes);
    slot.location.details = slot.notes;
  }
}

}  // namespace

// Both the arena memory and userCategory must be set; ReleaseUserLocations clears both.
UserLocationsBlock* UserBlockOf(const CMap& map) {
  if (!map.userArena.data() || !map.userCategory) return nullptr;
  return reinterpret_cast<UserLocationsBlock*>(map.userArena.data());
}

bool MakeUserLocationsModel(CMap& map, const char16_t* categoryName) {
  if (!map.userArena.Commit(sizeof(UserLocationsBlock))) return false;
  // Value-initialising the whole block leaves every name pointer null, so all 50 slots start free.
  auto* block = new (map.userArena.data()) UserLocationsBlock{};
  block->category.kind = 0;
  CopyText(block->categoryName, usl::kNameChars, categoryName);
  block->category.name = block->categoryName;
  block->category.firstLocation = &block->slots[0].location;
  block->category.next = nullptr;
  for (int i = 0; i < usl::kMaxUserLocations; ++i) {
    Location& location = block->slots[i].location;
    location = Location{};
    // The slots are chained in block order, and the last one's next is null.
    location.next = i + 1 < usl::kMaxUserLocations ? &block->slots[i + 1].location : nullptr;
  }
  // Walks to the tail, so the user category comes after the map's own categories; with no
  // categories it becomes firstCategory.
  Category** link = &map.firstCategory;
  while (*link) link = &(*link)->next;
  *link = &block->category;
  map.userCategory = &block->category;
  return true;
}

// The user category was linked at the tail, so setting its predecessor's next to null unlinks
// exactly it. Once the arena is released, every Location pointer into the block is invalid.
void CMap::ReleaseUserLocations() {
  if (userCategory) {
    if (firstCategory == userCategory) {
      firstCategory = nullptr;
    } else {
      for (Category* c = firstCategory; c; c = c->next) {
        if (c->next == userCategory) {
          c->next = nullptr;
          break;
        }
      }
    }
  }
  userCategory = nullptr;
  userArena.Release();
}

int CMap::CreateUserLocations() {
  // Refuses and changes nothing when a model already exists.
  if (userArena.data() || userCategory) return 0;
  if (!MakeUserLocationsModel(*this, usl::kCategoryName)) {
    CopyText(errorText, kPathChars, dab::kErrAllocation);
    AppendText(errorText, kPathChars, usl::kErrCreateBlock);
    return 0;
  }
  return 1;
}

Location* CMap::AddUserLocation(const char16_t* name, const char16_t* notes, std::optional<int> x,
                                std::optional<int> y) {
  // The first addition creates the model; if that fails, the block stays null and the call returns
  // null.
  if (!UserBlockOf(*this)) CreateUserLocations();
  UserLocationsBlock* block = UserBlockOf(*this);
  if (!block) return nullptr;
  // Takes the first free slot in block order, and returns null once all 50 are named.
  for (UserLocationSlot& slot : block->slots) {
    if (slot.location.name) continue;
    // Clears what a deleted place left in the slot. With a null name, the slot keeps name null and
    // so still counts as free.
    slot.location.id = 0;
    slot.location.position = PackPosition(x.value_or(0), y.value_or(0));
    slot.location.name = nullptr;
    slot.location.details = nullptr;
    SetTexts(slot, name, notes);
    return &slot.location;
  }
  return nullptr;
}

int CMap::UpdateUserLocation(Location* location, const char16_t* name, const char16_t* notes,
                             std::optional<int> x, std::optional<int> y) {
  UserLocationSlot* slot = SlotOf(*this, location);
  if (!slot) return 0;
  // Keeps the low half (y) and replaces the high half with x. For example, with x at 0x12 and y at
  // 0x34, setting x to 5 gives 0x00050034.
  if (x) location->position = PackPosition(*x, 0) | (location->position & 0xFFFF);
  if (y) location->position = (location->position & 0xFFFF0000u) | PackPosition(0, *y);
  SetTexts(*slot, name, notes);
  return 1;
}

int CMap::DeleteUserLocation(Location* location) {
  UserLocationSlot* slot = SlotOf(*this, location);
  if (!slot) return 0;
  // Only the name is cleared, which frees the slot for reuse. When this was the last named place,
  // the whole model is released, and the given pointer is invalid afterwards.
  location->name = nullptr;
  if (CountUserLocations() == 0) ReleaseUserLocations();
  return 1;
}

int CMap::CountUserLocations() const {
  UserLocationsBlock* block = UserBlockOf(*this);
  if (!block) return 0;
  int count = 0;
  for (const UserLocationSlot& slot : block->slots)
    if (slot.location.name) ++count;
  return count;
}
