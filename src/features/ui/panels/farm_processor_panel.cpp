/*
 * Shows one processing building at a time and turns the dialog's buttons into enqueue and collect
 * calls on the session's processor. open_instance selects the building, builds a card for each
 * recipe, fills in the current state and shows the dialog. redraw then copies the processor's
 * state into texts, bars and enabled buttons; the frame callback, the connected signals and the
 * button handlers all lead to it. It does nothing until both a session and an instance id are set.
 * Recipe cards are built anew on each opening, while queue rows are added as the queue grows and
 * reused until the next opening.
 */
#include "features/ui/panels/farm_processor_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/json.h"
#include "core/text.h"
#include "engine/frame_driver.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/inventory/item_quality.h"
#include "features/processing/processor_system.h"
#include "features/processing/production_status.h"
#include "features/processing/recipe_definition.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/panels/dialog_parts.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

// Bars count in thousandths of a game second.
int bar_units(double seconds) {
  // Tested first because clamp lets NaN through, and rounding NaN to an integer has no defined
  // result.
  if (!std::isfinite(seconds)) return 0;
  // The upper limit keeps the result inside an int: 2e6 seconds become 2,000,000,000 units, just
  // below the largest value of 2,147,483,647. 1.5 seconds give 1500, and a negative time gives 0.
  return static_cast<int>(std::lround(std::clamp(seconds, 0.0, 2e6) * 1000.0));
}

QString bar_style() {
  return QStringLiteral("QProgressBar { %1 } QProgressBar::chunk { %2 }")
      .arg(FarmSkin::enamel(QColor(0xe1, 0xc0, 0x8d), QColor(0xe1, 0xc0, 0x8d), 4),
           FarmSkin::enamel(QColor(0x80, 0xac, 0x41), QColor(0x72, 0x97, 0x38), 4));
}

}  // namespace

// Builds the fixed frame only. The recipe box is filled by rebuild_recipes and the queue box by
// redraw, so both are empty until a building is opened.
FarmProcessorPanel::FarmProcessorPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  setObjectName(QStringLiteral("ProcessorPanel"));
  build(WidgetText::from(brotelia::tr("Processamento")), PREFERRED_WIDTH,
        QStringLiteral("CloseProcessorButton"));

  _heading = DialogParts::label(content, QStringLiteral("ProcessorHeading"), 20);
  _production_status = DialogParts::label(content, QStringLiteral("ProductionStatus"), 16);

  auto* scroll = _scroll = new QScrollArea(content);
  scroll->setObjectName(QStringLiteral("ProcessorScroll"));
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumHeight(MIN_SCROLL_HEIGHT);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("ProcessorBody"));
  body->setAutoFillBackground(false);
  auto* body_box = new QVBoxLayout(body);
  body_box->setContentsMargins(0, 0, 8, 0);
  body_box->setSpacing(8);
  caption(body, WidgetText::from(brotelia::tr("Receitas")), 18);
  _recipe_box = new QWidget(body);
  _recipe_box->setObjectName(QStringLiteral("Recipes"));
  auto* recipes = new QVBoxLayout(_recipe_box);
  recipes->setContentsMargins(0, 0, 0, 0);
  recipes->setSpacing(8);
  body_box->addWidget(_recipe_box);
  caption(body, WidgetText::from(brotelia::tr("Fila de produção")), 18);
  _queue_box = new QWidget(body);
  _queue_box->setObjectName(QStringLiteral("ProductionQueue"));
  // redraw casts this box's layout back to QVBoxLayout to add rows, so the type has to stay the
  // same in both places.
  auto* queue = new QVBoxLayout(_queue_box);
  queue->setContentsMargins(0, 0, 0, 0);
  queue->setSpacing(6);
  body_box->addWidget(_queue_box);
  body_box->addStretch(1);
  scroll->setWidget(body);
  // Lets eventFilter notice when recipe cards or queue rows change the height of the scrolled
  // part.
  body->installEventFilter(this);
  scroll->viewport()->setAutoFillBackground(false);
  add_to_layout(content, scroll);

  _status = DialogParts::label(content, QStringLiteral("ProcessorStatus"), 14);

  _collect = new QPushButton(content);
  _collect->setObjectName(QStringLiteral("CollectProcessorButton"));
  _collect->setMinimumHeight(44);
  hints().bind(_collect, "text", WidgetText::from(brotelia::tr("Coletar")));
  add_to_layout(content, _collect);
  // The outcome of collect is not looked at; the redraw after it shows whatever the building and
  // its queue hold then.
  connect(_collect, &QPushButton::clicked, this, [this] {
    if (_session && !_instance_id.empty()) _session->processor.collect(_instance_id);
    redraw();
  });

  // Progress bars and remaining times move between signals, so the visible dialog is refreshed on
  // every frame.
  driver.on_frame(this, [this](double) {
    if (isVisible()) redraw();
  });
}

