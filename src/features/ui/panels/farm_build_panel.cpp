/*
 * Shows the placeables for sale and the owned ones as a grid of cards under category tabs.
 * refresh() discards the tabs and cards and builds them anew for the chosen category, while
 * refresh_availability() keeps them and updates only amounts, reasons and button states. Session
 * signals reach both through queue_refresh(), which merges a burst of changes into one deferred
 * run. Both do nothing while the dialog is hidden, so open_shop() rebuilds after showing it.
 * Placing and restoring aren't done here: the dialog closes and emits a signal with the choice.
 */
#include "features/ui/panels/farm_build_panel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/caps.h"
#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/render/model_library.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/progression/progression_system.h"
#include "features/save/farm_session.h"
#include "features/shop/shop_offer.h"
#include "features/ui/farm_skin.h"
#include "features/ui/flow_layout.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/placeable_thumbnail_cache.h"
#include "features/ui/widget_text.h"

namespace brotelia {

// Three missing of an item with a plural name read "Faltam 3" and the plural; one missing, or an
// item without a plural, takes the singular name. An id the registry doesn't know is shown itself,
// in lower case.
QString FarmBuildPanel::missing_material_text(const ContentRegistry& registry, const std::string& item_id,
                                              std::int64_t missing) {
  const Ref<ItemDefinition> item = registry.get_item(item_id);
  std::string name = item_id;
  if (item) {
    name = missing != 1 && !item->display_name_plural.empty() ? brotelia::tr(item->display_name_plural)
                                                              : brotelia::tr(item->display_name);
  }
  name = utf8_lower(name);
  return WidgetText::from(missing == 1 ? brotelia::trf("Falta %d %s", missing, name)
                                       : brotelia::trf("Faltam %d %s", missing, name));
}

namespace {

constexpr const char* BASKET_PICTURE = "assets/icons/tools/basket.png";
// Dynamic properties that each cost chip carries, so refresh_availability() can update it without
// going back to the definition. An empty item marks the chip for coins.
constexpr const char* CHIP_TITLE = "chip_title";
constexpr const char* CHIP_NEEDED = "chip_needed";
constexpr const char* CHIP_ITEM = "chip_item";

// The rules are tied to the object name, so the frames and labels inside the card don't inherit
// its box. The outline comes as a second rule for the same name, and being later it wins over the
// border of the first.
QString card_style(const QString& name, bool outlined) {
  const QString box = FarmSkin::enamel(QColor(0xff, 0xf0, 0xcc), QColor(0xdc, 0xa7, 0x67), 14);
  QString style = QStringLiteral("QFrame#%1 { %2 }").arg(name, box);
  if (outlined) {
    style += QStringLiteral(" QFrame#%1 { border: 2px solid %2; }").arg(name, FarmSkin::css(FarmSkin::INK));
  }
  return style;
}

QLabel* text(QWidget* parent, QBoxLayout* box, const QString& value, int size) {
  auto* label = new QLabel(value, parent);
  WidgetText::set_pixel_font(label, size);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::INK)));
  // Without a box the label is only created, and the caller puts it in place, as refresh() does
  // with the empty text.
  if (box) box->addWidget(label);
  return label;
}

void set_colour(QLabel* label, const QColor& colour) {
  const QString style = QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(colour));
  // Setting a style sheet makes Qt work out the widget's style again, even for the same text.
  // Skipping equal ones keeps the frequent availability updates cheap.
  if (label->styleSheet() != style) label->setStyleSheet(style);
}

// Detached at once (the names are free for the new controls), freed once the event that may have
// come from one of them is over.
void discard(QWidget* widget) {
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

QPushButton* card_button(QWidget* parent, QBoxLayout* box, const QString& name, const QString& label) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setMinimumHeight(42);
  FarmSkin::primary(button);
  box->addWidget(button);
  return button;
}

}  // namespace

FarmBuildPanel::FarmBuildPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  setObjectName(QStringLiteral("BuildPanel"));
  build(WidgetText::from(brotelia::tr("Construir")), BUILD_WIDTH, QStringLiteral("CloseBuildButton"));
  _balance = wallet();
  if (_balance) _balance->setObjectName(QStringLiteral("BuildBalance"));
  _thumbnails = new PlaceableThumbnailCache(this);

  _tab_row = new QWidget(content);
  _tab_row->setObjectName(QStringLiteral("BuildCategory"));
  new FlowLayout(_tab_row, 8, 8);
  _tab_row->layout()->setContentsMargins(0, 0, 0, 0);
  add_to_layout(content, _tab_row);

  _owned_row = new QWidget(content);
  _owned_row->setObjectName(QStringLiteral("OwnedTabs"));
  auto* owned = new QHBoxLayout(_owned_row);
  owned->setContentsMargins(0, 0, 0, 0);
  owned->setSpacing(8);
  add_to_layout(content, _owned_row);

  _scroll = new QScrollArea(content);
  _scroll->setObjectName(QStringLiteral("BuildScroll"));
  _scroll->setMinimumHeight(360);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea#BuildScroll { background: transparent; }"));
  // Created without a parent because setWidget() below hands it over to the scroll area.
  _grid_host = new QWidget();
  _grid_host->setObjectName(QStringLiteral("BuildCards"));
  _grid_host->setStyleSheet(QStringLiteral("QWidget#BuildCards { background: transparent; }"));
  _grid = new QGridLayout(_grid_host);
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setHorizontalSpacing(CARD_GAP);
  _grid->setVerticalSpacing(CARD_GAP);
  _grid->setAlignment(Qt::AlignTop);
  _scroll->setWidget(_grid_host);
  _scroll->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget(), which turns the automatic background on for the widget it is given.
  _grid_host->setAutoFillBackground(false);
  add_to_layout(content, _scroll);

  _status = new QLabel(content);
  _status->setObjectName(QStringLiteral("BuildPurchaseStatus"));
  _status->setWordWrap(true);
  WidgetText::set_pixel_font(_status, 14);
  set_colour(_status, REASON_COLOR);
  add_to_layout(content, _status);
}

