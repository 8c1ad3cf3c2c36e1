/*
 * Builds the card grid once per configuration, then rewrites the same cards' texts, area patterns
 * and button states from the upgrade system. After setup, changes in the upgrade system, the
 * inventory or the economy all lead to one full refresh, so no card keeps its own copy of a level
 * or price. A press takes one of two paths: an enabled button asks the system to upgrade, while a
 * disabled one is caught by the event filter, which reports the refusal. The grid has one to three
 * columns, depending on the width given by the owner. configure must run before the cards show
 * anything; until then refresh and press return at once.
 */
#include "features/ui/panels/farm_tool_shop.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/tools/tool_level.h"
#include "features/tools/tool_upgrade_system.h"
#include "features/ui/area_pattern_view.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/tool_tier_badge.h"

namespace brotelia {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Turns a level's area offsets into grid points, with the world's z becoming the picture's y. A
// null level gives the single cell (0, 0), so callers may pass a missing level without checking
// it.
std::vector<QPoint> points(const Ref<ToolLevel>& level) {
  std::vector<QPoint> out;
  if (!level) return {QPoint(0, 0)};
  for (const auto& offset : level->area_pattern) out.emplace_back(offset.x, offset.z);
  return out;
}

}  // namespace

const std::map<std::string, const char*, std::less<>> FarmToolShop::PURPOSES = {
    {"chop", "Corta árvores, tocos e cerca quebrada."},
    {"mine", "Quebra pedras."},
};

FarmToolShop::FarmToolShop(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("ToolCards"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The body follows the viewport's width, which matters because the horizontal scroll bar is off
  // and cards wider than the viewport could not be reached.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setMinimumHeight(390);
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  _body = new QWidget();
  _body->setObjectName(QStringLiteral("ToolGrid"));
  _grid = new QGridLayout(_body);
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setHorizontalSpacing(10);
  _grid->setVerticalSpacing(10);
  setWidget(_body);
  viewport()->setAutoFillBackground(false);
  // Must come after setWidget, which turns the body's background filling on; in the other order
  // the dialog behind would be covered.
  _body->setAutoFillBackground(false);
}

FarmToolShop::~FarmToolShop() = default;

// May be called again: old cards are destroyed and rebuilt from the registry. The system and
// registry are kept as plain pointers, so both must outlive their use here.
void FarmToolShop::configure(ToolUpgradeSystem& system, const ContentRegistry& registry,
                             InventorySystem& inventory, EconomySystem& economy) {
  _system = &system;
  _registry = &registry;
  _inventory = &inventory;
  // Deleting a frame also deletes its child labels and button, and with them the button's click
  // connection.
  for (Card& card : _cards) delete card.frame;
  _cards.clear();
  for (const Ref<ToolDefinition>& tool : registry.get_tools()) {
    // Skipping null entries here lets the other methods read card.tool without a check.
    if (!tool) continue;
    Card card;
    card.tool = tool;
    QVBoxLayout* box = FarmModal::card(_body);
    card.frame = box->parentWidget();
    card.frame->setObjectName(QStringLiteral("ToolCard_") + q(tool->id));
    // The selector names this one frame, so the enamel style does not spread to the labels and
    // other frames inside it.
    card.frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { %2 }")
            .arg(card.frame->objectName(),
                 FarmSkin::enamel(QColor(0xff, 0xf0, 0xcc), QColor(0xdc, 0xa7, 0x67), 14)));
    card.title = new QLabel(card.frame);
    card.title->setObjectName(QStringLiteral("ToolTitle"));
    card.title->setAlignment(Qt::AlignCenter);
    card.title->setWordWrap(true);
    box->addWidget(card.title);

    card.icon = new QLabel(card.frame);
    card.icon->setObjectName(QStringLiteral("ToolIcon"));
    card.icon->setFixedSize(46, 40);
    card.icon->setAlignment(Qt::AlignCenter);
    card.icon->setPixmap(ItemPictures::get(tool->icon, 40));
    box->addWidget(card.icon, 0, Qt::AlignHCenter);
    card.badge = ToolTierBadge::attach(card.icon, 13);

    auto* preview = new QWidget(card.frame);
    preview->setObjectName(QStringLiteral("AreaPreview"));
    auto* row = new QHBoxLayout(preview);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->setAlignment(Qt::AlignCenter);
    card.current_area = new AreaPatternView(preview);
    card.current_area->setObjectName(QStringLiteral("CurrentArea"));
    card.arrow = new QLabel(QString::fromUtf8("→"), preview);
    card.arrow->setObjectName(QStringLiteral("AreaArrow"));
    card.arrow->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::MUTED)));
    card.next_area = new AreaPatternView(preview);
    card.next_area->setObjectName(QStringLiteral("NextArea"));
    row->addWidget(card.current_area);
    row->addWidget(card.arrow);
    row->addWidget(card.next_area);
    box->addWidget(preview);

    card.details = new QLabel(card.frame);
    card.details->setObjectName(QStringLiteral("ToolDetails"));
    card.details->setWordWrap(true);
    card.details->setMinimumSize(170, 66);
    card.details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    box->addWidget(card.details);

    card.button = new QPushButton(card.frame);
    card.button->setObjectName(QStringLiteral("UpgradeTool_") + q(tool->id));
    card.button->setMinimumHeight(44);
    card.button->setCursor(Qt::PointingHandCursor);
    FarmSkin::primary(card.button);
    box->addWidget(card.button);
    // The click handler holds its own reference to the tool, so it does not depend on the card's
    // place in the vector.
    Ref<ToolDefinition> pressed = tool;
    connect(card.button, &QPushButton::clicked, this, [this, pressed] { press(pressed); });
    card.button->installEventFilter(this);
    _cards.push_back(card);
  }
  place_cards();
  _links.clear();
  _links.push_back(system.changed.connect([this] { refresh(); }));
  _links.push_back(system.availability_changed.connect([this] { refresh(); }));
  _links.push_back(inventory.changed.connect([this] { refresh(); }));
  _links.push_back(economy.changed.connect([this] { refresh(); }));
  refresh();
}

