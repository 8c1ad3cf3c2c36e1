/*
 * Packs an item id into a one-entry map and then into compact JSON for a drag, and unpacks it
 * again on the drop side. A drop passes through read and then seed_id, and bad input at either
 * step ends as an empty result.
 */
#include "features/ui/panels/seed_drag.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brotelia {

QVariantMap SeedDrag::payload(const QString& item_id) {
  return QVariantMap{{QString::fromLatin1(KEY), item_id}};
}

std::unique_ptr<QMimeData> SeedDrag::mime(const QString& item_id) {
  auto data = std::make_unique<QMimeData>();
  QJsonDocument document(QJsonObject::fromVariantMap(payload(item_id)));
  data->setData(QString::fromLatin1(MIME_TYPE), document.toJson(QJsonDocument::Compact));
  return data;
}

QVariantMap SeedDrag::read(const QMimeData* mime) {
  if (!mime || !mime->hasFormat(QString::fromLatin1(MIME_TYPE))) return {};
  QJsonDocument document = QJsonDocument::fromJson(mime->data(QString::fromLatin1(MIME_TYPE)));
  if (!document.isObject()) return {};
  return document.object().toVariantMap();
}

QString SeedDrag::seed_id(const QVariantMap& payload) {
  if (payload.size() != 1) return {};
  auto it = payload.find(QString::fromLatin1(KEY));
  // The type is checked before converting because QVariant would turn a JSON number such as 5 into
  // the text "5".
  if (it == payload.end() || it->typeId() != QMetaType::QString) return {};
  return it->toString();
}

}  // namespace brotelia
