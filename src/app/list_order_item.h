// A list entry that sorts as every list the user sees does: without regard to case or
// accents (platform/list_order.h), where the list widget would compare code units.
#pragma once

#include <string_view>

#include <QListWidgetItem>

#include "platform/list_order.h"

class ListOrderItem : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  bool operator<(const QListWidgetItem& other) const override {
    const QString a = text(), b = other.text();
    return ListsBefore(std::u16string_view(reinterpret_cast<const char16_t*>(a.utf16()),
                                           static_cast<size_t>(a.size())),
                       std::u16string_view(reinterpret_cast<const char16_t*>(b.utf16()),
                                           static_cast<size_t>(b.size())));
  }
};
