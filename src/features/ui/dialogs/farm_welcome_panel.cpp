/*
 * Turns a JSON report of what happened while the player was away into a short list of
 * picture-and-text lines inside a modal. present() keeps the report and the registry,
 * build_lines() makes the widgets from them, and the static rows_of() does the grouping, summing
 * and wording. The same build runs again when the language changes, so it always starts by
 * clearing the old lines. While the panel is open it also filters the application's events, so
 * that a touch closes it.
 */
#include "features/ui/dialogs/farm_welcome_panel.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text.h"
#include "engine/render/model_library.h"
#include "engine/translation.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/inventory/item_definition.h"
#include "features/inventory/item_quality.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

// Cap for each count and each running total, low enough that adding two capped values cannot
// overflow 64 bits.
constexpr std::int64_t MAX_COUNT = 2147483647;

// A count of the report: a whole number (a real without a fraction too) within 0 .. MAX_COUNT, else 0.
std::int64_t count_of(const Json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number() || it->is_boolean()) return 0;
  const double value = it->get<double>();
  if (!std::isfinite(value) || value <= 0.0) return 0;
  // The cap is applied while the value is still a double, because converting one too large for the
  // integer type is undefined. A fraction is dropped, so 3.7 counts as 3 and 0.5 as 0.
  return static_cast<std::int64_t>(std::min(std::floor(value), static_cast<double>(MAX_COUNT)));
}

// A missing or non-string field reads as empty text, so an entry without a usable kind matches
// none of the groups in rows_of().
std::string text_of(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int64_t capped_sum(std::int64_t a, std::int64_t b) {
  return std::min(a + b, MAX_COUNT);
}

// The label joins the parent's layout only if that layout already exists, so callers set the
// layout up first.
QLabel* text_label(QWidget* parent, const QString& text, int font_size) {
  auto* label = new QLabel(text, parent);
  WidgetText::set_pixel_font(label, font_size);
  label->setWordWrap(true);
  if (parent->layout()) parent->layout()->addWidget(label);
  label->show();  // also when the panel is already on screen
  return label;
}

}  // namespace

FarmWelcomePanel::FarmWelcomePanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens), _models(std::make_unique<ModelLibrary>()) {
  build(WidgetText::from(brotelia::tr("Bem-vindo de volta")), WIDTH, QStringLiteral("CloseWelcome"));
  close_button->setMinimumSize(48, 48);
  _thumbnails = new PlaceableThumbnailCache(this);

  _column = new QWidget(content);
  _column->setObjectName(QStringLiteral("WelcomeLines"));
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  add_to_layout(content, _column);

  _continue = new QPushButton(content);
  _continue->setObjectName(QStringLiteral("ContinueWelcome"));
  _continue->setText(WidgetText::from(brotelia::tr("Voltar à fazenda")));
  _continue->setMinimumHeight(48);
  _continue->setFocusPolicy(Qt::StrongFocus);
  _continue->setCursor(Qt::PointingHandCursor);
  FarmSkin::primary(_continue);
  add_to_layout(content, _continue);
  connect(_continue, &QPushButton::clicked, this, [this] { close_shop(); });

  _locale = Translation::locale();
  _preferences = FarmPreferences::events.changed.connect([this] { refresh_language(); });
  // The tap watch lasts only while the panel is open.
  _opened = opened_changed.connect([this](bool open) {
    if (!open && qApp) qApp->removeEventFilter(this);
  });
}

// Covers a panel destroyed while still open, before the closing signal could remove the filter.
// The application pointer is null once the application object is gone.
FarmWelcomePanel::~FarmWelcomePanel() {
  if (qApp) qApp->removeEventFilter(this);
}

