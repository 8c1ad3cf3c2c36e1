/*
 * Runs a press as either the action or the refusal, shows the refused look through a style
 * property, and builds the tooltip with harvest icons.
 */
#include "features/ui/hud/harvest_hint_button.h"

#include <QEvent>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/item_definition.h"
#include "features/ui/hud/farm_hud.h"

namespace brotelia {

HarvestHintButton::HarvestHintButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  // Both callbacks are read at click time, so they may be assigned after construction. A refused
  // button without a refusal does nothing; its action is not run.
  connect(this, &QPushButton::clicked, this, [this] {
    if (_refused) {
      if (refusal) refusal();
      return;
    }
    if (action) action();
  });
}

void HarvestHintButton::set_refused(bool refused) {
  if (_refused == refused && property("refused").toBool() == refused) return;
  _refused = refused;
  setProperty("refused", refused);
  // The style sheet reads the property only when the style is applied again.
  style()->unpolish(this);
  style()->polish(this);
  update();
}

QString HarvestHintButton::tooltip_html() const {
  const QString text = toolTip().toHtmlEscaped();
  if (examples.empty()) return text;
  QString icons;
  int shown = 0;
  for (const auto& crop : examples) {
    if (shown == EXAMPLE_ICONS) break;
    if (!crop || !crop->harvest_item || crop->harvest_item->icon.empty()) continue;
    icons += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\"> ")
                 .arg(FarmHUD::record_file(crop->harvest_item->icon), QString::number(EXAMPLE_ICON_SIZE));
    ++shown;
  }
  // Six examples give "+2"; four or fewer give no suffix.
  const int more = static_cast<int>(examples.size()) - EXAMPLE_ICONS;
  if (more > 0) icons += QString::fromStdString(brotelia::fill("+%d", more));
  // Both values go in with one arg call, so a "%2" inside the tooltip text is not taken for a
  // placeholder.
  return QStringLiteral("<div>%1</div><div align=\"center\">%2</div>").arg(text, icons);
}

// Leaving out the base call keeps the checked state as it was, while clicked is still emitted and
// the action still runs.
void HarvestHintButton::nextCheckState() {
  if (!manual_check) QPushButton::nextCheckState();
}

bool HarvestHintButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !examples.empty()) {
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), tooltip_html(), this);
    return true;
  }
  // A press on the keyboard never reaches a HUD button: it has no focus, and no focus is taken.
  if (event->type() == QEvent::FocusIn) clearFocus();
  return QPushButton::event(event);
}

}  // namespace brotelia
