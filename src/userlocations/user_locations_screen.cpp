/*
 * Lists the map's named user locations, with each list entry carrying its location's address.
 * Selecting an entry fills the name and notes boxes, and edits in them reach the map at once
 * through UpdateUserLocation. The filling_ flag marks changes the code itself makes to the boxes
 * and list, so the change handlers do not take them for edits. New, Delete, Goto, Mark and Back
 * arrive through Command, and every way out passes through Finish, which runs IDM_CLEANUP to save
 * the file before the screen ends.
 */
#include "userlocations/user_locations_screen.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/list_order_item.h"
#include "database/map.h"
#include "mapview/image.h"
#include "platform/atomic_save.h"
#include "platform/ui_services.h"
#include "userlocations/user_locations_format.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"

namespace {

// Limits in characters without the terminating zero: 127 and 255.
constexpr int kNameLimit = usl::kNameChars - 1;
constexpr int kNotesLimit = usl::kNotesChars - 1;

// List entries carry the location's address as their data: stable while the screen runs,
// since slots never move.
QListWidgetItem* EntryFor(Location* location) {
  auto* item = new ListOrderItem(QString::fromUtf16(location->name));
  item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(location)));
  return item;
}

Location* LocationOf(const QListWidgetItem* item) {
  return item ? reinterpret_cast<Location*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

// Makes the entry for the location current and reports whether one was found.
bool SelectLocation(QListWidget* list, const Location* location) {
  if (location == nullptr) return false;
  for (int i = 0; i < list->count(); ++i) {
    if (LocationOf(list->item(i)) == location) {
      list->setCurrentRow(i);
      return true;
    }
  }
  return false;
}

}  // namespace

UserLocationsScreen::UserLocationsScreen(CMap& map, AppState& state, UiServices& ui,
                                         QWidget* titleHolder, QWidget* parent)
    : Screen(titleHolder, parent), map_(map), state_(state), ui_(ui) {
  name_ = new QLineEdit(this);
  name_->setMaxLength(kNameLimit);
  notes_ = new QPlainTextEdit(this);
  // Tall enough for four lines of text plus 12 pixels.
  notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 4 + 12);
  list_ = new QListWidget(this);
  list_->setSortingEnabled(true);
  // Captions with the boxes as buddies: Alt+N, Alt+O and Alt+P reach them, and a screen
  // reader names each box after its caption.
  auto* boxes = new QFormLayout();
  boxes->setContentsMargins(0, 0, 0, 0);
  boxes->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // The mnemonic is the index where the ampersand goes: "Notes" with 1 becomes "N&otes", reached
  // with Alt+O. The accessible name is set before the ampersand is inserted, so it stays plain.
  const auto caption = [this](const char16_t* text, QWidget* box, int mnemonic) {
    QString shown = QString::fromUtf16(text);
    box->setAccessibleName(shown);
    shown.insert(mnemonic, u'&');
    auto* label = new QLabel(shown, this);
    label->setBuddy(box);
    QPalette palette = label->palette();  // the screen's olive is faint on its grey
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
  };
  boxes->addRow(caption(kNameCaption, name_, 0), name_);
  boxes->addRow(caption(kNotesCaption, notes_, 1), notes_);
  contentLayout()->addLayout(boxes);
  contentLayout()->addWidget(caption(kListCaption, list_, 0));
  contentLayout()->addWidget(list_, 1);
  InitScreen(QString::fromUtf16(kUserLocationsTitle), BarKind::kUserLocations, true);
  BlackOnWhite(name_);
  BlackOnWhite(notes_);

  FillList();
  // A bitwise or, so both calls run; when both places are found, the selected one wins because it
  // is made current last.
  const bool selected = SelectLocation(list_, map_.browseLocation) |
                        SelectLocation(list_, state_.selectedLocation);
  if (!selected && list_->count() > 0) list_->setCurrentRow(0);
  // Called directly because the row-change handler is connected only below.
  SelectionChanged();

  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) SelectionChanged();
  });
  connect(name_, &QLineEdit::textEdited, this, [this] { NameEdited(); });
  // Focus arrives at the box itself, but mouse releases arrive at its viewport, so both are
  // watched.
  notes_->installEventFilter(this);
  notes_->viewport()->installEventFilter(this);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] { NotesEdited(); });
}

bool UserLocationsScreen::eventFilter(QObject* watched, QEvent* event) {
  // A new place's made-up notes are selected when the box is entered, so typing replaces
  // them as it does the made-up name. Entered with a click, only once the click has
  // placed the caret.
  const auto madeUp = [this] {
    return notes_->toPlainText() == QString::fromUtf16(kNewLocationNotes);
  };
  // Keyboard focus selects at once. Focus by mouse waits for the release, because the click would
  // put the caret in place and drop any selection made now.
  if (watched == notes_ && event->type() == QEvent::FocusIn && madeUp()) {
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
      selectNotesOnRelease_ = true;
    } else {
      notes_->selectAll();
    }
  } else if (watched == notes_->viewport() && event->type() == QEvent::MouseButtonRelease &&
             selectNotesOnRelease_) {
    selectNotesOnRelease_ = false;
    if (madeUp()) notes_->selectAll();  // the release itself leaves the selection be
  }
  return Screen::eventFilter(watched, event);
}

// Walks the slot chain in block order and skips free slots; the sorted list puts them in name
// order.
void UserLocationsScreen::FillList() {
  list_->clear();
  if (map_.userCategory == nullptr) return;
  for (Location* location = map_.userCategory->firstLocation; location;
       location = location->next) {
    if (location->name != nullptr) list_->addItem(EntryFor(location));
  }
}

Location* UserLocationsScreen::Selected() const {
  return list_->currentRow() >= 0 ? LocationOf(list_->currentItem()) : nullptr;
}