// Seconds are cut down to whole minutes: 5430 gives 90 minutes and reads "1 h 30 min", while 59
// reads "0 min". Negative, infinite and NaN inputs all count as zero.
QString FarmWelcomePanel::away_text(double away_seconds) {
  const double seconds = std::isfinite(away_seconds) ? std::clamp(away_seconds, 0.0, 2147483647.0) : 0.0;
  const auto minutes = static_cast<std::int64_t>(std::floor(seconds / 60.0));
  const std::string span =
      minutes >= 60 ? trf("%d h %d min", minutes / 60, minutes % 60) : trf("%d min", minutes);
  return WidgetText::from(trf("Você ficou fora %s", span));
}

// Rows come out in a fixed order: sales, ready crops, buildings, orders. That order matters
// because build_lines() folds the tail away when there are too many. A null thumbnail cache or
// model library only costs the order row its picture.
std::vector<FarmWelcomePanel::Row> FarmWelcomePanel::rows_of(const Json& report,
                                                             const ContentRegistry& registry,
                                                             PlaceableThumbnailCache* thumbnails,
                                                             ModelLibrary* models) {
  std::vector<Row> rows;
  auto entries = report.find("entries");
  if (entries == report.end() || !entries->is_array()) return rows;
  auto item_icon = [&registry](const std::string& id) {
    // An unknown item gives a null pixmap, which the callers leave out, so its row still appears
    // with text alone.
    Ref<ItemDefinition> item = registry.get_item(ItemQuality::base_id(id));
    return item ? ItemPictures::get(*item, ICON_SIZE) : QPixmap();
  };

  // The stall's sales.
  for (const Json& entry : *entries) {
    // Sales are not merged: each sale entry becomes its own row, even when its counts read as
    // zero.
    if (!entry.is_object() || text_of(entry, "kind") != "sale") continue;
    Row row;
    row.icons.push_back(QPixmap(FarmSkin::asset(QString::fromUtf8(FarmSkin::COIN))));
    row.text = WidgetText::from(
        trf("Barraca vendeu %d itens · +%d moedas", count_of(entry, "quantity"), count_of(entry, "coins")));
    row.source = WidgetText::from(brotelia::tr("Barraca"));
    rows.push_back(std::move(row));
  }

  // The plants ready, pictured by the three largest crops.
  struct Crop {
    std::string id;
    std::string item;
    std::int64_t quantity;
  };
  std::vector<Crop> crops;
  std::int64_t plants = 0;
  for (const Json& entry : *entries) {
    if (!entry.is_object() || text_of(entry, "kind") != "crop") continue;
    const std::int64_t quantity = count_of(entry, "quantity");
    plants = capped_sum(plants, quantity);
    crops.push_back(Crop{text_of(entry, "source"), text_of(entry, "item"), quantity});
  }
  if (plants > 0) {
    // Equal quantities are ordered by crop id, so the choice of pictures does not depend on the
    // order of entries in the report.
    std::stable_sort(crops.begin(), crops.end(), [](const Crop& a, const Crop& b) {
      return a.quantity != b.quantity ? a.quantity > b.quantity : a.id < b.id;
    });
    Row row;
    for (std::size_t i = 0; i < crops.size() && i < 3; ++i) {
      std::string item = crops[i].item;
      // The item named by the entry wins; only when it is absent is the crop's own harvest item
      // looked up. If neither is known, the crop has no picture.
      if (item.empty()) {
        Ref<PlantDefinition> plant = registry.get_crop(crops[i].id);
        if (plant && plant->harvest_item) item = plant->harvest_item->id;
      }
      QPixmap icon = item.empty() ? QPixmap() : item_icon(item);
      if (!icon.isNull()) row.icons.push_back(icon);
    }
    row.text = WidgetText::from(plants == 1 ? trf("Prontas para colher: %d planta", plants)
                                            : trf("Prontas para colher: %d plantas", plants));
    rows.push_back(std::move(row));
  }

  // What each building made: one row per building, processing buildings before shelters.
  struct Building {
    std::string id;
    std::vector<std::pair<std::string, std::int64_t>> products;
  };
  std::vector<Building> buildings;
  for (const Json& entry : *entries) {
    if (!entry.is_object() || text_of(entry, "kind") != "production") continue;
    const std::string source = text_of(entry, "source");
    const std::string item = text_of(entry, "item");
    // Linear searches keep buildings and products in order of first appearance. Entries of mill
    // flour 2, coop egg 3 and mill flour 4 become mill with flour 6, then coop with egg 3.
    auto b =
        std::find_if(buildings.begin(), buildings.end(), [&](const Building& x) { return x.id == source; });
    // The iterator is taken from the insertion because growing the vector may move its elements
    // and invalidate the old one.
    if (b == buildings.end()) b = buildings.insert(buildings.end(), Building{source, {}});
    auto p =
        std::find_if(b->products.begin(), b->products.end(), [&](const auto& x) { return x.first == item; });
    if (p == b->products.end()) {
      b->products.emplace_back(item, count_of(entry, "quantity"));
    } else {
      p->second = capped_sum(p->second, count_of(entry, "quantity"));
    }
  }
  // Two passes over the same list put shelters last without disturbing the order within each
  // group. A building missing from the registry counts as no shelter, so it appears in the first
  // pass under its raw id.
  for (const bool shelters : {false, true}) {
    for (const Building& building : buildings) {
      Ref<PlaceableDefinition> placeable = registry.get_placeable(building.id);
      const bool shelter = placeable && placeable->category == "animal";
      if (shelter != shelters) continue;
      const std::string name = placeable ? brotelia::tr(placeable->display_name) : building.id;
      Row row;
      std::string listed;
      for (const auto& [item_id, quantity] : building.products) {
        Ref<ItemDefinition> item = registry.get_item(ItemQuality::base_id(item_id));
        // An item missing from the registry is listed by its raw id, so its quantity is still
        // reported.
        const std::string product = item ? utf8_lower(brotelia::tr(item->display_name)) : item_id;
        if (!listed.empty()) listed += " · ";
        listed += trf("%s ×%d", product, quantity);
        QPixmap icon = item_icon(item_id);
        if (!icon.isNull()) row.icons.push_back(icon);
      }
      row.text = WidgetText::from(trf("%s: %s", name, listed));
      row.source = WidgetText::from(name);
      rows.push_back(std::move(row));
    }
  }

  // The new orders, pictured by the order board.
  std::int64_t orders = 0;
  for (const Json& entry : *entries) {
    if (entry.is_object() && text_of(entry, "kind") == "orders")
      orders = capped_sum(orders, count_of(entry, "quantity"));
  }
  if (orders > 0) {
    Row row;
    Ref<PlaceableDefinition> board = registry.get_placeable("order_board");
    // Each step of the picture may fail on its own; the row is added below in any case, with text
    // only.
    if (board && thumbnails && models && !board->scene.empty()) {
      const GltfImporter::Result& loaded = models->load(board->scene);
      if (loaded.ok()) {
        if (std::shared_ptr<const QImage> image = thumbnails->get_texture(loaded.scene)) {
          row.icons.push_back(QPixmap::fromImage(*image));
        }
      }
    }
    row.text = WidgetText::from(orders == 1 ? trf("Quadro de pedidos: %d pedido novo", orders)
                                            : trf("Quadro de pedidos: %d pedidos novos", orders));
    row.source =
        WidgetText::from(board ? brotelia::tr(board->display_name) : brotelia::tr("Quadro de pedidos"));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The report is copied but the registry is kept by address, so the registry must stay alive as
// long as this panel can rebuild its lines on a language change. A report that is not an object is
// treated as an empty one.
void FarmWelcomePanel::present(const Json& report, const ContentRegistry& registry) {
  _report = report.is_object() ? report : Json::object();
  _registry = &registry;
  build_lines();
  // Before every other filter, so that a tap closes this panel instead of reaching what lies under it.
  if (qApp) {
    // Qt runs the filter installed last first, so presenting again puts this panel back at the
    // front.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
  }
  open_shop();
}

void FarmWelcomePanel::build_lines() {
  if (!_column) return;
  _lines.clear();
  // Freed later: the language can change from a control's own signal.
  const QObjectList previous = _column->children();  // a copy: the loop takes them out of the list
  for (QObject* child : previous) {
    // The column's children include its layout object, which this cast skips; the layout therefore
    // survives and takes the new lines.
    if (auto* old = qobject_cast<QWidget*>(child)) {
      old->hide();
      _column->layout()->removeWidget(old);
      old->setParent(nullptr);  // out of the panel at once: lookups by name find only the new lines
      old->deleteLater();
    }
  }
  // No registry is set until the first present(), so a language change before that builds nothing.
  if (!_registry) return;

  double away = 0.0;
  if (auto it = _report.find("away_seconds"); it != _report.end() && it->is_number() && !it->is_boolean())
    away = it->get<double>();
  QLabel* away_label = text_label(_column, away_text(away), 18);
  away_label->setObjectName(QStringLiteral("WelcomeAway"));

  std::vector<Row> rows = rows_of(_report, *_registry, _thumbnails, _models.get());
  // When the rows do not fit, one place is given up to the summary line. With two rows more than
  // MAX_ROWS, MAX_ROWS - 1 are shown and three are folded into the summary.
  const std::size_t shown = rows.size() > MAX_ROWS ? MAX_ROWS - 1 : rows.size();
  for (std::size_t i = 0; i < shown; ++i) {
    auto* line = new QWidget(_column);
    line->setObjectName(QStringLiteral("WelcomeRow"));
    auto* box = new QHBoxLayout(line);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    for (const QPixmap& icon : rows[i].icons) picture(line, icon, ICON_SIZE);
    // The line already has its box layout here, so the label lands in it after the pictures.
    QLabel* text = text_label(line, rows[i].text, 17);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _column->layout()->addWidget(line);
    line->show();
    _lines << rows[i].text;
  }
  if (rows.size() > shown) {
    QStringList names;
    for (std::size_t i = shown; i < rows.size(); ++i) {
      // Each source is named once, so two folded sales give a single "Barraca". A row without a
      // source, such as the crop row, adds no name.
      if (!rows[i].source.isEmpty() && !names.contains(rows[i].source)) names << rows[i].source;
    }
    const QString more = WidgetText::from(trf("E mais: %s", names.join(QStringLiteral(", ")).toStdString()));
    QLabel* label = text_label(_column, more, 17);
    label->setObjectName(QStringLiteral("WelcomeMore"));
    _lines << more;
  }
  auto capped = _report.find("capped");
  // Only a real boolean true shows the note; a number or a text in this field is ignored.
  if (capped != _report.end() && capped->is_boolean() && capped->get<bool>()) {
    QLabel* label =
        text_label(_column, WidgetText::from(brotelia::tr("A fazenda cresceu 4 h, o máximo")), 15);
    label->setObjectName(QStringLiteral("WelcomeCapped"));
  }
  queue_layout();
}

// Runs on every preference change and stops early unless the locale differs. The lines are rebuilt
// from the stored report, not edited, since their words were translated and joined when they were
// made.
void FarmWelcomePanel::refresh_language() {
  const QString locale = Translation::locale();
  if (locale == _locale) return;
  _locale = locale;
  _continue->setText(WidgetText::from(brotelia::tr("Voltar à fazenda")));
  build_lines();
}

bool FarmWelcomePanel::eventFilter(QObject* watched, QEvent* event) {
  // A new touch anywhere on the screen closes the panel while it is on top; the touch goes no further.
  // Only the window's own copy counts: the application sees each touch again for every widget.
  if (event->type() == QEvent::TouchBegin && qobject_cast<QWindow*>(watched) && top() == this &&
      isVisible() && window()->windowHandle() == watched) {
    event->accept();
    close_shop();
    return true;
  }
  // All other events, including touches while another dialog is on top, take the base class's
  // normal path.
  return FarmModal::eventFilter(watched, event);
}

}  // namespace brotelia
