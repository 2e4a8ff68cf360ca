/*
 * Lists the catalogue's maps by name and opens the chosen one as the current map. The constructor
 * fills a sorted list, where each item keeps its catalogue index. It also counts repeated names
 * and highlights the map loaded last. Enter and double click post IDM_OK, which Command sends to
 * Ok. Ok records the name, moves the old map to history and opens the new one; on failure it tries
 * to restore the old map. Finish always runs cleanup before the dialog ends.
 */
#include "app/select_map_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/list_order_item.h"
#include "database/map_loading.h"
#include "database/map_state.h"
#include "mapview/image.h"
#include "platform/ui_services.h"
#include "platform/wide_text.h"
#include "viewer/app_state.h"
#include "viewer/commands.h"
#include "viewer/options.h"

SelectMapScreen::SelectMapScreen(AppState& state, const MapLoading& loading, UiServices& ui,
                                 QWidget* titleHolder, QWidget* parent)
    : Screen(titleHolder, parent), state_(state), loading_(loading), ui_(ui) {
  list_ = new QListWidget(this);
  list_->setSortingEnabled(true);
  warning_ = new QLabel(QString::fromUtf16(kDuplicateMapsWarning), this);
  warning_->setAlignment(Qt::AlignHCenter);
  warning_->setWordWrap(true);
  problem_ = NewProblemLabel();
  contentLayout()->addWidget(list_, 1);
  contentLayout()->addWidget(problem_);
  contentLayout()->addWidget(warning_);
  InitScreen(QString::fromUtf16(kSelectMapTitle), BarKind::kSelectMap, false);
  MakeBold(list_);
  MakeBold(warning_);

  int duplicates = 0;
  // Stops at the first empty slot. The search runs before adding, so each repeat of a name counts:
  // three maps named alike give 2.
  for (int i = 0; i < kMaxMaps && state_.catalogue[i]; ++i) {
    const QString name = QString::fromUtf16(state_.catalogue[i]->mapName);
    if (!list_->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
      ++duplicates;
    }
    auto* item = new ListOrderItem(name);  // sorted as the lookup screens are
    // Sorting moves items, so the catalogue index travels with each item for Ok to use.
    item->setData(Qt::UserRole, i);
    list_->addItem(item);
  }
  const QList<QListWidgetItem*> last = list_->findItems(
      QString::fromUtf16(ProcessOptions().lastMapLoaded), Qt::MatchExactly | Qt::MatchCaseSensitive);
  // With an empty list no item is current, and Ok then finishes with 0.
  if (!last.isEmpty()) {
    list_->setCurrentItem(last.first());
  } else if (list_->count() > 0) {
    list_->setCurrentRow(0);
  }
  warning_->setVisible(duplicates > 0);
  list_->installEventFilter(this);
  // A double click opens the map, as Enter does.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { PostCommand(IDM_OK); });
  list_->setFocus();
}

bool SelectMapScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      PostCommand(IDM_OK);
      // Returning true consumes the key, so the list never acts on Enter itself.
      return true;
    }
  }
  return Screen::eventFilter(watched, event);
}

void SelectMapScreen::Command(int command) {
  switch (command) {
    case IDM_OK:
    case IDM_OK_BUTTON:
      Ok();
      break;
    case IDM_CANCEL:
      Finish(0);
      break;
    case IDM_CLEANUP:
      CleanupScreen();
      break;
    default:
      break;
  }
}

void SelectMapScreen::Ok() {
  QListWidgetItem* item = list_->currentItem();
  if (item == nullptr) {
    Finish(0);
    return;
  }
  CopyText(ProcessOptions().lastMapLoaded, kLastMapChars, item->text().toStdU16String());
  const int index = item->data(Qt::UserRole).toInt();
  CMap* previous = state_.currentMap;
  // A map without a view is neither remembered nor reopened after a failure.
  if (previous != nullptr && previous->view) {
    RememberView(*previous);
    state_.history.Push(previous);
  } else {
    // Cleared so the failure path below does not try to reopen it.
    previous = nullptr;
  }
  CMap* map = state_.catalogue[index].get();
  state_.currentMap = map;
  ui_.BeginWaitCursor();
  const int opened = OpenMap(loading_, map, nullptr);
  ui_.EndWaitCursor();
  if (opened) {
    // Marked used only once it has opened.
    map->stateUsed = 1;
    Finish(1);
    return;
  }
  char16_t error[kPathChars];
  map->GetErrorText(error);
  ui_.ShowMessage(error, kLoadMapFailedTitle, MessageIcon::kError);
  // Stay here rather than close onto an empty window: the map shown before stays shown
  // when loading left it in memory, and the reason stays in view.
  state_.currentMap = nullptr;
  if (previous != nullptr) {
    // Loading may have unloaded it to find room: it opens again as it was left.
    ui_.BeginWaitCursor();
    const int back = OpenMap(loading_, previous, nullptr);
    ui_.EndWaitCursor();
    if (back) {
      // Undoes the Push above, so a failed choice leaves history as it was. If reopening also
      // fails, the old map stays in history and no map is current.
      state_.history.Pop();
      state_.currentMap = previous;
    }
  }
  problem_->setText(QString::fromUtf16(kMapNotOpenedFormat)
                        .arg(item->text(), QString::fromUtf16(error)));
  problem_->show();
  list_->setFocus();
}

void SelectMapScreen::Finish(int result) {
  // Cleanup runs before done(), which ends the dialog with the result.
  Command(IDM_CLEANUP);
  done(result);
}
