/*
 * Turns a quality level into a colour, a translated title and a style sheet for a card. Each of
 * them checks the level first and treats an unknown one as normal.
 */
#include "features/ui/quality_style.h"

#include "core/text.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/ui/farm_skin.h"

namespace brotelia {

QColor QualityStyle::color(int quality) {
  // The check guards the array access, since a negative or too large level would read outside the
  // four colours.
  return ItemQuality::valid(quality) ? COLORS[static_cast<std::size_t>(quality)] : COLORS[0];
}

QString QualityStyle::title(const ItemDefinition& item, int quality) {
  std::string name = tr(item.display_name);
  if (quality == ItemQuality::NORMAL || !ItemQuality::valid(quality)) return QString::fromStdString(name);
  return QString::fromStdString(trf("%s · %s", name, ItemQuality::name(quality)));
}

QString QualityStyle::panel(int quality) {
  // Comparing with SILVER isn't enough: an unknown level above it must still get the thin border.
  int width = quality >= ItemQuality::SILVER && ItemQuality::valid(quality) ? 3 : 1;
  return QStringLiteral(
             "background-color: #ffe3ac; border-style: solid; border-color: %1; border-width: %2px; "
             "border-radius: 12px; padding: 0px;")
      .arg(FarmSkin::css(color(quality)))
      .arg(width);
}

}  // namespace brotelia
