/*
 * Builds the Route Settings screen in Qt and ties each control to the map held in AppState. The
 * constructor lays out and styles the controls, connects each list and button, then fills the
 * lists from the current map. A pick in a list writes straight into the map or the trip-mode
 * option. Every button and dialog key goes through Command, and closing always runs IDM_CLEANUP
 * before done(). Changing the variant unloads and reopens the map, then refills every list, or on
 * failure drops the map and closes with 0.
 */
#include "database/map_state.h"
#include "journey/route_settings_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/button_pictures.h"
#include "app/place_completer.h"
#include "database/map.h"
#include "database/map_loading.h"
#include "journey/route_messages.h"
#include "journey/route_search.h"
#include "journey/route_settings.h"
#include "journey/services_screen.h"
#include "mapview/image.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/options.h"

namespace {

// Each list item stores its Location pointer as an integer, so findData can find an item by
// pointer and LocationAt can turn it back.
QVariant DataOf(const void* pointer) {
  return QVariant::fromValue(reinterpret_cast<quintptr>(pointer));
}

Location* LocationAt(const QComboBox* list, int index) {
  // An index out of range, including -1 for nothing chosen, gives null, so an empty choice clears
  // the map's start or end.
  if (index < 0 || index >= list->count()) return nullptr;
  return reinterpret_cast<Location*>(list->itemData(index).value<quintptr>());
}

// Lists and the count: blue text on white. Buttons: black on light grey.
void PaintAsList(QWidget* control) {
  QPalette palette = control->palette();
  // Both the field roles and the button roles are set, so the colours hold whichever way the style
  // paints the control.
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) {
    palette.setColor(role, Qt::white);
  }
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, QColor(0, 0, 255));
  }
  control->setPalette(palette);
}

void PaintAsButton(QWidget* control) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Button, QColor(192, 192, 192));
  palette.setColor(QPalette::ButtonText, Qt::black);
  control->setPalette(palette);
}

QLabel* Mark(int bitmap, QWidget* parent) {
  // The mark is drawn at the device pixel ratio rounded up and tagged with that ratio: at 1.5 it
  // is drawn at scale 2 and shown at its normal size on screen.
  const qreal ratio = parent->devicePixelRatioF();
  QPixmap picture = QPixmap::fromImage(MarkPicture(bitmap, static_cast<int>(std::ceil(ratio))));
  picture.setDevicePixelRatio(std::ceil(ratio));
  auto* mark = new QLabel(parent);
  mark->setPixmap(picture);
  return mark;
}

}  // namespace

