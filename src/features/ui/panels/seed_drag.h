#pragma once
// The one format a dragged seed (or any hotbar item) travels in between the barn's stock grid and the
// hotbar: a dictionary with the single key "seed_id" whose value is the item id as text, carried as
// JSON under its own MIME type. Both ends agree on this payload and on nothing else.
#include <QMimeData>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace brotelia {

class SeedDrag {
 public:
  SeedDrag() = delete;
  static constexpr const char* MIME_TYPE = "application/x-brotelia-seed";
  static constexpr const char* KEY = "seed_id";

  // {"seed_id": id}
  static QVariantMap payload(const QString& item_id);
  // The payload packed for a drag.
  static std::unique_ptr<QMimeData> mime(const QString& item_id);
  // The dictionary a drop carries, empty when it carries none of ours.
  static QVariantMap read(const QMimeData* mime);
  // The item id of a well-formed payload: a dictionary whose only key is "seed_id" holding text; empty
  // otherwise. The receiver still checks that the id names an unlocked hotbar item in stock.
  static QString seed_id(const QVariantMap& payload);
};

}  // namespace brotelia
