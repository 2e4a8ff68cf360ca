// mivo-tool check MAP.DAB [--variant NAME]: loads a database as the viewer does.
#include <cstdint>
#include <string>

#include "command.h"
#include "database/map.h"
#include "database/search_graph.h"
#include "platform/wide_text.h"

namespace tool {
namespace {

int RunCheck(const Args& args);

}  // namespace

// Registers the subcommand's name, its usage text and the handler that runs it.
extern const Command kCheckCommand = {"check", "MAP.DAB [--variant NAME]", &RunCheck};

namespace {

// Counts a singly linked list by following each record's next field; a null first record gives 0.
template <typename T>
int CountList(const T* first) {
  int count = 0;
  for (const T* record = first; record; record = record->next) ++count;
  return count;
}

int RunCheck(const Args& args) {
  std::string path, variant;
  bool hasVariant = false;
  // --variant takes the following word; any other word starting with two dashes, a second path, or
  // a trailing --variant with nothing after it is a usage error.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--variant" && i + 1 < args.size()) {
      variant = args[++i];
      hasVariant = true;
    } else if (args[i].rfind("--", 0) == 0 || !path.empty()) {
      return UsageError(kCheckCommand);
    } else {
      path = args[i];
    }
  }
  if (path.empty()) return UsageError(kCheckCommand);

  CMap map(FromUtf8(path).c_str());
  std::u16string requested = FromUtf8(variant);
  // hasVariant tells an empty variant name from no option at all, so the loader gets an empty
  // string rather than null.
  if (!map.LoadDatabase(hasVariant ? requested.c_str() : nullptr)) {
    PrintLine(ToUtf8(map.errorText));
    return kExitFailure;
  }
  int locations = 0;
  // Locations hang off their categories, so they are summed category by category.
  for (const Category* c = map.firstCategory; c; c = c->next) locations += CountList(c->firstLocation);
  // The load counted the nodes and flows in making the search graph (one is made
  // whenever a variant is loaded).
  int64_t nodes = 0, flows = 0;
  // With no search graph the node and flow counts print as 0.
  if (const SearchGraph* graph = map.searchGraph.get()) {
    nodes = graph->nodeCount();
    flows = graph->flowCount();
  }
  PrintLine("ok");
  PrintLine("name: " + ToUtf8(map.name->name));
  // Prints "(none)" when no variant was loaded.
  PrintLine("variant: " + (map.flowSet ? ToUtf8(map.flowSet->name) : std::string("(none)")));
  PrintLine("categories: " + std::to_string(CountList(map.firstCategory)));
  PrintLine("locations: " + std::to_string(locations));
  PrintLine("lines: " + std::to_string(CountList(map.firstLine)));
  PrintLine("directions: " + std::to_string(CountList(map.firstDirection)));
  PrintLine("nodes: " + std::to_string(nodes));
  PrintLine("flows: " + std::to_string(flows));
  PrintLine("variants: " + std::to_string(map.flowsCount));
  return kExitOk;
}

}  // namespace
}  // namespace tool
