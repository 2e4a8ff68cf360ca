// The Services screen: every line of the map with a check box, a picture of its colour
// and its name, sorted by name. A cleared box avoids the line in the route search; the
// boxes take effect when the screen closes, whichever way it closes. Ends with the
// command that closed it.
#pragma once

#include "app/screen.h"

class CMap;
class QListWidget;

class ServicesScreen : public Screen {
  Q_OBJECT

 public:
  ServicesScreen(CMap& map, QWidget* titleHolder, QWidget* parent);

  void Command(int command) override;
  // Escape and the window's close button close it as Close does.
  void reject() override;

  QListWidget* list() const { return list_; }

 private:
  void SetAllBoxes(bool ticked);
  void Close(int command);

  CMap& map_;
  QListWidget* list_;
};
