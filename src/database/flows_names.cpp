// The names of every timetable variant in a database file. Only one variant is
// loaded into the model, so the names are read from the file itself.
#include "database/database_format.h"
#include "database/map.h"
#include "database/text_fields.h"
#include "platform/wide_text.h"

int CMap::BeginFlowsNames() {
  flowsNames_.Close();
  if (!flowsNames_.Open(databasePath, 0)) {
    CopyText(errorText, kPathChars, dab::kErrOpen);
    return 0;
  }
  flowsNames_.Rewind();
  return 1;
}

int CMap::NextFlowsName(char16_t* dest, int capacity) {
  if (!flowsNames_.isOpen()) return 0;
  if (!flowsNames_.FindNextSection(dab::kFlowsTag)) {
    flowsNames_.Close();
    return 0;
  }
  auto header = std::make_unique<char16_t[]>(dab::kFlowsNameChars);
  header[0] = 0;
  flowsNames_.ReadLine(header.get(), dab::kFlowsNameChars);
  char16_t* field = NextField(header.get(), dab::kFieldSeparator);
  if (!field) {
    CopyText(errorText, kPathChars, dab::kErrFlowsHeader);
    flowsNames_.Close();
    return 0;
  }
  CopyText(dest, static_cast<size_t>(capacity), View(field));
  return 1;
}