FarmProcessorPanel::~FarmProcessorPanel() = default;

// Keeps plain pointers, so session and clock must outlive the panel's use of them. Old connections
// are dropped before the new ones are made, and a hidden panel ignores the signals until
// open_instance redraws it.
void FarmProcessorPanel::configure(FarmSession& session, GameClock& clock) {
  _session = &session;
  _clock = &clock;
  _links.clear();
  auto follow = [this] {
    if (isVisible()) redraw();
  };
  _links.push_back(session.inventory.changed.connect(follow));
  _links.push_back(session.processor.availability_changed.connect(follow));
  _links.push_back(session.processor.changed.connect(follow));
}

// An unknown id changes nothing: the dialog keeps its building and is not opened. The order of the
// steps matters, because rebuild_recipes reads _instance_id and redraw walks the recipes it has
// listed. The dialog is shown last, with its contents ready.
void FarmProcessorPanel::open_instance(const std::string& id) {
  if (!_session || !_session->processor.definition(id)) return;
  _instance_id = id;
  rebuild_recipes();
  // deleteLater waits for the event loop, so the old widgets outlive this call. Without a name
  // they cannot be mistaken for the new QueueLabel1 or QueueBar1 that the redraw below may create.
  for (QueueRow& row : _queue_rows) {
    for (QWidget* part : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.bar)}) {
      part->setObjectName(QString());
      part->hide();
      part->deleteLater();
    }
  }
  // The row pointers would dangle once the widgets are gone, so the list is emptied before redraw
  // can reuse it.
  _queue_rows.clear();
  redraw();
  open_shop();
}

// Needs a session, which open_instance has tested. Deleting a card takes its label and button with
// it, as they are its children.
void FarmProcessorPanel::rebuild_recipes() {
  for (auto& [id, row] : _recipe_rows) {
    // Old cards leave nameless at once, so "Enqueue_<id>" always finds the live button.
    row.button->setObjectName(QString());
    row.card->hide();
    row.card->deleteLater();
  }
  _recipe_rows.clear();
  _recipe_order.clear();
  for (const Ref<RecipeDefinition>& recipe : _session->processor.recipes(_instance_id)) {
    // Rows are keyed by recipe id, so a repeated id keeps the first card and a null recipe gets
    // none.
    if (!recipe || _recipe_rows.count(recipe->id)) continue;
    QVBoxLayout* box = card(_recipe_box);
    RecipeRow row;
    row.recipe = recipe;
    row.card = box->parentWidget();
    row.details = DialogParts::label(row.card, QStringLiteral("RecipeDetails"), 15);
    row.button = new QPushButton(row.card);
    row.button->setObjectName(QStringLiteral("Enqueue_%1").arg(QString::fromStdString(recipe->id)));
    row.button->setMinimumHeight(44);
    box->addWidget(row.button);
    // The handler captures its own copy of the id. The row here is a local that is copied into the
    // map, so a reference to it would not survive the loop.
    const std::string recipe_id = recipe->id;
    connect(row.button, &QPushButton::clicked, this, [this, recipe_id] {
      if (_session && !_instance_id.empty()) _session->processor.enqueue(_instance_id, recipe_id);
      redraw();
    });
    // _recipe_order keeps the sequence in which the processor lists the recipes, and the map finds
    // a row by id. Both are filled together, since redraw looks up every listed id with at().
    _recipe_order.push_back(recipe->id);
    _recipe_rows.emplace(recipe->id, row);
  }
  queue_layout();
}