FarmBuildPanel::~FarmBuildPanel() = default;

const std::string& FarmBuildPanel::current_category() const {
  // The names are turned into strings once, so that a reference can be returned. The entries are
  // written out one by one: a new category must be added here too, or its name would stay empty.
  static const std::array<std::string, CATEGORIES.size()> names = {
      CATEGORIES[0], CATEGORIES[1], CATEGORIES[2], CATEGORIES[3], CATEGORIES[4]};
  return names[static_cast<std::size_t>(_category)];
}

void FarmBuildPanel::configure(FarmSession& session) {
  _session = &session;
  // Drops the links to an earlier session before any are made to the new one.
  _links.clear();
  // Stock, coins, offers and levels alter only what the existing cards say, so these signals ask
  // for the light update.
  auto availability = [this] { queue_refresh(false); };
  _links.emplace_back(session.inventory.changed.connect(availability));
  _links.emplace_back(session.economy.changed.connect([this] { queue_refresh(false); }));
  _links.emplace_back(session.buildings.availability_changed.connect(availability));
  _links.emplace_back(session.shop.availability_changed.connect(availability));
  _links.emplace_back(session.progression.level_up.connect(
      [this](std::int64_t, const std::vector<std::string>&) { queue_refresh(false); }));
  // Placing, removing and upgrading change which cards exist, their counts or their pictures, so
  // the cards have to be built again.
  auto full = [this](const std::string&) { queue_refresh(true); };
  _links.emplace_back(session.buildings.placed.connect(full));
  _links.emplace_back(session.buildings.removed.connect(full));
  _links.emplace_back(session.buildings.upgraded.connect(full));
  refresh();
}

// Notes which kind of update is wanted and schedules one run for all requests until then. A
// purchase that changes coins, stock and the placed objects raises both flags but leads to a
// single call of run_queued().
void FarmBuildPanel::queue_refresh(bool full) {
  // Read before the flag is set below; afterwards it would be true every time and nothing would
  // ever be scheduled.
  const bool scheduled = _full_queued || _availability_queued;
  (full ? _full_queued : _availability_queued) = true;
  if (scheduled) return;
  driver().call_deferred(this, [this] { run_queued(); });
}

void FarmBuildPanel::run_queued() {
  const bool full = _full_queued;
  const bool availability = _availability_queued;
  // Cleared before the work starts, so a change reported during the refresh schedules a new run
  // instead of being lost.
  _full_queued = _availability_queued = false;
  // The full rebuild ends with an availability update of its own, so it covers both requests.
  if (full) {
    refresh();
  } else if (availability) {
    refresh_availability();
  }
}

void FarmBuildPanel::open_shop() {
  // Shown first, because refresh() returns at once while the dialog is invisible.
  FarmModal::open_shop();
  refresh();
}

void FarmBuildPanel::close_shop() {
  FarmModal::close_shop();
}

// A name that isn't in the list leaves the current tab as it is. Choosing the current category
// again still rebuilds the cards.
void FarmBuildPanel::select_category(const std::string& category) {
  for (std::size_t i = 0; i < CATEGORIES.size(); ++i) {
    if (category == CATEGORIES[i]) {
      _category = static_cast<int>(i);
      refresh();
      return;
    }
  }
}

void FarmBuildPanel::select_owned(bool storage) {
  // Set before the category is chosen, as the refresh inside reads it to pick between placed and
  // stored objects.
  _storage = storage;
  select_category("owned");
}

void FarmBuildPanel::open_definition(const Ref<PlaceableDefinition>& definition) {
  if (!_session || !definition) return;
  const IslandObjects* objects = _session->grid.objects();
  // The catalog has to hold this very definition under its id; another object with the same id is
  // refused.
  if (!objects || !objects->catalog() || objects->catalog()->find(definition->id) != definition) return;
  int index = -1;
  // The last category is left out of the search. A definition that matches none of the others
  // doesn't open the dialog.
  for (std::size_t i = 0; i + 1 < CATEGORIES.size(); ++i) {
    if (definition->category == CATEGORIES[i]) index = static_cast<int>(i);
  }
  if (index < 0) return;
  // Set directly rather than through select_category(), since open_shop() does the one rebuild
  // that is needed.
  _category = index;
  open_shop();
  const std::string id = definition->id;
  // Deferred so that the new cards can be laid out before one is scrolled to. It goes by id
  // because the cards may be built again in the meantime.
  driver().call_deferred(this, [this, id] { reveal(id); });
}