// The returned pointer goes into the card vector and is invalid after the next configure; an
// unknown id gives null.
const FarmToolShop::Card* FarmToolShop::card(std::string_view tool_id) const {
  for (const Card& c : _cards) {
    if (c.tool->id == tool_id) return &c;
  }
  return nullptr;
}

// Updates no card itself; the new level and price appear through the signals connected in
// configure.
void FarmToolShop::press(const Ref<ToolDefinition>& tool) {
  if (!_system) return;
  purchase_feedback.emit(std::string(_system->upgrade(tool->id) ? "buy" : "denied"));
}

void FarmToolShop::refresh() {
  if (!_system || !_registry) return;
  for (Card& card : _cards) {
    const std::string& id = card.tool->id;
    Ref<ToolLevel> current = _system->current(id);
    Ref<ToolLevel> next = _system->next(id);
    const std::string name = brotelia::tr(card.tool->display_name);
    // No current level means the tool is not owned, so the next level is the one for sale: its
    // area fills the single preview and its unlock level and price fill the text, with zeros if
    // there is none.
    if (!current) {
      card.title->setText(q(name));
      card.badge->show_level(1);
      card.current_area->set_pattern(points(next));
      card.arrow->hide();
      card.next_area->hide();
      auto purpose = PURPOSES.find(card.tool->action);
      std::string details = purpose == PURPOSES.end() ? std::string() : brotelia::tr(purpose->second);
      details += "\n";
      details += trf("Nível %d · %d moedas", next ? next->unlock_level : 0, next ? next->cost_coins : 0);
      card.details->setText(q(details));
      card.button->setText(q(brotelia::tr("Comprar")));
    } else {
      const std::int64_t level = _system->level(id);
      card.title->setText(q(trf("%s · nível %d", name, level)));
      card.badge->show_level(static_cast<int>(level));
      card.current_area->set_pattern(points(current));
      card.arrow->setVisible(next != nullptr);
      card.next_area->setVisible(next != nullptr);
      // At the top level this view is hidden, and the current area is only a non-null filler.
      card.next_area->set_pattern(points(next ? next : current));
      std::string details =
          trf("Área: %d canteiro(s)", static_cast<std::int64_t>(current->area_pattern.size()));
      if (next) {
        details += "\n" + trf("Próxima área: %d · nível %d",
                              static_cast<std::int64_t>(next->area_pattern.size()), next->unlock_level);
        std::string cost = trf("%d moedas", next->cost_coins);
        for (const auto& [material, count] : next->cost_materials) {
          // A material the registry does not know is shown by its raw id. With a price of 50 and 3
          // of one material, the line reads "50 moedas · name ×3".
          Ref<ItemDefinition> item = _registry->get_item(material);
          cost += " · " + trf("%s ×%d", item ? brotelia::tr(item->display_name) : material, count);
        }
        details += "\n" + cost;
      } else {
        details += "\n" + brotelia::tr("Sem melhoria disponível.");
      }
      card.details->setText(q(details));
      card.button->setText(q(brotelia::tr(next ? "Melhorar" : "Nível máximo")));
    }
    // This state decides which path a press takes: clicked when enabled, the event filter when
    // disabled.
    card.button->setEnabled(_system->can_upgrade(id));
    card.button->setToolTip(q(brotelia::tr(_system->upgrade_reason(id))));
  }
}

void FarmToolShop::place_cards() {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    _grid->removeWidget(_cards[i].frame);
    // Fills row by row: with 3 columns, card 4 (counting from 0) lands in row 1, column 1.
    _grid->addWidget(_cards[i].frame, static_cast<int>(i) / _columns, static_cast<int>(i) % _columns);
  }
}

void FarmToolShop::adapt_layout(double width, bool compact) {
  // Each column needs 200 pixels plus the 10 pixel gap, and the added 10 makes up for the last
  // column having no gap. A width of 410 gives 420 / 210 = 2 columns, while 409 gives 1.
  int columns = compact ? std::clamp(static_cast<int>((width + 10) / 210), 1, 3) : 3;
  if (columns == _columns) return;
  _columns = columns;
  place_cards();
}

// A disabled button emits no clicked signal, but a filter still sees its mouse press. Enabled
// buttons and other mouse buttons fall through to the normal handling.
bool FarmToolShop::eventFilter(QObject* watched, QEvent* event) {
  // A refused button still answers a press: it repeats its reason.
  if (event->type() == QEvent::MouseButtonPress && _system) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    for (const Card& card : _cards) {
      if (card.button != watched || card.button->isEnabled() || mouse->button() != Qt::LeftButton) continue;
      refused.emit(brotelia::tr(_system->upgrade_reason(card.tool->id)));
      purchase_feedback.emit(std::string("denied"));
      return true;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

void FarmToolShop::changeEvent(QEvent* event) {
  // The card texts are translated when they are set, so a language switch has to write them again.
  if (event->type() == QEvent::LanguageChange) refresh();
  QScrollArea::changeEvent(event);
}

}  // namespace brotelia
