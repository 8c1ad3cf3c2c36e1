/*
 * Runs the dialog of one shelter over the session's animal, inventory and economy state. The
 * constructor builds the fixed frame once; open_instance() then picks the shelter, builds a row
 * for each species and feed, fills in the texts and shows the dialog. After that redraw() alone
 * keeps it current, called by the frame driver, by the session's signals and by the button
 * handlers, and it changes only texts and enabled states. configure() has to come first, because
 * the rows are built from the session's registry.
 */
#include "features/ui/panels/farm_animal_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "features/animals/animal_definition.h"
#include "features/animals/animal_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_definition.h"
#include "features/processing/production_status.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/panels/dialog_parts.h"
#include "features/ui/panels/item_pictures.h"
#include "features/ui/widget_text.h"

namespace brotelia {

FarmAnimalPanel::FarmAnimalPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  setObjectName(QStringLiteral("AnimalPanel"));
  build(WidgetText::from(brotelia::tr("Abrigo")), PREFERRED_WIDTH, QStringLiteral("CloseAnimalButton"));
  _balance = wallet();
  _balance->setObjectName(QStringLiteral("AnimalBalance"));

  _heading = DialogParts::label(content, QStringLiteral("ShelterHeading"), 20);
  _production_status = DialogParts::label(content, QStringLiteral("ProductionStatus"), 16);

  QVBoxLayout* animals = card(content);
  QWidget* animal_card = animals->parentWidget();
  caption(animal_card, WidgetText::from(brotelia::tr("Animais")), 18);
  _buy_box = new QWidget(animal_card);
  _buy_box->setObjectName(QStringLiteral("AnimalPurchases"));
  auto* buy_box = new QVBoxLayout(_buy_box);
  buy_box->setContentsMargins(0, 0, 0, 0);
  buy_box->setSpacing(6);
  animals->addWidget(_buy_box);
  _animal_list = DialogParts::label(animal_card, QStringLiteral("AnimalList"), 14);

  QVBoxLayout* feeder = card(content);
  QWidget* feeder_card = feeder->parentWidget();
  caption(feeder_card, WidgetText::from(brotelia::tr("Comedouro")), 18);
  _feeder = DialogParts::label(feeder_card, QStringLiteral("FeederLine"), 15);
  _feed_box = new QWidget(feeder_card);
  _feed_box->setObjectName(QStringLiteral("FeedRows"));
  auto* feed_box = new QVBoxLayout(_feed_box);
  feed_box->setContentsMargins(0, 0, 0, 0);
  feed_box->setSpacing(6);
  feeder->addWidget(_feed_box);

  _status = DialogParts::label(content, QStringLiteral("ShelterStatus"), 14);

  // The remaining times run down without any signal, so they are read again each frame. A hidden
  // dialog skips the work.
  driver.on_frame(this, [this](double) {
    if (isVisible()) redraw();
  });
}

FarmAnimalPanel::~FarmAnimalPanel() = default;

void FarmAnimalPanel::configure(FarmSession& session, GameClock& clock) {
  _session = &session;
  _clock = &clock;
  // Links to an earlier session go first, otherwise its changes would go on redrawing a dialog
  // that now shows another one.
  _links.clear();
  // Changes are ignored while hidden; open_instance() redraws before it shows the dialog, so
  // nothing stale appears.
  auto follow = [this] {
    if (isVisible()) redraw();
  };
  _links.push_back(session.animals.changed.connect(follow));
  _links.push_back(session.inventory.changed.connect(follow));
  _links.push_back(session.economy.changed.connect(follow));
}

// An id has to pass two tests: the animal rules know it as a shelter, and the island holds an
// anchor for it. A shelter that was put away fails the second one.
bool FarmAnimalPanel::is_placed_shelter(const std::string& id) const {
  if (!_session || !_session->animals.is_shelter(id) || !_session->grid.objects()) return false;
  for (const auto& [placed, cell] : _session->grid.objects()->anchors()) {
    if (placed == id) return true;
  }
  return false;
}

void FarmAnimalPanel::open_instance(const std::string& id) {
  // A refused id changes nothing: a dialog that is already open keeps its shelter and its rows.
  if (!is_placed_shelter(id)) return;
  // The id is set first because both calls below read it. Showing comes last, so the dialog
  // appears with its rows filled.
  _instance_id = id;
  rebuild_rows();
  redraw();
  open_shop();
}