bool FarmBuildPanel::is_locked(const PlaceableDefinition& definition) const {
  return _session->progression.level() < definition.unlock_level;
}

// Gives an empty pixmap when the level has no scene, the model fails to load or no image comes
// back. Callers test for that and leave the picture out.
QPixmap FarmBuildPanel::thumbnail(const PlaceableDefinition& definition, int level) {
  const std::string& scene = definition.scene_at(level);
  if (scene.empty()) return {};
  const GltfImporter::Result& loaded = models().load(scene);
  if (!loaded.ok()) return {};
  std::shared_ptr<const QImage> image = _thumbnails->get_texture(loaded.scene);
  return image ? QPixmap::fromImage(*image) : QPixmap();
}

QPixmap FarmBuildPanel::material_picture(const std::string& item_id) {
  const Ref<ItemDefinition> item = _session->registry->get_item(item_id);
  if (!item) return {};
  // The ready icon is preferred; only an item without one, but with an icon scene, has its model
  // loaded for a thumbnail.
  QPixmap icon = ItemPictures::get(*item, 44);
  if (!icon.isNull() || item->icon_scene.empty()) return icon;
  const GltfImporter::Result& loaded = models().load(item->icon_scene);
  if (!loaded.ok()) return {};
  std::shared_ptr<const QImage> image = _thumbnails->get_texture(loaded.scene, item->icon_materials);
  return image ? QPixmap::fromImage(*image) : QPixmap();
}

// ---- the full rebuild ----

void FarmBuildPanel::refresh() {
  if (!_session || !isVisible()) return;
  QString remembered;
  // The focused control may be about to be discarded. Its name is kept because the rebuilt control
  // gets the same one, and restore_focus() finds it by that.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
    remembered = focused->objectName();
  }
  for (QWidget* card : _cards) discard(card);
  // _cards and _card_data refer to the same frames, so they are emptied together; a remaining
  // entry would point to a widget that is soon deleted.
  _cards.clear();
  _card_data.clear();
  _outlined.clear();
  // takeAt() passes the layout item to the caller, who has to delete it; the widget in it is a
  // separate object.
  while (QLayoutItem* item = _grid->takeAt(0)) {
    if (QWidget* widget = item->widget()) discard(widget);
    delete item;
  }
  rebuild_tabs();
  if (_balance) _balance->setText(QString::number(_session->economy.get_balance()));

  const IslandObjects* objects = _session->grid.objects();
  const std::vector<Ref<PlaceableDefinition>> definitions = objects && objects->catalog()
                                                                ? objects->catalog()->definitions
                                                                : std::vector<Ref<PlaceableDefinition>>{};
  const std::string& category = current_category();
  if (category == "owned") {
    // Owned objects are gathered by definition, in catalog order: three placed objects of one kind
    // make one card marked ×3. Kinds with nothing in the chosen view get no card.
    for (const Ref<PlaceableDefinition>& definition : definitions) {
      if (!definition) continue;
      std::vector<std::string> group;
      if (_storage) {
        for (const std::string& id : objects->stored_ids()) {
          const std::optional<Json> entry = objects->stored_entry(id);
          // Stored entries are JSON, so an entry that is absent, isn't an object or has no
          // definition id simply matches nothing.
          if (entry && entry->is_object() && entry->value("def_id", std::string()) == definition->id) {
            group.push_back(id);
          }
        }
      } else {
        for (const std::string& id : objects->placed_ids()) {
          if (objects->definition_id_of(id) == definition->id) group.push_back(id);
        }
      }
      if (!group.empty()) build_owned_card(definition, group);
    }
  } else {
    for (const Ref<PlaceableDefinition>& definition : definitions) {
      // Granted placeables aren't offered for sale, and the tab count in rebuild_tabs() leaves
      // them out by the same test.
      if (definition && definition->category == category && !definition->granted) build_sale_card(definition);
    }
  }
  // The text goes into _cards, so it is placed and discarded like a card, but not into _card_data,
  // so the state updates pass it by.
  if (_cards.empty()) {
    QLabel* empty = text(_grid_host, nullptr, WidgetText::from(brotelia::tr(EMPTY_TEXT)), 16);
    empty->setObjectName(QStringLiteral("BuildEmpty"));
    _cards.push_back(empty);
  }
  place_cards();
  // New sale cards come with empty quantities and reasons; this fills them in and sets the
  // buttons.
  refresh_availability();
  FarmSkin::clickable_tree(this);
  driver().call_deferred(this, [this] { trap_focus(); });
  // Queued after trap_focus(), once the new controls are in place.
  if (!remembered.isEmpty()) driver().call_deferred(this, [this, remembered] { restore_focus(remembered); });
}