void UserLocationsScreen::SelectionChanged() {
  // Setting the boxes raises the notes box's textChanged; filling_ keeps NotesEdited from writing
  // those texts back as edits.
  filling_ = true;
  const Location* location = Selected();
  name_->setEnabled(location != nullptr);
  notes_->setEnabled(location != nullptr);
  name_->setText(location && location->name ? QString::fromUtf16(location->name) : QString());
  notes_->setPlainText(location && location->details ? QString::fromUtf16(location->details)
                                                     : QString());
  if (location != nullptr) {
    name_->setFocus();
    name_->end(false);
  }
  filling_ = false;
}

void UserLocationsScreen::NameEdited() {
  Location* location = Selected();
  if (filling_ || location == nullptr) return;
  // Cut to 127 characters like the box's own limit. The null notes leave the place's notes as they
  // are.
  const std::u16string name = name_->text().left(kNameLimit).toStdU16String();
  map_.UpdateUserLocation(location, name.c_str(), nullptr, std::nullopt, std::nullopt);
  // The entry is renamed where it stands and the sorted list moves it, still current.
  // Taking it out and adding it again would change the selection, whose handler
  // rewrites the box under the caret.
  filling_ = true;
  list_->currentItem()->setText(name_->text().left(kNameLimit));
  filling_ = false;
}

void UserLocationsScreen::NotesEdited() {
  Location* location = Selected();
  if (filling_ || location == nullptr) return;
  QString notes = notes_->toPlainText();
  // Pasting 300 characters, for example, keeps the first 255 and rewrites the box with the caret
  // at its end; filling_ keeps the rewrite from entering this handler again.
  if (notes.size() > kNotesLimit) {
    // The box has no length limit of its own: cut what was typed beyond it.
    notes.truncate(kNotesLimit);
    filling_ = true;
    notes_->setPlainText(notes);
    notes_->moveCursor(QTextCursor::End);
    filling_ = false;
  }
  const std::u16string text = notes.toStdU16String();
  map_.UpdateUserLocation(location, nullptr, text.c_str(), std::nullopt, std::nullopt);
}

void UserLocationsScreen::NewLocation() {
  // With all 50 slots named, a new place cannot be added, so the only answer is a beep.
  if (map_.CountUserLocations() >= usl::kMaxUserLocations) {
    ui_.Beep();
    return;
  }
  // Without a view, the new place goes at 0,0.
  const MapPoint centre = map_.view ? map_.view->GetViewCentre() : MapPoint{};
  Location* added = map_.AddUserLocation(kNewLocationName, kNewLocationNotes, centre.x, centre.y);
  if (added == nullptr) return;
  // Covers both the addition and the selection, so the boxes are filled only once, below.
  filling_ = true;
  QListWidgetItem* item = EntryFor(added);
  list_->addItem(item);
  list_->setCurrentItem(item);
  filling_ = false;
  SelectionChanged();
  name_->selectAll();  // typing replaces the made-up name
}

void UserLocationsScreen::DeleteLocation() {
  Location* location = Selected();
  if (location == nullptr) return;
  const QString name = location->name ? QString::fromUtf16(location->name) : QString();
  if (!ui_.Ask(QString::fromUtf16(kDeleteQuestion).arg(name).toStdU16String(), kDeleteTitle)) {
    return;
  }
  // Deleting the last place releases the whole model, so browse pointers into its block are
  // cleared first.
  if (map_.CountUserLocations() == 1 && map_.browseCategory == map_.userCategory) {
    map_.browseCategory = nullptr;
    map_.browseLocation = nullptr;
  }
  // Pointers to this place are cleared before the deletion, because its slot becomes free.
  if (map_.browseLocation == location) map_.browseLocation = nullptr;
  if (state_.selectedLocation == location) state_.selectedLocation = nullptr;
  map_.DeleteUserLocation(location);
  // The entry is still in the list here; only the map has lost the place.
  const int row = list_->currentRow();
  filling_ = true;
  delete list_->takeItem(row);
  // Keeps the same position, or the last row when the bottom one went: deleting row 2 of 3 selects
  // row 1. With an empty list, this is -1 and nothing is selected.
  list_->setCurrentRow(std::min(row, list_->count() - 1));
  filling_ = false;
  SelectionChanged();
}

void UserLocationsScreen::Choose(int result) {
  Location* location = Selected();
  // With nothing selected, Goto and Mark end the screen as Back does, with 0.
  if (location == nullptr) {
    Finish(0);
    return;
  }
  map_.browseLocation = location;
  map_.browseCategory = map_.FindCategoryOfLocation(location);
  map_.chosenLocation = location;
  Finish(result);
}

void UserLocationsScreen::Finish(int result) {
  // Saves and cleans up before done ends the screen.
  Command(IDM_CLEANUP);
  done(result);
}

void UserLocationsScreen::Command(int command) {
  switch (command) {
    case IDM_NEW_LOCATION: NewLocation(); break;
    case IDM_DELETE_LOCATION: DeleteLocation(); break;
    case IDM_GOTO: Choose(kUserLocationsGoto); break;
    case IDM_MARK_LOCATION: Choose(kUserLocationsMark); break;
    case IDM_CLOSE:
    case IDM_OK: Finish(0); break;
    case IDM_CLEANUP:
      // Without a model the save only removes the file; a failure is one with places.
      if (const bool places = map_.userCategory != nullptr; !map_.SaveUserLocations() && places)
        ui_.ShowMessage(map_.errorText, kSaveFailedTitle, MessageIcon::kError);
      CleanupScreen();
      break;
    default: break;
  }
}

// The window's own close behaves as Back.
void UserLocationsScreen::reject() { Command(IDM_CLOSE); }