// Builds the rows for the species of the current shelter. Needs a configured session and a valid
// _instance_id, which open_instance() sees to.
void FarmAnimalPanel::rebuild_rows() {
  // Old rows leave nameless at once, so "BuyAnimal_<id>" and "Feed_<id>_<n>" find the live buttons.
  auto retire = [](QWidget* row) {
    row->setObjectName(QString());
    for (QObject* part : row->findChildren<QObject*>()) part->setObjectName(QString());
    // Hidden at once so that the box layout gives the row no room while it waits for its deletion.
    row->hide();
    row->deleteLater();
  };
  for (BuyRow& row : _buy_rows) retire(row.row);
  for (FeedRow& row : _feed_rows) retire(row.row);
  _buy_rows.clear();
  _feed_rows.clear();
  const ContentRegistry& registry = *_session->registry;

  // Feeds of all species without repeats, in the order first met: species eating a, b and then b,
  // c give the rows a, b, c.
  std::vector<std::string> feeds;
  for (const Ref<AnimalDefinition>& animal : _session->animals.species(_instance_id)) {
    // redraw() dereferences the animal of each row, so a null one must not get in.
    if (!animal) continue;
    BuyRow row;
    row.animal = animal;
    row.row = new QWidget(_buy_box);
    row.row->setObjectName(QStringLiteral("BuyRow_%1").arg(QString::fromStdString(animal->id)));
    auto* line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    row.reason = DialogParts::label(row.row, QStringLiteral("BuyReason"), 14);
    // label() has already put the reason into the row's layout, which is why the layout is created
    // before it and only the stretch is set here.
    line->setStretchFactor(row.reason, 1);
    row.button = new QPushButton(row.row);
    row.button->setObjectName(QStringLiteral("BuyAnimal_%1").arg(QString::fromStdString(animal->id)));
    row.button->setFixedSize(220, 44);
    line->addWidget(row.button);
    const std::string species_id = animal->id;
    connect(row.button, &QPushButton::clicked, this, [this, species_id] {
      // The species is fixed for the button, but the shelter is read at the moment of the click.
      // The redraw afterwards shows the new state whether or not the purchase went through.
      if (_session && !_instance_id.empty()) _session->animals.buy(_instance_id, species_id);
      redraw();
    });
    _buy_box->layout()->addWidget(row.row);
    _buy_rows.push_back(row);
    if (animal->feeds.is_object()) {
      for (auto it = animal->feeds.begin(); it != animal->feeds.end(); ++it) {
        if (std::find(feeds.begin(), feeds.end(), it.key()) == feeds.end()) feeds.push_back(it.key());
      }
    }
  }

  for (const std::string& feed : feeds) {
    Ref<ItemDefinition> item = registry.get_item(feed);
    // A feed without an item definition gets no row, since redraw() reads the item of each feed
    // row.
    if (!item) continue;
    FeedRow row;
    row.item = item;
    row.row = new QWidget(_feed_box);
    row.row->setObjectName(QStringLiteral("FeedRow_%1").arg(QString::fromStdString(feed)));
    auto* line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    picture(row.row, ItemPictures::get(*item, 34), 34);
    row.label = DialogParts::label(row.row, QStringLiteral("FeedLabel"), 14);
    line->setStretchFactor(row.label, 1);
    // One button for each step, so "+1" and "+5", with the step also at the end of the object
    // name.
    for (int units : FEED_STEPS) {
      auto* button = new QPushButton(QStringLiteral("+%1").arg(units), row.row);
      button->setObjectName(QStringLiteral("Feed_%1_%2").arg(QString::fromStdString(feed)).arg(units));
      button->setFixedSize(64, 44);
      line->addWidget(button);
      connect(button, &QPushButton::clicked, this, [this, feed, units] {
        if (_session && !_instance_id.empty()) _session->animals.add_feed(_instance_id, feed, units);
        redraw();
      });
      row.buttons.push_back(button);
    }
    _feed_box->layout()->addWidget(row.row);
    _feed_rows.push_back(row);
  }
  queue_layout();
}