// Empties both tab rows and fills them from the current counts. This often runs from the click of
// a tab that is itself being replaced, which discard() allows for by deleting late.
void FarmBuildPanel::rebuild_tabs() {
  for (QWidget* row : {_tab_row, _owned_row}) {
    while (QLayoutItem* item = row->layout()->takeAt(0)) {
      if (QWidget* widget = item->widget()) discard(widget);
      delete item;
    }
  }
  const IslandObjects* objects = _session->grid.objects();
  const std::vector<Ref<PlaceableDefinition>> definitions = objects && objects->catalog()
                                                                ? objects->catalog()->definitions
                                                                : std::vector<Ref<PlaceableDefinition>>{};
  auto make_tab = [this](QWidget* row, const QString& name, const QString& label, const QPixmap& icon,
                         bool pressed) {
    auto* tab = new QPushButton(label, row);
    tab->setObjectName(name);
    tab->setCheckable(true);
    tab->setChecked(pressed);
    tab->setMinimumHeight(42);
    WidgetText::set_pixel_font(tab, 15);
    if (!icon.isNull()) {
      tab->setIcon(QIcon(icon));
      tab->setIconSize(QSize(24, 24));
    }
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row->layout()->addWidget(tab);
    // A child added to a parent that is already visible stays hidden until it is shown.
    tab->show();
    return tab;
  };
  for (std::size_t i = 0; i < CATEGORIES.size(); ++i) {
    const std::string category = CATEGORIES[i];
    std::size_t count = 0;
    QPixmap icon;
    // The tab for owned objects is there even with a count of 0, while a sale category with
    // nothing to offer gets no tab.
    if (category == "owned") {
      count = objects ? objects->placed_count() + objects->stored_count() : 0;
      icon = ItemPictures::get(BASKET_PICTURE, 24);
    } else {
      Ref<PlaceableDefinition> first;
      for (const Ref<PlaceableDefinition>& definition : definitions) {
        if (!definition || definition->category != category || definition->granted) continue;
        if (!first) first = definition;
        ++count;
      }
      if (count == 0) continue;
      // The first definition for sale lends the tab its picture, at level 1. It can't be null
      // here, since the count is above 0.
      icon = thumbnail(*first, 1);
    }
    // The name is built from the category, and restore_focus() relies on it to find the current
    // tab.
    QPushButton* tab = make_tab(
        _tab_row, QStringLiteral("Category_") + WidgetText::from(category),
        WidgetText::from(brotelia::trf("%s (%d)", brotelia::tr(TITLES[i]), static_cast<std::int64_t>(count))),
        icon, static_cast<int>(i) == _category);
    connect(tab, &QPushButton::clicked, this, [this, category] { select_category(category); });
  }
  const bool owned = current_category() == "owned";
  _owned_row->setVisible(owned);
  _tab_row->show();
  if (owned) {
    const auto placed = static_cast<std::int64_t>(objects ? objects->placed_count() : 0);
    const auto stored = static_cast<std::int64_t>(objects ? objects->stored_count() : 0);
    QPushButton* island =
        make_tab(_owned_row, QStringLiteral("OwnedPlaced"),
                 WidgetText::from(brotelia::trf("%s (%d)", brotelia::tr("Na ilha"), placed)), {}, !_storage);
    QPushButton* depot =
        make_tab(_owned_row, QStringLiteral("OwnedStorage"),
                 WidgetText::from(brotelia::trf("%s (%d)", brotelia::tr("Depósito"), stored)), {}, _storage);
    connect(island, &QPushButton::clicked, this, [this] { select_owned(false); });
    connect(depot, &QPushButton::clicked, this, [this] { select_owned(true); });
  }
}