// Gives one entry per input, joined by commas, in the form "A ×2, B ×1". A minimum quality is
// added only when it is above NORMAL. An item the registry does not know appears under its id, and
// inputs that are empty or not an object give the text for none.
std::string FarmProcessorPanel::inputs_text(const RecipeDefinition& recipe) const {
  std::vector<std::string> entries;
  if (recipe.inputs.is_object()) {
    for (auto it = recipe.inputs.begin(); it != recipe.inputs.end(); ++it) {
      const std::string& id = it.key();
      Ref<ItemDefinition> item = _session ? _session->registry->get_item(id) : nullptr;
      std::string entry =
          fill("%s ×%d", item ? brotelia::tr(item->display_name) : id, recipe.input_quantity(id));
      const std::int64_t minimum = recipe.minimum_quality(id);
      if (minimum > ItemQuality::NORMAL) entry += trf(" (mín. %s)", ItemQuality::name(minimum));
      entries.push_back(std::move(entry));
    }
  }
  if (entries.empty()) return brotelia::tr("Sem insumos");
  std::string out;
  for (const std::string& entry : entries) out += (out.empty() ? "" : ", ") + entry;
  return out;
}

// The recipe cards and the queue rows both use this, so a product reads the same in both. An
// unknown item appears under its id here too.
std::string FarmProcessorPanel::outputs_text(const RecipeDefinition& recipe) const {
  std::string out;
  for (const auto& [id, quantity] : recipe.outputs) {
    Ref<ItemDefinition> item = _session ? _session->registry->get_item(id) : nullptr;
    out += (out.empty() ? "" : ", ") + fill("%s ×%d", item ? brotelia::tr(item->display_name) : id, quantity);
  }
  return out.empty() ? brotelia::tr("Sem insumos") : out;
}

// The event is only observed and still goes to the base class, whose answer is returned.
bool FarmProcessorPanel::eventFilter(QObject* watched, QEvent* event) {
  // The scrolled part changed its height: the dialog sizes itself again.
  if (_scroll && watched == _scroll->widget() && event->type() == QEvent::LayoutRequest) queue_layout();
  return FarmModal::eventFilter(watched, event);
}

// The recipes stand in a single column at any width, so only the height of the scroll area has to
// be fitted.
void FarmProcessorPanel::adapt_layout(double, bool compact) {
  DialogParts::fit_scroll(_scroll, content, height() - 84, compact, MIN_SCROLL_HEIGHT);
}