// Reads everything afresh from the session and keeps no copy between calls, so it may run at any
// time and as often as needed. Before the first opening it does nothing.
void FarmAnimalPanel::redraw() {
  if (!_session || _instance_id.empty()) return;
  // 1. A shelter put away or removed takes its dialog with it.
  if (!is_placed_shelter(_instance_id)) {
    // Returns right after closing, because the rest would describe a shelter that is no longer
    // there.
    close_shop();
    return;
  }
  AnimalSystem& animals = _session->animals;
  const ContentRegistry& registry = *_session->registry;
  const double game_speed = DialogParts::speed(_clock);
  const bool running = _clock && _clock->is_running();
  // 2. The wallet.
  _balance->setText(QString::number(_session->economy.get_balance()));
  // 3. The heading.
  const std::vector<AnimalSystem::Animal> herd = animals.animals(_instance_id);
  Ref<PlaceableDefinition> shelter =
      _session->grid.objects() ? _session->grid.objects()->definition(_instance_id) : nullptr;
  // Without a definition the raw instance id stands in for the name.
  _heading->setText(
      WidgetText::from(trf("%s · %d/%d animais", shelter ? brotelia::tr(shelter->display_name) : _instance_id,
                           static_cast<std::int64_t>(herd.size()), animals.capacity(_instance_id))));
  // 4. The purchases.
  for (BuyRow& row : _buy_rows) {
    const AnimalDefinition& animal = *row.animal;
    // An empty reason means the purchase is allowed. The label beside the button then lists what
    // each feed yields instead of an obstacle.
    const std::string reason = animals.buy_reason(_instance_id, animal.id);
    row.button->setEnabled(reason.empty());
    row.button->setText(WidgetText::from(
        trf("Comprar %s · %d", utf8_lower(brotelia::tr(animal.display_name)), animal.price)));
    if (!reason.empty()) {
      row.reason->setText(WidgetText::from(reason));  // the rules' own words, already translated
      continue;
    }
    std::vector<std::string> meals;
    Ref<ItemDefinition> product = registry.get_item(animal.product_id);
    const std::string product_name =
        product ? utf8_lower(brotelia::tr(product->display_name)) : animal.product_id;
    if (animal.feeds.is_object()) {
      for (auto it = animal.feeds.begin(); it != animal.feeds.end(); ++it) {
        Ref<ItemDefinition> feed = registry.get_item(it.key());
        if (!feed) continue;
        // The time is converted to real seconds: a feed lasting 120 game seconds at speed 2 is
        // listed with 60.
        meals.push_back(trf("%s → %s em %s", brotelia::tr(feed->display_name), product_name,
                            GameClock::format_duration(
                                DialogParts::real_seconds(animal.feed_seconds(it.key()), game_speed))));
      }
    }
    row.reason->setText(WidgetText::from(DialogParts::joined(meals, " · ")));
  }
  // 5. The feeder.
  const std::int64_t in_feeder = animals.feeder_units(_instance_id);
  _feeder->setText(
      WidgetText::from(trf("Ração no comedouro: %d/%d", in_feeder, AnimalSystem::FEEDER_CAPACITY)));
  // 6. The feed rows.
  const AnimalSystem::Feeder feeder = animals.feeder(_instance_id);
  for (FeedRow& row : _feed_rows) {
    // Stays 0 when the feeder has no entry for this feed.
    std::int64_t units = 0;
    for (const auto& [id, held] : feeder) {
      if (id == row.item->id) units = held;
    }
    const std::int64_t stock = _session->inventory.get_quantity(row.item->id);
    row.label->setText(WidgetText::from(
        trf("%s · no comedouro %d · no celeiro %d", brotelia::tr(row.item->display_name), units, stock)));
    // One answer for both buttons of the row: some stock in the barn, room in the feeder and a
    // running clock.
    const bool can = stock > 0 && in_feeder < AnimalSystem::FEEDER_CAPACITY && running;
    for (QPushButton* button : row.buttons) button->setEnabled(can);
  }
  // 7. The animals, in the order they were bought.
  std::vector<std::string> lines;
  // The number is the animal's place in the whole herd, not within its species. An animal of
  // unknown species is left out but keeps its number, so the list may read 1, 3.
  for (std::size_t i = 0; i < herd.size(); ++i) {
    const AnimalSystem::Animal& animal = herd[i];
    Ref<AnimalDefinition> species = registry.get_animal(animal.animal);
    if (!species) continue;
    const std::string name =
        fill("%s %d", brotelia::tr(species->display_name), static_cast<std::int64_t>(i) + 1);
    if (animal.eating.empty()) {
      lines.push_back(trf("%s · sem ração", name));
      continue;
    }
    Ref<ItemDefinition> feed = registry.get_item(animal.eating);
    const std::string feed_name = feed ? utf8_lower(brotelia::tr(feed->display_name)) : animal.eating;
    // A feed of 300 game seconds with 120 elapsed leaves 180, shown as 90 real seconds at speed 2.
    // A negative rest is shown as 0 by real_seconds().
    const double left = species->feed_seconds(animal.eating) - animal.elapsed;
    lines.push_back(trf("%s · comendo %s · %s para o próximo", name, feed_name,
                        GameClock::format_duration(DialogParts::real_seconds(left, game_speed))));
  }
  // The empty-shelter text needs an empty herd as well: animals of unknown species give no lines,
  // yet the shelter isn't empty.
  _animal_list->setText(lines.empty() && herd.empty() ? WidgetText::from(brotelia::tr("Nenhum animal ainda."))
                                                      : WidgetText::from(DialogParts::joined(lines, "\n")));
  // 8. The status line.
  _status->setText(WidgetText::from(
      running ? brotelia::tr(
                    "Cada animal come uma ração por vez. Os produtos e o esterco vão direto para o celeiro.")
              : brotelia::tr("Jogo pausado")));
  // 9. What the shelter is doing.
  _production_status->setText(
      WidgetText::from(ProductionStatus::animal(animals, _instance_id).description(registry, game_speed)));
  // 10. The focus ring follows the buttons that are enabled now.
  trap_focus();
}

}  // namespace brotelia
