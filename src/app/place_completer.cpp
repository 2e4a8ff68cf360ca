/*
 * Offers place names that match what is typed in a line edit. A NameIndex over the names ranks
 * them, and a QCompleter popup shows them from a model refilled on each edit. offered_ maps popup
 * rows back to name indices. Choosing a row writes that name into the edit and reports its index.
 * MakeTypeable makes a combo box editable, attaches a completer on the first call, and on every
 * call refreshes the completer's names from the list's items.
 */
#include "app/place_completer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>

PlaceCompleter::PlaceCompleter(QLineEdit* edit, std::function<void(int)> chosen, QObject* parent)
    : QObject(parent),
      edit_(edit),
      chosen_(std::move(chosen)),
      completer_(new QCompleter(this)),
      model_(new QStandardItemModel(this)),
      index_(std::make_unique<NameIndex>(std::vector<std::u16string_view>())) {
  // Our own ranking decides what shows and in which order.
  completer_->setModel(model_);
  // Unfiltered, the popup shows the model's rows as given and does not filter them by prefix
  // itself.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setMaxVisibleItems(kCompletionRows);
  completer_->setWidget(edit_);
  connect(edit_, &QLineEdit::textEdited, this, &PlaceCompleter::Typed);
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) { Choose(index.row()); });
}

void PlaceCompleter::SetNames(std::vector<std::u16string> names) {
  // The index holds views into names_, so names_ is stored first and the index rebuilt over it.
  // offered_ is cleared because its rows referred to the old names.
  names_ = std::move(names);
  std::vector<std::u16string_view> views(names_.begin(), names_.end());
  index_ = std::make_unique<NameIndex>(views);
  offered_.clear();
}

std::vector<int> PlaceCompleter::Offered(const QString& text) const {
  std::vector<int> rows;
  // At most kCompletionRows indices, in the index's ranking order.
  for (size_t i : index_->Search(text.toStdU16String(), kCompletionRows))
    rows.push_back(static_cast<int>(i));
  return rows;
}

QStringList PlaceCompleter::Shown() const {
  QStringList rows;
  for (int row = 0; row < model_->rowCount(); ++row) rows << model_->item(row)->text();
  return rows;
}

void PlaceCompleter::Typed(const QString& text) {
  offered_ = Offered(text);
  model_->clear();
  // Empty or all-space text shows no popup.
  if (text.trimmed().isEmpty()) {
    completer_->popup()->hide();
    return;
  }
  for (int row : offered_)
    model_->appendRow(new QStandardItem(QString::fromStdU16String(names_[row])));
  if (offered_.empty()) {
    auto* none = new QStandardItem(QString::fromUtf16(kNoPlacesMatch));
    // No flags, so the "no match" row cannot be selected.
    none->setFlags(Qt::NoItemFlags);
    model_->appendRow(none);
  }
  completer_->complete();
}

void PlaceCompleter::Choose(int row) {
  // Rows outside offered_ are ignored, including the "no match" row, since offered_ is then empty.
  if (row < 0 || row >= static_cast<int>(offered_.size())) return;
  const int chosen = offered_[row];
  offered_.clear();
  edit_->setText(QString::fromStdU16String(names_[chosen]));
  if (chosen_) chosen_(chosen);
}

PlaceCompleter* MakeTypeable(QComboBox* list) {
  // Looks for a completer from an earlier call, so repeated calls do not stack completers.
  auto* completer = list->findChild<PlaceCompleter*>(QString(), Qt::FindDirectChildrenOnly);
  if (!completer) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);  // the list's own prefix completion would fight ours
    completer = new PlaceCompleter(
        list->lineEdit(),
        [list](int index) {
          list->setCurrentIndex(index);
          // Emitted so the list's users react as if the item had been picked from the list.
          emit list->activated(index);
        },
        list);
    QObject::connect(list->lineEdit(), &QLineEdit::editingFinished, list, [list] {
      // On leaving the edit, typed text that is not the current item is put back to the current
      // item's text.
      if (list->currentIndex() >= 0 && list->lineEdit()->text() != list->currentText())
        list->lineEdit()->setText(list->currentText());
    });
  }
  std::vector<std::u16string> names;
  for (int i = 0; i < list->count(); ++i) names.push_back(list->itemText(i).toStdU16String());
  // Names are taken in item order, so a completer index is a list index.
  completer->SetNames(std::move(names));
  return completer;
}