QWidget* FarmBuildPanel::card_frame(const Ref<PlaceableDefinition>& definition, const QString& title,
                                    int level, bool sale, QBoxLayout** box_out) {
  // Makes the part that sale and owned cards have in common: title, picture and size. The frame is
  // entered in _cards here, but the caller adds the matching Card to _card_data once its buttons
  // exist. The layout goes back through box_out for the caller to continue.
  auto* frame = new QFrame(_grid_host);
  // Made unique by the definition id, because the style sheet selects the frame by this name and
  // reveal() styles it again by the same one.
  const QString name = QStringLiteral("BuildCard_") + WidgetText::from(definition->id);
  frame->setObjectName(name);
  frame->setStyleSheet(card_style(name, false));
  frame->setMinimumWidth(190);
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* box = new QVBoxLayout(frame);
  box->setContentsMargins(8, 8, 8, 8);
  box->setSpacing(4);
  QLabel* heading = text(frame, box, title, 17);
  heading->setObjectName(QStringLiteral("BuildTitle"));
  heading->setAlignment(Qt::AlignCenter);
  heading->setMinimumHeight(23);
  auto* image = new QLabel(frame);
  image->setObjectName(QStringLiteral("BuildPicture"));
  image->setFixedHeight(80);
  image->setAlignment(Qt::AlignCenter);
  const QPixmap pixmap = thumbnail(*definition, level);
  if (!pixmap.isNull())
    image->setPixmap(pixmap.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  box->addWidget(image);
  // Only sale cards tell how many are owned; an owned card has its count in the title.
  if (sale) {
    const IslandObjects* objects = _session->grid.objects();
    const auto owned = static_cast<std::int64_t>(objects ? objects->count_of_kind(definition->id) : 0);
    text(frame, box, WidgetText::from(brotelia::trf("Tem: %d", owned)), 14)
        ->setObjectName(QStringLiteral("BuildOwned"));
  }
  const std::string size = fill("▦ %d×%d", definition->footprint.x, definition->footprint.y);
  text(frame, box, WidgetText::from(brotelia::trf("Ocupa: %s", size)), 14)
      ->setObjectName(QStringLiteral("BuildSize"));
  *box_out = box;
  _cards.push_back(frame);
  return frame;
}

void FarmBuildPanel::build_owned_card(const Ref<PlaceableDefinition>& definition,
                                      const std::vector<std::string>& group) {
  // The group must not be empty: its first object decides the level shown, and in storage it is
  // also the one brought back.
  const IslandObjects* objects = _session->grid.objects();
  int level = 1;
  if (_storage) {
    const std::optional<Json> entry = objects->stored_entry(group.front());
    if (entry && entry->is_object() && (*entry)["level"].is_number()) level = (*entry)["level"].get<int>();
  } else {
    level = objects->level_of(group.front());
  }
  // Kept within the levels the definition has, so a level of 7 where 3 is the highest shows the
  // picture for 3.
  level = std::clamp(level, 1, definition->max_level());
  QBoxLayout* box = nullptr;
  const std::string title = brotelia::trf("%s ×%d", brotelia::tr(definition->display_name),
                                          static_cast<std::int64_t>(group.size()));
  QWidget* frame = card_frame(definition, WidgetText::from(title), level, false, &box);
  Card card;
  card.definition = definition;
  card.frame = frame;
  // Matters in the storage view, where a kind may have no object on the island to highlight. In
  // the island view the group itself consists of placed objects.
  bool on_island = false;
  for (const std::string& id : objects->placed_ids()) {
    if (objects->definition_id_of(id) == definition->id) {
      on_island = true;
      break;
    }
  }
  box->addStretch(1);
  QPushButton* highlight =
      card_button(frame, box, QStringLiteral("Highlight_") + WidgetText::from(definition->id),
                  WidgetText::from(brotelia::tr("Destacar no mapa")));
  highlight->setEnabled(on_island);
  connect(highlight, &QPushButton::clicked, this, [this, definition] {
    // Closed before the signal, so listeners act with the dialog out of the way.
    close_shop();
    highlight_requested.emit(definition);
  });
  if (_storage) {
    QLabel* price =
        text(frame, box, WidgetText::from(brotelia::tr("Custo") + ": " + brotelia::tr("Grátis")), 14);
    price->setObjectName(QStringLiteral("RestorePrice"));
    card.restore = card_button(frame, box, QStringLiteral("RestoreGroup_") + WidgetText::from(definition->id),
                               WidgetText::from(brotelia::tr("Recolocar 1")));
    const std::string stored_id = group.front();
    connect(card.restore, &QPushButton::clicked, this, [this, definition, stored_id] {
      // Asked again at the click, as the game may have stopped being active since the button was
      // last updated.
      if (!_session->buildings.is_active()) return;
      close_shop();
      // Names the stored object to bring back; a sale card emits the same signal without a stored
      // id.
      selected.emit(definition, stored_id);
    });
  }
  _card_data.push_back(std::move(card));
}

// Adds the costs, the reason line and the two buttons to the common frame. Quantities, reasons and
// button states are left for refresh_availability(), so nothing that changes is worked out here.
void FarmBuildPanel::build_sale_card(const Ref<PlaceableDefinition>& definition) {
  QBoxLayout* box = nullptr;
  QWidget* frame =
      card_frame(definition, WidgetText::from(brotelia::tr(definition->display_name)), 1, true, &box);
  const QString id = WidgetText::from(definition->id);
  Card card;
  card.definition = definition;
  card.frame = frame;

  auto* chips = new QWidget(frame);
  chips->setObjectName(QStringLiteral("Costs_") + id);
  chips->setMinimumHeight(34);
  new FlowLayout(chips, 4, 4);
  chips->layout()->setContentsMargins(0, 0, 0, 0);
  // Builds one chip with its picture, or the fallback text when there is none. The needed amount
  // and the item id are stored on the chip, and its quantity label stays empty for now.
  auto add_chip = [&](const QString& name, const QPixmap& picture, const QString& title,
                      const QString& fallback, const std::string& item, std::int64_t needed) {
    auto* chip = new QFrame(chips);
    chip->setObjectName(name);
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A small box: the layout's margins of 4 are its whole padding.
    chip->setStyleSheet(
        QStringLiteral("QFrame#%1 { %2 padding: 0px; }")
            .arg(name, FarmSkin::enamel(QColor(0xff, 0xf7, 0xdb), QColor(0xdc, 0xa7, 0x67), 6)));
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(4);
    auto* image = new QLabel(chip);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setFixedHeight(22);
    if (!picture.isNull()) {
      image->setPixmap(picture.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
      image->setText(fallback);
      WidgetText::set_pixel_font(image, 12);
    }
    line->addWidget(image);
    auto* value = new QLabel(chip);
    value->setObjectName(QStringLiteral("Quantity"));
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    WidgetText::set_pixel_font(value, 13);
    line->addWidget(value);
    chip->setProperty(CHIP_TITLE, title);
    chip->setProperty(CHIP_NEEDED, QVariant::fromValue<qlonglong>(needed));
    chip->setProperty(CHIP_ITEM, WidgetText::from(item));
    chips->layout()->addWidget(chip);
    card.chips.push_back(chip);
  };
  // Coins come first and name no item, which later makes the chip compare with the balance instead
  // of the stock.
  add_chip(QStringLiteral("CostCoins_") + id, QPixmap(FarmSkin::asset(QString::fromLatin1(FarmSkin::COIN))),
           WidgetText::from(brotelia::tr("Moedas")), {}, {}, definition->cost_coins);
  for (const auto& [item_id, count] : definition->cost_materials) {
    const Ref<ItemDefinition> item = _session->registry->get_item(item_id);
    const QString name = WidgetText::from(item ? brotelia::tr(item->display_name) : item_id);
    add_chip(QStringLiteral("Cost_") + WidgetText::from(item_id) + QLatin1Char('_') + id,
             material_picture(item_id), name, name, item_id, count);
  }
  box->addWidget(chips);

  card.reason = text(frame, box, {}, 13);
  card.reason->setObjectName(QStringLiteral("BuildReason_") + id);
  card.reason->setMinimumHeight(32);
  set_colour(card.reason, REASON_COLOR);
  box->addStretch(1);

  card.buy_missing = card_button(frame, box, QStringLiteral("BuyMissing_") + id, {});
  WidgetText::set_pixel_font(card.buy_missing, 13);
  // Its text is longer than the others: narrow side padding keeps it whole on a narrow card.
  card.buy_missing->setStyleSheet(
      card.buy_missing->styleSheet() +
      QStringLiteral("QPushButton, QPushButton:disabled, QPushButton:hover, QPushButton:pressed "
                     "{ padding-left: 0px; padding-right: 0px; }"));
  // A disabled button emits no clicked signal. The filter catches the press instead, so
  // eventFilter() can say why the purchase isn't possible.
  card.buy_missing->installEventFilter(this);
  const std::string def_id = definition->id;
  connect(card.buy_missing, &QPushButton::clicked, this, [this, def_id] { press_buy_missing(def_id); });
  // Touch runs the same function as a click, and that function tests for itself whether the button
  // is enabled.
  PointerGestures::set_touch_action(card.buy_missing, [this, def_id] { press_buy_missing(def_id); });

  card.place =
      card_button(frame, box, QStringLiteral("Build_") + id, WidgetText::from(brotelia::tr("Colocar")));
  connect(card.place, &QPushButton::clicked, this, [this, definition] {
    // Coins or stock may have changed since the last update of the button, which runs deferred, so
    // the price is tested again.
    if (!_session->buildings.can_afford(definition)) return;
    close_shop();
    selected.emit(definition, std::string());
  });
  // Moved last, after all the pointers are set, because the state updates go through _card_data.
  _card_data.push_back(std::move(card));
}

void FarmBuildPanel::place_cards() {
  // Taken out first because adding a widget doesn't remove its old place in the grid. The widgets
  // themselves are kept, so a change of columns needs no rebuild.
  for (QWidget* card : _cards) _grid->removeWidget(card);
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    // Cards fill row by row: with 3 columns, index 4 goes to row 1, column 1.
    const int row = static_cast<int>(i) / _columns;
    const int column = static_cast<int>(i) % _columns;
    _grid->addWidget(_cards[i], row, column);
    // Shown now rather than when the layout gets round to it, so the states are right at once.
    _cards[i]->show();
  }
  // Columns no longer used get stretch 0; otherwise, after going from 3 to 2, the empty third
  // would still claim its share of the width.
  for (int c = 0; c < COLUMNS; ++c) _grid->setColumnStretch(c, c < _columns ? 1 : 0);
}

void FarmBuildPanel::adapt_layout(double width, bool compact) {
  // A compact width of 450 gives 460 / 220 = 2 columns, if COLUMNS allows that many, and a width
  // of 200 still gives 1. Outside compact mode the number is fixed.
  const int columns = compact ? std::clamp(static_cast<int>((width + 10) / 220), 1, COLUMNS) : COLUMNS;
  // Resizing within the same number of columns leaves the grid alone.
  if (columns == _columns) return;
  _columns = columns;
  place_cards();
}

// ---- states and texts ----

std::int64_t FarmBuildPanel::missing_cost(const Ref<PlaceableDefinition>& definition,
                                          bool* something_missing) const {
  // Prices what the stock lacks: 10 needed with 4 in stock at a price of 3 makes 6 × 3 = 18. The
  // building's own price in coins isn't included.
  bool missing_any = false;
  std::int64_t cost = 0;
  if (_session && definition) {
    for (const auto& [item_id, needed] : definition->cost_materials) {
      const std::int64_t missing =
          std::max<std::int64_t>(0, needed - _session->inventory.get_quantity(item_id));
      if (missing == 0) continue;
      missing_any = true;
      // A material without an offer still counts as missing but adds nothing to the cost, so a
      // cost of 0 doesn't mean that everything is there. Callers have to look at
      // something_missing.
      if (const Ref<ShopOffer> offer = _session->registry->get_offer(item_id)) {
        // The capped arithmetic stops at a limit instead of overflowing on huge amounts.
        cost = capped_add(cost, capped_mul(missing, offer->buy_price));
      }
    }
  }
  if (something_missing) *something_missing = missing_any;
  return cost;
}

namespace {

std::string shortfall_text(std::int64_t coins) {
  return coins == 1 ? brotelia::trf("Falta %d moeda", coins) : brotelia::trf("Faltam %d moedas", coins);
}

}  // namespace

// Names the first obstacle to placing, in a fixed order: game not active, level, coins, then
// materials. When both coins and a material are short, only the coins are mentioned. Empty text
// means that none was found.
QString FarmBuildPanel::build_reason(const Ref<PlaceableDefinition>& definition) const {
  if (!_session || !definition) return {};
  if (!_session->buildings.is_active()) return WidgetText::from(brotelia::tr("Jogo pausado"));
  if (is_locked(*definition)) return WidgetText::from(brotelia::trf("Nível %d", definition->unlock_level));
  // A price of 50 with a balance of 42 leaves 8 short; zero or less means the coins suffice.
  const std::int64_t short_coins = definition->cost_coins - _session->economy.get_balance();
  if (short_coins > 0) return WidgetText::from(shortfall_text(short_coins));
  for (const auto& [item_id, needed] : definition->cost_materials) {
    const std::int64_t missing = needed - _session->inventory.get_quantity(item_id);
    if (missing <= 0) continue;
    return missing_material_text(*_session->registry, item_id, missing);
  }
  return {};
}

// Explains why the missing materials can't be bought. Activity and level are tested first, and the
// rest is the build system's quote put into words, with empty text for a quote that succeeds.
QString FarmBuildPanel::missing_reason(const Ref<PlaceableDefinition>& definition) const {
  if (!_session || !definition) return {};
  if (!_session->buildings.is_active()) return WidgetText::from(brotelia::tr("Jogo pausado"));
  if (is_locked(*definition)) return WidgetText::from(brotelia::trf("Nível %d", definition->unlock_level));
  using R = ShopSystem::Result;
  switch (_session->buildings.quote_missing_materials(definition).result) {
    case R::SUCCESS:
      return {};
    case R::INSUFFICIENT_COINS: {
      // Counts the materials and the building's price together: 18 + 50 with a balance of 60 is 8
      // short. At least 1 is shown, so the text never speaks of zero or negative coins.
      const std::int64_t shortfall = std::max<std::int64_t>(
          1, capped_add(missing_cost(definition), definition->cost_coins) - _session->economy.get_balance());
      return WidgetText::from(shortfall_text(shortfall));
    }
    case R::LOCKED:
      return WidgetText::from(brotelia::tr("Alcance o nível indicado para comprar."));
    case R::PAUSED:
      return WidgetText::from(brotelia::tr("Jogo pausado"));
    case R::INVENTORY_REJECTED:
      return WidgetText::from(brotelia::tr("Celeiro cheio"));
    case R::BALANCE_LIMIT:
      return WidgetText::from(brotelia::tr("Valor ultrapassa o limite de moedas."));
    case R::BUSY:
      return WidgetText::from(brotelia::tr("Concluindo transação."));
    default:
      // Results without a text of their own end up here, so a new one still gives the player an
      // answer.
      return WidgetText::from(brotelia::tr("Item não disponível para esta operação."));
  }
}

// Updates the existing cards in place, which keeps focus and scroll position where a rebuild would
// lose them. Owned cards lack most of the controls, hence the null tests on each.
void FarmBuildPanel::refresh_availability() {
  if (!_session || !isVisible()) return;
  // A message from show_missing() lasts only until the next update, as its reason may no longer
  // hold.
  _status->clear();
  if (_balance) _balance->setText(QString::number(_session->economy.get_balance()));
  const BuildSystem& build = _session->buildings;
  const bool active = build.is_active();
  for (Card& card : _card_data) {
    const Ref<PlaceableDefinition>& definition = card.definition;
    for (QWidget* chip : card.chips) {
      const std::string item = chip->property(CHIP_ITEM).toString().toStdString();
      const std::int64_t needed = chip->property(CHIP_NEEDED).toLongLong();
      // The chip without an item is the one for coins.
      const std::int64_t have =
          item.empty() ? _session->economy.get_balance() : _session->inventory.get_quantity(item);
      auto* value = chip->findChild<QLabel*>(QStringLiteral("Quantity"));
      value->setText(WidgetText::from(fill("%d/%d", have, needed)));
      set_colour(value, have < needed ? REASON_COLOR : FarmSkin::INK);
      chip->setToolTip(WidgetText::from(
          fill("%s: %d/%d", chip->property(CHIP_TITLE).toString().toStdString(), have, needed)));
    }
    if (card.reason) card.reason->setText(build_reason(definition));
    if (card.buy_missing) {
      bool something_missing = false;
      const std::int64_t cost = missing_cost(definition, &something_missing);
      // The build system is asked for a quote only when something is missing.
      const bool available = something_missing &&
                             build.quote_missing_materials(definition).result == ShopSystem::Result::SUCCESS;
      // Hiding a focused button moves the focus on at once: decide where it goes first.
      const bool had_focus = card.buy_missing->hasFocus();
      // Hidden when nothing is missing, but visible and disabled when something is missing and
      // can't be bought, so that a press can still bring up the reason.
      card.buy_missing->setVisible(something_missing);
      card.buy_missing->setEnabled(available);
      card.buy_missing->setText(WidgetText::from(brotelia::trf("Comprar o que falta (%d)", cost)));
      card.buy_missing->setToolTip(available ? QString() : missing_reason(definition));
      if (had_focus && !available) {
        const QString name = QStringLiteral("Build_") + WidgetText::from(definition->id);
        // Focus goes on to the place button of the same card. It is deferred because that button
        // gets its enabled state only further down; if it ends up disabled, restore_focus() turns
        // to the tab.
        driver().call_deferred(this, [this, name] { restore_focus(name); });
      }
    }
    if (card.place) {
      card.place->setEnabled(build.can_afford(definition));
      card.place->setText(is_locked(*definition)
                              ? WidgetText::from(brotelia::trf("Nível %d", definition->unlock_level))
                              : WidgetText::from(brotelia::tr("Colocar")));
      card.place->setToolTip(build_reason(definition));
    }
    // Bringing back a stored object costs nothing, so it depends only on the game being active.
    if (card.restore) card.restore->setEnabled(active);
  }
  // Deferred until the button states above are set, since they decide which controls can take the
  // focus.
  driver().call_deferred(this, [this] { trap_focus(); });
}

// Shared by click and touch. The card is looked up by id, so the handlers hold no pointer to a
// card that a rebuild may have replaced.
void FarmBuildPanel::press_buy_missing(const std::string& id) {
  for (Card& card : _card_data) {
    // Owned cards have no such button and are passed over.
    if (!card.buy_missing || card.definition->id != id) continue;
    if (!card.buy_missing->isEnabled()) {
      show_missing(id);
    } else {
      // The cards aren't updated here; the stock and coin signals queue that.
      _session->buildings.buy_missing_materials(card.definition);
    }
    return;
  }
}

void FarmBuildPanel::show_missing(const std::string& id) {
  for (Card& card : _card_data) {
    if (card.definition->id != id) continue;
    const QString why = missing_reason(card.definition);
    // Shown in the status line and also on the card, where it replaces the reason for not placing.
    // The next availability update clears the first and restores the second.
    _status->setText(why);
    if (card.reason) card.reason->setText(why);
    return;
  }
}

void FarmBuildPanel::restore_focus(const QString& name) {
  // Runs deferred, so the dialog may have been closed or covered by another one by now; taking the
  // focus then would pull it away from the dialog on top.
  if (!isVisible() || FarmModal::top() != this) return;
  QWidget* target = findChild<QWidget*>(name);
  // The wanted control may be gone, hidden or disabled after the rebuild. The current tab serves
  // as a fallback so that keyboard users don't lose their place.
  if (!target || !target->isVisible() || !target->isEnabled()) {
    target = findChild<QWidget*>(QStringLiteral("Category_") + WidgetText::from(current_category()));
  }
  if (target && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

// Outlines the card of one definition, scrolls to it and puts the focus on its place button. Only
// sale cards qualify, as the others have no such button.
void FarmBuildPanel::reveal(const std::string& id) {
  if (!isVisible()) return;
  for (Card& card : _card_data) {
    if (!card.place || card.definition->id != id) continue;
    // Lasts until the next full rebuild, which creates the frames without the outline and clears
    // _outlined.
    card.frame->setStyleSheet(card_style(card.frame->objectName(), true));
    _outlined = id;
    _scroll->ensureWidgetVisible(card.frame);
    // A disabled button can't take the focus, so a card that can't be placed yet is only outlined
    // and scrolled to.
    if (card.place->isEnabled()) card.place->setFocus(Qt::OtherFocusReason);
    return;
  }
}

bool FarmBuildPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (Card& card : _card_data) {
      // Owned cards hold a null button here, which never equals the watched object.
      if (card.buy_missing != watched) continue;
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!card.buy_missing->isEnabled() && mouse->button() == Qt::LeftButton) {
        show_missing(card.definition->id);
        // The press ends here once it has been answered. Other mouse buttons and enabled buttons
        // go on to the base class, and an enabled button then emits its usual click.
        return true;
      }
      break;
    }
  }
  return FarmModal::eventFilter(watched, event);
}

void FarmBuildPanel::changeEvent(QEvent* event) {
  // Card and tab texts are translated when they are built, so a new language needs a full rebuild.
  // A hidden dialog catches up when it is next opened.
  if (event->type() == QEvent::LanguageChange) refresh();
  FarmModal::changeEvent(event);
}

ModelLibrary& FarmBuildPanel::models() {
  // A library that has been set is used as it is; otherwise the panel makes its own at the first
  // request and keeps it, so models aren't loaded into a new library each time.
  if (_models) return *_models;
  if (!_own_models) _own_models = std::make_unique<ModelLibrary>();
  return *_own_models;
}

}  // namespace brotelia
