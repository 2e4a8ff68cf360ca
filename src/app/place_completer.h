// Typing a station name: as the rider types, the places that match (case, accents,
// spacing, short forms and one slip forgiven) drop down under the text, best first;
// with nothing to offer the drop-down says "No places match". A list of places (a
// combo box) can be made typeable the same way: choosing a place selects that item, as
// picking it from the list would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "database/forgiving_search.h"

class QComboBox;
class QCompleter;
class QLineEdit;
class QStandardItemModel;

inline constexpr char16_t kNoPlacesMatch[] = u"No places match";
inline constexpr int kCompletionRows = 12;

class PlaceCompleter : public QObject {
  Q_OBJECT

 public:
  // `chosen` receives the position in `names` of the place the rider picks.
  PlaceCompleter(QLineEdit* edit, std::function<void(int)> chosen, QObject* parent);
  void SetNames(std::vector<std::u16string> names);
  // The positions the drop-down offers for `text`, best first.
  std::vector<int> Offered(const QString& text) const;
  // What the drop-down shows now (tests).
  QStringList Shown() const;

 private:
  void Typed(const QString& text);
  void Choose(int row);

  QLineEdit* edit_;
  std::function<void(int)> chosen_;
  QCompleter* completer_;
  QStandardItemModel* model_;
  std::vector<std::u16string> names_;
  std::unique_ptr<NameIndex> index_;
  std::vector<int> offered_;
};

// Makes a list of place names typeable: the list becomes editable, a pick selects its
// item and emits the list's `activated`, and text left unchosen gives way to the
// current item's name again. Call again after the list is refilled.
PlaceCompleter* MakeTypeable(QComboBox* list);
