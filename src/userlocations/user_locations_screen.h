// The User Locations screen: the map's own places by name, with their names and notes
// edited in place, added at the view's centre, deleted, gone to or marked on the map.
// Every change reaches the map at once; the file is written when the screen closes.
// Ends with 0 (Back), 1 (Goto Location) or 2 (Mark Location), the chosen place in the
// map's chosenLocation.
#pragma once

#include "app/screen.h"

class CMap;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class UiServices;
struct AppState;
struct Location;

inline constexpr char16_t kUserLocationsTitle[] = u"User Locations";
inline constexpr char16_t kNewLocationName[] = u"New location...";
inline constexpr char16_t kNewLocationNotes[] = u"Notes...";
// Captions beside the boxes and over the list, so each box says what it holds.
inline constexpr char16_t kNameCaption[] = u"Name";
inline constexpr char16_t kNotesCaption[] = u"Notes";
inline constexpr char16_t kListCaption[] = u"Places on this map";
// Asked before a place is deleted: %1 is its name.
inline constexpr char16_t kDeleteQuestion[] = u"Delete \"%1\"? It cannot be brought back.";
inline constexpr char16_t kDeleteTitle[] = u"Delete Location";
inline constexpr int kUserLocationsGoto = 1;
inline constexpr int kUserLocationsMark = 2;

class UserLocationsScreen : public Screen {
  Q_OBJECT

 public:
  UserLocationsScreen(CMap& map, AppState& state, UiServices& ui, QWidget* titleHolder,
                      QWidget* parent);

  void Command(int command) override;

  QListWidget* list() const { return list_; }
  QLineEdit* nameBox() const { return name_; }
  QPlainTextEdit* notesBox() const { return notes_; }

 public slots:
  void reject() override;  // the window's own close, as Back

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  void SelectionChanged();
  void NameEdited();
  void NotesEdited();
  void NewLocation();
  void DeleteLocation();
  void Choose(int result);
  void Finish(int result);
  Location* Selected() const;

  CMap& map_;
  AppState& state_;
  UiServices& ui_;
  QLineEdit* name_;
  QPlainTextEdit* notes_;
  QListWidget* list_;
  bool filling_ = false;  // the boxes are being filled, not edited
  bool selectNotesOnRelease_ = false;
};