RouteSettingsScreen::RouteSettingsScreen(AppState& state, const MapLoading& loading, UiServices& ui,
                                         QWidget* titleHolder, QWidget* parent)
    : Screen(titleHolder, parent),
      state_(state),
      loading_(loading),
      ui_(ui),
      titleHolder_(titleHolder) {
  // Labels get the screen as parent, so Qt deletes them with it.
  const auto text = [this](const char16_t* words) {
    return new QLabel(QString::fromUtf16(words), this);
  };
  start_ = new QComboBox(this);
  end_ = new QComboBox(this);
  reverse_ = new QPushButton(QString::fromUtf16(kReverseText), this);
  QLabel* preferred = text(kPreferredText);
  preference_ = new QComboBox(this);
  QLabel* time = text(kTimeText);
  variant_ = new QComboBox(this);
  QLabel* transfers = text(kTransfersText);
  transfer_ = new QComboBox(this);
  QLabel* services = text(kServicesText);
  count_ = new QLineEdit(this);
  select_ = new QPushButton(QString::fromUtf16(kSelectText), this);
  find_ = new QPushButton(QString::fromUtf16(kFindRouteText), this);

  // The journey's ends across the whole width, each behind its mark; the settings below
  // in two columns.
  auto* ends = new QGridLayout();
  ends->setHorizontalSpacing(4);
  ends->addWidget(Mark(kStartMarkBitmap, this), 0, 0);
  ends->addWidget(start_, 0, 1);
  ends->addWidget(Mark(kEndMarkBitmap, this), 1, 0);
  ends->addWidget(end_, 1, 1);
  ends->addWidget(reverse_, 2, 1, Qt::AlignRight);
  ends->setColumnStretch(1, 1);
  auto* settings = new QGridLayout();
  settings->setHorizontalSpacing(8);
  settings->addWidget(preferred, 0, 0);
  settings->addWidget(time, 0, 1);
  settings->addWidget(preference_, 1, 0);
  settings->addWidget(variant_, 1, 1);
  settings->addWidget(transfers, 2, 0);
  settings->addWidget(services, 2, 1);
  settings->addWidget(transfer_, 3, 0);
  auto* lines = new QHBoxLayout();
  lines->addWidget(count_, 1);
  lines->addWidget(select_);
  settings->addLayout(lines, 3, 1);
  settings->setColumnStretch(0, 1);
  settings->setColumnStretch(1, 1);
  // Row 2 holds the Transfers and Services labels, and the extra height sets them apart from the
  // lists above.
  settings->setRowMinimumHeight(2, fontMetrics().height() + 8);  // a gap before the label
  QVBoxLayout* content = contentLayout();
  content->setContentsMargins(6, 6, 6, 6);
  content->addLayout(ends);
  content->addSpacing(4);
  content->addLayout(settings);
  content->addSpacing(8);
  content->addWidget(find_, 0, Qt::AlignRight);
  content->addStretch(1);

  InitScreen(QString::fromUtf16(kRouteSettingsTitle), BarKind::kRouteSettings, false);
  for (QComboBox* list : {start_, end_, preference_, variant_, transfer_}) {
    PaintAsList(list);
    list->setMaxVisibleItems(20);  // the drop-down reaches far down the screen
  }
  PaintAsList(count_);
  PaintAsButton(reverse_);
  PaintAsButton(select_);
  PaintAsButton(find_);
  count_->setReadOnly(true);
  count_->setFocusPolicy(Qt::NoFocus);  // shown, never edited
  count_->setAlignment(Qt::AlignHCenter);
  // Enter searches, wherever it is pressed; Select opens the services only when pressed.
  find_->setDefault(true);
  for (QPushButton* button : {select_, reverse_}) {
    // With auto-default off, a focused Select or Reverse does not take Enter, so Enter still
    // reaches find_.
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // Kept so that IDM_CLEANUP can restore each of these fonts.
  boldControls_ = {start_, end_,      preference_, variant_, transfer_, count_,
                   time,   preferred, transfers,   services, select_,   reverse_, find_};
  for (QWidget* control : boldControls_) MakeBold(control);

  connect(start_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && state_.currentMap)
      state_.currentMap->startLocation = LocationAt(start_, index);
  });
  connect(end_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && state_.currentMap) state_.currentMap->endLocation = LocationAt(end_, index);
  });
  connect(preference_, &QComboBox::activated, this, [](int index) {
    // Only the two known criteria are stored, so tripMode stays a valid value for FindRoute.
    if (index == kQuickestRoute || index == kFewestChanges) ProcessOptions().tripMode = index;
  });
  connect(variant_, &QComboBox::activated, this, [this] { ChangeVariant(); });
  connect(transfer_, &QComboBox::activated, this, [this](int index) {
    // The item data holds the tenths, and missing data reads as 0, which the check below ignores.
    const int tenths = transfer_->itemData(index).toInt();
    if (tenths > 0 && state_.currentMap) state_.currentMap->transferTime = tenths;
  });
  connect(reverse_, &QPushButton::clicked, this, [this] { Command(IDM_REVERSE); });
  connect(select_, &QPushButton::clicked, this, [this] { Command(IDM_SELECT_SERVICES); });
  connect(find_, &QPushButton::clicked, this, [this] { Command(IDM_ROUTE_FORWARD); });

  // Both steps do nothing when there is no current map.
  RefillLists();
  UpdateServicesCount();
  start_->setFocus();
}

void RouteSettingsScreen::Command(int command) {
  switch (command) {
    case IDM_OK:
    // Enter presses find_, whose click lands here like IDM_OK.
    case IDM_ROUTE_FORWARD:
      Search();
      break;
    case IDM_SELECT_SERVICES:
      SelectServices();
      break;
    case IDM_REVERSE:
      Reverse();
      break;
    case IDM_ROUTE_MODE_CANCEL:
      Finish(0);
      break;
    case IDM_CLEANUP:
      hide();
      // Fonts are restored before CleanupScreen, while the controls still exist.
      for (QWidget* control : boldControls_) RestoreFont(control);
      CleanupScreen();
      break;
    default:
      break;
  }
}

// Going through Command runs the same cleanup as the Close command, so the fonts are always
// restored.
void RouteSettingsScreen::reject() { Command(IDM_ROUTE_MODE_CANCEL); }

void RouteSettingsScreen::RefillLists() {
  CMap* map = state_.currentMap;
  if (map == nullptr) return;
  // Nothing chosen yet: the journey starts at the station selected on the map, and
  // the end waits for the user.
  Location* selected = state_.selectedLocation;
  // A selection outside the flow category is swapped for its nearest stop, so it can match an item
  // of the start list.
  if (selected != nullptr && !map->IsInFlowCategory(selected)) {
    selected = map->NearestStopToLocation(selected);
  }
  FillLocations(start_, map->startLocation, selected);
  FillLocations(end_, map->endLocation, nullptr);

  preference_->clear();
  for (const char16_t* words : kPreferenceTexts) preference_->addItem(QString::fromUtf16(words));
  // Any non-zero trip mode shows Fewest Changes.
  preference_->setCurrentIndex(ProcessOptions().tripMode != 0 ? kFewestChanges : kQuickestRoute);

  variant_->clear();
  for (const std::u16string& name : VariantNames(*map)) {
    variant_->addItem(QString::fromStdU16String(name));
  }
  // The loaded variant is found by an exact, case-sensitive name match. When it is missing, entry
  // 0 is shown.
  const int loaded = map->flowSet ? variant_->findText(QString::fromUtf16(map->flowSet->name),
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive)
                                  : -1;
  variant_->setCurrentIndex(loaded >= 0 ? loaded : 0);

  transfer_->clear();
  for (int32_t tenths : kTransferTimes) {
    transfer_->addItem(QString::fromStdU16String(TransferTimeText(tenths)), tenths);
  }
  // An unknown stored time shows the default entry, but map->transferTime stays as it was until
  // the user picks one.
  transfer_->setCurrentIndex(TransferIndexOf(map->transferTime));
}