// Reads everything from the processor again on each call and keeps no copy between calls, so a
// change made elsewhere shows at the next redraw.
void FarmProcessorPanel::redraw() {
  if (!_session || _instance_id.empty()) return;
  ProcessorSystem& processor = _session->processor;
  // 1. A building put away or removed takes its dialog with it.
  Ref<PlaceableDefinition> building = processor.definition(_instance_id);
  // Has to leave right after closing, because the heading below reads the building.
  if (!building) {
    close_shop();
    return;
  }
  const double game_speed = DialogParts::speed(_clock);
  // Taken once per redraw, so the count in the heading and the rows below describe the same queue.
  const std::vector<Json> queue = processor.queue(_instance_id);
  // 2. The heading.
  _heading->setText(
      WidgetText::from(trf("%s · fila %d/%d", brotelia::tr(building->display_name),
                           static_cast<std::int64_t>(queue.size()), processor.capacity(_instance_id))));
  // 3. and 4. The recipe cards.
  for (const std::string& id : _recipe_order) {
    RecipeRow& row = _recipe_rows.at(id);
    const RecipeDefinition& recipe = *row.recipe;
    const std::string outputs = outputs_text(recipe);
    // A recipe without a name of its own is titled by what it makes.
    const std::string title = recipe.display_name.empty() ? outputs : brotelia::tr(recipe.display_name);
    std::string details =
        trf("%s\nInsumos: %s\nSaídas: %s · %s", title, inputs_text(recipe), outputs,
            GameClock::format_duration(DialogParts::real_seconds(recipe.seconds, game_speed)));
    if (recipe.auto_repeat) details += "\n" + brotelia::tr("Produção automática");
    row.details->setText(WidgetText::from(details));
    // An empty reason means that the recipe can be queued now. It alone decides whether the button
    // is enabled; the text below puts the level of a locked recipe before any other reason.
    const std::string reason = processor.enqueue_reason(_instance_id, id);
    row.button->setEnabled(reason.empty());
    std::string text;
    if (!_session->progression.is_unlocked(row.recipe)) {
      text = trf("Nível %d", recipe.unlock_level);
    } else if (!reason.empty()) {
      text = reason;  // the rules' own words, already translated
    } else {
      text = brotelia::tr("Enfileirar");
    }
    row.button->setText(WidgetText::from(text));
  }
  // 5. The queue: rows grow with the queue and are hidden, never removed, when it shrinks.
  auto* queue_layout_box = static_cast<QVBoxLayout*>(_queue_box->layout());
  // Numbering goes on from the rows that exist: with two rows and a queue of four, this adds
  // numbers 3 and 4. The names stay fixed to their positions, not to the entries shown in them.
  while (_queue_rows.size() < queue.size()) {
    QueueRow row;
    const int n = static_cast<int>(_queue_rows.size()) + 1;
    row.label = new QLabel(_queue_box);
    row.label->setObjectName(QStringLiteral("QueueLabel%1").arg(n));
    row.label->setWordWrap(true);
    WidgetText::set_pixel_font(row.label, 14);
    row.bar = new QProgressBar(_queue_box);
    row.bar->setObjectName(QStringLiteral("QueueBar%1").arg(n));
    row.bar->setTextVisible(false);
    row.bar->setFixedHeight(16);
    row.bar->setStyleSheet(bar_style());
    queue_layout_box->addWidget(row.label);
    queue_layout_box->addWidget(row.bar);
    _queue_rows.push_back(row);
    queue_layout();
  }
  for (std::size_t i = 0; i < _queue_rows.size(); ++i) {
    QueueRow& row = _queue_rows[i];
    const bool used = i < queue.size();
    row.label->setVisible(used);
    row.bar->setVisible(used);
    if (!used) continue;
    const Json& entry = queue[i];
    Ref<RecipeDefinition> recipe =
        _session->registry->get_recipe(text_field(entry, "recipe_id").value_or(""));
    // The fallback for an unknown recipe gives the bar a length to count against; its row then
    // shows no product.
    const double seconds = recipe ? recipe->seconds : 1.0;
    const double elapsed = number_field(entry, "elapsed", 0.0, RecipeDefinition::MAX_SECONDS).value_or(0.0);
    const auto quality = integer_field(entry, "quality", 0, ItemQuality::DIAMOND).value_or(0);
    const bool ready = boolean_field(entry, "ready").value_or(false);
    // A range of 0 to 0 would turn the bar into a busy indicator, hence at least 1. The value is
    // capped because QProgressBar ignores one above its maximum. For a recipe of 90 seconds with
    // 30 elapsed, the bar stands at 30000 of 90000 and the label counts the other 60 game seconds
    // at the current speed.
    row.bar->setRange(0, std::max(1, bar_units(seconds)));
    row.bar->setValue(std::min(row.bar->maximum(), bar_units(elapsed)));
    const std::string when =
        ready ? brotelia::tr("Pronto para coletar")
              : GameClock::format_duration(DialogParts::real_seconds(seconds - elapsed, game_speed));
    row.label->setText(WidgetText::from(fill("%s · %s · %s", recipe ? outputs_text(*recipe) : std::string(),
                                             ItemQuality::name(quality), when)));
  }
  // 6. "Coletar".
  _collect->setEnabled(processor.can_collect(_instance_id));
  // 7. The status line.
  std::string status;
  // The first case that holds wins, so a paused game hides the message about waiting goods. Goods
  // that are ready but still in the building are reported as a full barn, since outputs otherwise
  // go there by themselves.
  if (!_clock || !_clock->is_running()) {
    status = brotelia::tr("Jogo pausado");
  } else if (processor.has_ready(_instance_id)) {
    status = brotelia::tr("Celeiro sem espaço. A produção aguarda coleta.");
  } else if (_recipe_order.empty()) {
    status = brotelia::tr("Nenhuma receita disponível.");
  } else {
    status = brotelia::tr("As saídas vão automaticamente para o celeiro.");
  }
  _status->setText(WidgetText::from(status));
  // 8. What the building is doing.
  _production_status->setText(WidgetText::from(
      ProductionStatus::processor(processor, _instance_id).description(*_session->registry, game_speed)));
  // 9. The focus ring follows the buttons that are enabled now.
  trap_focus();
}

}  // namespace brotelia