void RouteSettingsScreen::FillLocations(QComboBox* list, Location*& journeyEnd,
                                        Location* fallback) {
  list->clear();
  // Drawing is paused while the list is filled, so each item added does not repaint it.
  list->setUpdatesEnabled(false);
  for (const JourneyPoint& point : JourneyPoints(*state_.currentMap)) {
    list->addItem(QString::fromStdU16String(point.name), DataOf(point.location));
  }
  list->setUpdatesEnabled(true);
  // The map's own choice wins, then the fallback. When neither is in the list, the index is -1 and
  // the write-back below sets the map's end to null. So after a reload, a start not in the new
  // variant becomes the selected stop or nothing.
  int index = journeyEnd != nullptr ? list->findData(DataOf(journeyEnd)) : -1;
  if (index < 0 && fallback != nullptr) index = list->findData(DataOf(fallback));
  list->setCurrentIndex(index);
  journeyEnd = LocationAt(list, index);
  MakeTypeable(list);  // a rider may type the station's name
}

void RouteSettingsScreen::UpdateServicesCount() {
  if (state_.currentMap == nullptr) return;
  count_->setText(QString::fromStdU16String(ServicesCountText(*state_.currentMap)));
}

void RouteSettingsScreen::Search() {
  CMap* map = state_.currentMap;
  if (map == nullptr) return;
  // The result is read from routeValid rather than from the return value.
  FindRoute(*map, ProcessOptions().tripMode);
  if (map->routeValid) {
    Finish(1);
    return;
  }
  ui_.Beep();
  // The text names the reason when it is known, along with any avoided lines.
  ui_.ShowMessage(NoRouteMessage(*map), route_messages::kErrorTitle, MessageIcon::kNone);
}

void RouteSettingsScreen::SelectServices() {
  CMap* map = state_.currentMap;
  if (map == nullptr) return;
  {
    // The block ends the services screen's life before the title is restored and the count is
    // re-read.
    ServicesScreen services(*map, titleHolder_, this);
    // Tests set runScreen to answer the screen without a modal loop.
    runScreen ? runScreen(services) : services.exec();
  }
  // The services screen sets its own title on the shared holder, so this screen's title is put
  // back.
  if (titleHolder_ != nullptr)
    titleHolder_->setWindowTitle(QString::fromUtf16(kRouteSettingsTitle));
  UpdateServicesCount();
}

void RouteSettingsScreen::Reverse() {
  CMap* map = state_.currentMap;
  if (map == nullptr) return;
  // The list indexes are swapped and the map is then read back from the lists, so it always
  // matches what is shown. An empty side (-1) leaves the other end null.
  const int start = start_->currentIndex();
  start_->setCurrentIndex(end_->currentIndex());
  end_->setCurrentIndex(start);
  map->startLocation = LocationAt(start_, start_->currentIndex());
  map->endLocation = LocationAt(end_, end_->currentIndex());
}

void RouteSettingsScreen::ChangeVariant() {
  CMap* map = state_.currentMap;
  if (map == nullptr || variant_->currentIndex() < 0) return;
  const std::u16string name = variant_->currentText().toStdU16String();
  // Picking the variant already loaded reloads nothing.
  if (map->flowSet != nullptr && View(map->flowSet->name) == name) return;
  ui_.BeginWaitCursor();
  RememberView(*map);  // the reload shows the same part of the map
  // Cleared before the records go, so that nothing paints a location that is gone.
  state_.selectedLocation = nullptr;
  UnloadMap(map);
  OpenMap(loading_, map, name.c_str());
  ui_.EndWaitCursor();
  // The screen stays open only when both the records and the pictures loaded.
  if (map->loaded && map->imagesLoaded) {
    RefillLists();
    UpdateServicesCount();
    // Focus is dropped, so it is not left on the list that triggered the reload.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    return;
  }
  char16_t error[kPathChars];
  map->GetErrorText(error);
  ui_.ShowMessage(error, kLoadMapFailedTitle, MessageIcon::kError);
  // On failure the images are released and currentMap is set to null before the screen closes with
  // 0, so the caller finds no map.
  ReleaseImages(map);
  state_.currentMap = nullptr;
  Finish(0);
}

void RouteSettingsScreen::Finish(int result) {
  // Cleanup runs before done(), so the screen is hidden and its fonts are restored before the
  // dialog returns its result.
  Command(IDM_CLEANUP);
  done(result);
}
