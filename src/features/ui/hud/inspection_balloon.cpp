#include "features/ui/hud/inspection_balloon.h"

#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProgressBar>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/text.h"
#include "engine/translation.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/content/content_registry.h"
#include "features/expansion/land_discovery.h"
#include "features/farming/farming_system.h"
#include "features/farming/plant_definition.h"
#include "features/farming/plant_growth_stage.h"
#include "features/grid/farm_grid.h"
#include "features/inventory/item_definition.h"
#include "features/save/farm_session.h"
#include "features/time/game_clock.h"
#include "features/tools/tool_definition.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/free_regions.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/hud/hud_objectives_panel.h"
#include "features/ui/hud/orders_button.h"
#include "features/ui/quality_style.h"

namespace brotelia {

namespace {

QString translated(const std::string& text) {
  return QString::fromStdString(brotelia::tr(text));
}

// The speech tail: a filled triangle beside the frame, pointing from the frame's corner toward the
// pointer. It is the frame's sibling, drawn beneath it, because its tip lies outside the frame's box.
class BalloonTip : public QWidget {
 public:
  static inline const QColor COLOR{0xd9, 0xa3, 0x68};
  // The corners relative to the frame corner the tail sits on, as built (pointing up and left).
  static constexpr QPointF CORNERS[3] = {{-10, -7}, {10, 5}, {2, 17}};

  explicit BalloonTip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalloonTip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  // Puts the tail on the frame's corner (`corner` in the parent's coordinates), mirrored as asked. Its
  // point leans toward `target` when the frame had to stand farther from it than usual.
  void place(QPoint corner, bool mirror_x, bool mirror_y, QPoint target) {
    _mirror_x = mirror_x;
    _mirror_y = mirror_y;
    _tip = tip_toward(QPointF(target - corner));
    const QRect box = QPolygonF(points(QPointF(0, 0))).boundingRect().toAlignedRect();
    setGeometry(box.translated(corner));
    _origin = -box.topLeft();
    update();
  }
  bool mirrored_x() const { return _mirror_x; }
  bool mirrored_y() const { return _mirror_y; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(COLOR);
    painter.drawPolygon(QPolygonF(points(QPointF(_origin))));
  }

 private:
  QPointF mirrored(QPointF c) const {
    return QPointF(_mirror_x ? -c.x() : c.x(), _mirror_y ? -c.y() : c.y());
  }
  // The tail's point for a target at `offset` from the corner: the built point while the target lies
  // the way it points and as near as the usual placement puts it, else on the way to the target, a few
  // pixels short of it and at most 56 long.
  QPointF tip_toward(QPointF offset) const {
    const QPointF built = mirrored(CORNERS[0]);
    const double length = std::hypot(offset.x(), offset.y());
    if (length < 1.0) return built;
    if (length <= 24.0 && offset.x() * built.x() > 0 && offset.y() * built.y() > 0) return built;
    const double reach = std::clamp(length - 8.0, 6.0, 56.0);
    return offset * (reach / length);
  }
  QVector<QPointF> points(QPointF origin) const {
    return {origin + _tip, origin + mirrored(CORNERS[1]), origin + mirrored(CORNERS[2])};
  }
  bool _mirror_x = false;
  bool _mirror_y = false;
  QPointF _tip = CORNERS[0];
  QPoint _origin;
};

QWidget* passthrough_row(QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setProperty("hud_passthrough", true);
  row->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  return row;
}

void set_picture(QLabel* picture, const QString& file) {
  QPixmap image(file);
  if (image.isNull()) {
    picture->hide();
    return;
  }
  picture->setPixmap(image.scaled(picture->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  picture->show();
}

int one_line_width(const QLabel* label) {
  return QFontMetrics(label->font()).horizontalAdvance(label->text());
}

constexpr int EDGE_GAP = 6;   // from the edges of the screen
constexpr int CARD_GAP = 8;   // from the HUD cards
constexpr int DOCK_GAP = 18;  // above the hotbar
constexpr int TIGHT_GAP = 2;  // from the cards and the hotbar where room is short

QRect on_root(const QWidget* widget, const QWidget* root) {
  return QRect(root->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size());
}

}  // namespace

HudInspectionBalloon::HudInspectionBalloon(FarmHUD& owner) : QObject(&owner), hud(owner) {
  setObjectName(QStringLiteral("InspectionBalloon"));
}

QString HudInspectionBalloon::worded(const char* source) const {
  return hud.hints().text(QString::fromUtf8(source));
}

void HudInspectionBalloon::build(QWidget* root) {
  hud.balloon_tip = new BalloonTip(root);
  QWidget* column = hud.panel(root, QPointF(0, 0), QPointF(BUILT_WIDTH, 0));
  QWidget* frame = column->parentWidget();
  frame->setObjectName(QStringLiteral("InfoPanel"));
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->layout()->setSpacing(2);
  frame->setMinimumWidth(BUILT_WIDTH);
  hud.info_panel = frame;

  QWidget* title_row = passthrough_row(column);
  hud.inspection_icon = hud.texture(title_row, QString(), QSize(26, 26));
  hud.inspection_icon->setObjectName(QStringLiteral("InspectionIcon"));
  hud.inspection_icon->hide();
  title_row->layout()->addWidget(hud.inspection_icon);
  hud.selection_label = hud.label(title_row, QString(), 16, FarmSkin::INK);
  hud.selection_label->setObjectName(QStringLiteral("SelectionLabel"));
  static_cast<QHBoxLayout*>(title_row->layout())->addWidget(hud.selection_label, 1);
  column->layout()->addWidget(title_row);

  hud.detail_label = hud.label(column, QString(), 13, FarmSkin::MUTED);
  hud.detail_label->setObjectName(QStringLiteral("CellDetails"));
  hud.detail_label->setWordWrap(true);
  column->layout()->addWidget(hud.detail_label);

  auto* bar = new QProgressBar(column);
  bar->setObjectName(QStringLiteral("GrowthProgress"));
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  bar->setMinimumHeight(8);
  bar->setMaximumHeight(8);
  bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  bar->setStyleSheet(
      QStringLiteral("QProgressBar { %1 border: none; } QProgressBar::chunk { %2 }")
          .arg(FarmHUD::style(QColor(0x23, 0x3d, 0x30), 4), FarmHUD::style(QColor(0xa4, 0xc9, 0x6b), 4)));
  bar->hide();
  hud.progress = bar;
  column->layout()->addWidget(bar);

  QWidget* action_row = passthrough_row(column);
  hud.action_icon = hud.texture(action_row, QString(), QSize(22, 22));
  hud.action_icon->setObjectName(QStringLiteral("ActionIcon"));
  hud.action_icon->hide();
  action_row->layout()->addWidget(hud.action_icon);
  hud.growth_label = hud.label(action_row, QString(), 14, FarmSkin::MUTED);
  hud.growth_label->setObjectName(QStringLiteral("GrowthDetails"));
  hud.growth_label->setWordWrap(true);
  static_cast<QHBoxLayout*>(action_row->layout())->addWidget(hud.growth_label, 1);
  column->layout()->addWidget(action_row);

  frame->hide();
  hud.balloon_tip->hide();
}

void HudInspectionBalloon::set_inspection_learned(bool learned) {
  hud.has_inspected = learned;
  if (!hud.tool && hud.status_label) hud.status_label->setText(hud.tool_message());
}

void HudInspectionBalloon::show_inspection(Cell cell, const std::string& landmark) {
  if (hud.grid && hud.grid->contains(cell) && !hud.has_inspected) {
    hud.has_inspected = true;
    hud.inspection_learned.emit();
    if (!hud.tool && hud.status_label) hud.status_label->setText(QString());
  }
  hud.landmark = landmark;
  hud.selected_cell = cell;
  refresh_crop();
}

void HudInspectionBalloon::on_planted(Cell cell, const Ref<PlantDefinition>&) {
  if (cell == hud.selected_cell) refresh_crop();
}

QString HudInspectionBalloon::wild_detail() const {
  const QString stuck = translated("Veio com o lote; ainda não dá para tirar.");
  const IslandObjects* objects = hud.grid ? hud.grid->objects() : nullptr;
  const Ref<PlaceableDefinition> definition = objects ? objects->definition(hud.landmark) : nullptr;
  if (!definition || definition->clear_action.empty() || !hud.session || !hud.registry) return stuck;
  Ref<ToolDefinition> tool;
  for (const Ref<ToolDefinition>& t : hud.registry->get_tools())
    if (t->action == definition->clear_action) tool = t;
  if (!tool) return stuck;
  const std::string tool_name = brotelia::tr(tool->display_name);
  if (!hud.session->tool_upgrades.owns(tool->id))
    return QString::fromStdString(
        brotelia::fill(brotelia::tr("Precisa de: %s (loja de ferramentas)."), tool_name));
  QStringList gains;
  for (const auto& [item_id, quantity] : definition->clear_yield) {
    const Ref<ItemDefinition> item = hud.registry->get_item(item_id);
    if (!item) continue;
    gains << QString::fromStdString(brotelia::fill("%s ×%d", brotelia::tr(item->display_name), quantity));
  }
  const int hits = hud.session->gathering.hits_left(hud.landmark);
  const char* pattern = hits == 1 ? "%s: %d golpe → %s." : "%s: %d golpes → %s.";
  return QString::fromStdString(
      brotelia::fill(brotelia::tr(pattern), tool_name, hits, gains.join(QStringLiteral(", ")).toStdString()));
}

void HudInspectionBalloon::refresh_crop() {
  if (!hud.info_panel || !hud.grid || !hud.farming) return;
  FarmGrid& grid = *hud.grid;
  const IslandObjects* objects = grid.objects();
  if (!hud.landmark.empty() && (!objects || !objects->is_placed(hud.landmark))) hud.landmark.clear();

  const Cell cell = hud.selected_cell;
  const std::optional<FarmCellState> state = grid.contains(cell) ? grid.get_cell_state(cell) : std::nullopt;
  const Ref<PlantDefinition> crop = state && !state->is_empty() ? hud.farming->get_definition(cell) : nullptr;
  const double speed = hud.clock ? std::max(1, hud.clock->speed()) : 1;
  int percent = 0;
  std::int64_t time_left = 0;
  if (crop && state) {
    const double duration = std::max(crop->growth_duration_seconds, 1e-9);
    percent = static_cast<int>(std::floor(std::clamp(state->growth_seconds / duration, 0.0, 1.0) * 100.0));
    const double multiplier = std::max(hud.farming->modifiers_for(cell, crop).growth_multiplier, 1e-9);
    time_left = static_cast<std::int64_t>(std::ceil(
        std::max(0.0, crop->growth_duration_seconds - state->growth_seconds) / (speed * multiplier)));
  }
  QStringList wild;
  if (hud.session && !hud.landmark.empty()) {
    wild << QString::number(hud.session->gathering.hits_left(hud.landmark))
         << QString::number(hud.session->tool_upgrades.level("axe"))
         << QString::number(hud.session->tool_upgrades.level("pickaxe"));
  }
  const Cell giant = crop ? hud.farming->giant_origin(cell) : FarmingSystem::NO_GIANT;
  const QString key = QStringList{QStringLiteral("%1,%2").arg(cell.x).arg(cell.z),
                                  QString::fromStdString(hud.landmark),
                                  wild.join(QLatin1Char(',')),
                                  QString::number(percent),
                                  QString::number(time_left),
                                  QString::number(state && state->watered),
                                  QString::number(state && state->tilled),
                                  QString::number(state ? state->fertilizer : 0),
                                  QString::number(state ? state->quality_locked : -1),
                                  state ? QString::fromStdString(state->soil_type) : QString(),
                                  crop ? QString::fromStdString(crop->id) : QString(),
                                  QString::number(hud.clock && hud.clock->is_running()),
                                  Translation::locale(),
                                  QString::number(hud.hints().touch()),
                                  QStringLiteral("%1,%2").arg(giant.x).arg(giant.z)}
                          .join(QLatin1Char('|'));
  if (key == QString::fromStdString(hud.inspection_key)) return;
  hud.inspection_key = key.toStdString();

  QWidget* frame = hud.info_panel;
  auto* bar = static_cast<QProgressBar*>(hud.progress);
  frame->setVisible(!hud.landmark.empty() || grid.contains(cell));
  hud.balloon_tip->setVisible(frame->isVisibleTo(frame->parentWidget()));
  frame->setMinimumWidth(MIN_WIDTH);
  bar->hide();
  bar->setValue(percent);
  hud.detail_label->show();
  hud.growth_label->show();
  hud.inspection_icon->hide();
  hud.action_icon->hide();
  hud.inspection_layout_frames = 2;

  auto finish = [&] { frame->adjustSize(); };

  if (!hud.landmark.empty()) {
    const Ref<PlaceableDefinition> definition = objects->definition(hud.landmark);
    hud.selection_label->setText(definition ? translated(definition->shown_inspect_name()) : QString());
    const std::string processor = definition ? definition->processor_id : std::string();
    QString detail;
    if (processor == "barn")
      detail = worded("Clique para abrir o celeiro.");
    else if (processor == "market")
      detail = worded("Clique para vender a colheita.");
    else if (processor == "orders")
      detail = worded("Clique para ver os pedidos.");
    else if (definition && definition->category == "wild")
      detail = wild_detail();
    else
      detail = translated("Decoração da fazenda");
    hud.detail_label->setText(detail);
    hud.growth_label->hide();
    finish();
    return;
  }
  if (!state) return finish();

  if (!crop) {
    hud.growth_label->hide();
    if (grid.is_water(cell)) {
      hud.selection_label->setText(translated("Água"));
      hud.detail_label->setText(translated("Não dá para arar nem construir na água."));
      return finish();
    }
    hud.selection_label->setText(translated(state->tilled ? "Solo arado" : "Grama"));
    QString detail = state->tilled ? translated("Escolha uma semente na barra para plantar.")
                                   : worded("Use a enxada (1) para arar e plantar aqui.");
    if (state->fertilizer > 0) detail += QLatin1Char(' ') + translated("Adubo aplicado para este ciclo.");
    if (state->soil_type == LandDiscovery::SOIL_FERTILE)
      detail += QLatin1Char(' ') + translated("Solo fértil: as colheitas daqui saem melhores.");
    hud.detail_label->setText(detail);
    return finish();
  }

  const std::string crop_name = brotelia::tr(crop->display_name);
  hud.selection_label->setText(QString::fromStdString(crop_name));
  if (crop->harvest_item) {
    QLabel* icon = hud.inspection_icon;
    set_picture(icon, FarmHUD::record_file(crop->harvest_item->icon));
  }
  std::string soil = brotelia::tr(state->watered ? "solo regado" : "solo seco");
  if (state->fertilizer > 0) soil += " · " + brotelia::tr("adubado");
  if (state->soil_type == LandDiscovery::SOIL_FERTILE) soil += " · " + brotelia::tr("fértil");
  const bool ready = state->watered && state->growth_seconds >= crop->growth_duration_seconds;
  const bool is_giant = giant != FarmingSystem::NO_GIANT;
  if (is_giant) {
    hud.selection_label->setText(
        QString::fromStdString(brotelia::fill(brotelia::tr("%s gigante"), crop_name)));
    hud.detail_label->setText(translated("Colheita gigante · 3×3 canteiros"));
  } else if (ready) {
    hud.detail_label->setText(
        QString::fromStdString(brotelia::fill(brotelia::tr("Pronta para colher · %s"), soil)));
  } else {
    const Ref<PlantGrowthStage>& stage = crop->stage_for(*state);
    hud.detail_label->setText(QString::fromStdString(
        brotelia::fill("%s · %s", stage ? brotelia::tr(stage->display_name) : std::string(), soil)));
  }

  if (ready) {
    set_picture(hud.action_icon, FarmSkin::asset(QStringLiteral("ui/basket.png")));
    const int quality = is_giant ? hud.farming->giant_quality(giant)
                                 : static_cast<int>(std::max<std::int64_t>(0, state->quality_locked));
    const std::int64_t quantity =
        is_giant ? hud.farming->giant_quantity(giant) : hud.farming->harvest_quantity(cell);
    const QString title = crop->harvest_item ? QualityStyle::title(*crop->harvest_item, quality) : QString();
    hud.growth_label->setText(QString::fromStdString(brotelia::fill(
        "%s · %s ×%d", worded("Use a cesta (3)").toStdString(), title.toStdString(), quantity)));
    if (crop->regrowth_stage && !is_giant)
      hud.detail_label->setText(hud.detail_label->text() +
                                QString::fromStdString(" · " + brotelia::tr("rebrota")));
    const int screen = frame->parentWidget() ? frame->parentWidget()->width() : 0;
    const int wanted =
        std::max({300, one_line_width(hud.detail_label) + 32, one_line_width(hud.growth_label) + 58});
    frame->setMinimumWidth(std::max(0, std::min(wanted, screen - 12)));
    return finish();
  }
  if (!state->watered) {
    hud.growth_label->setText(worded("Use o regador (2) para iniciar o crescimento."));
    return finish();
  }
  bar->show();
  const bool running = hud.clock && hud.clock->is_running();
  hud.growth_label->setText(
      QString::fromStdString(running ? brotelia::fill(brotelia::tr("%d%% · pronto em %s"), percent,
                                                      GameClock::format_duration(time_left))
                                     : brotelia::fill(brotelia::tr("%d%% · jogo pausado"), percent)));
  finish();
}

void HudInspectionBalloon::update_position() {
  QWidget* frame = hud.info_panel;
  if (!frame) return;
  auto* tip = static_cast<BalloonTip*>(hud.balloon_tip);
  QWidget* root = frame->parentWidget();
  // A building being placed or an open object menu has the pointer's attention.
  const bool placing = hud.build_actions && !hud.build_actions->isHidden();
  if (placing || (hud.balloon_blocked && hud.balloon_blocked())) {
    frame->hide();
    tip->hide();
    return;
  }
  if (frame->isHidden() || !root) {
    tip->hide();
    return;
  }
  // A balloon sized while its labels had no heights yet (the HUD hidden under photo mode or a dialog)
  // is sized again once they have them, so that its texts are not squeezed together.
  // So is one whose wrapped lines were laid out for another font (the UI scale of a big screen grows
  // the fonts after the frame took its size): the lines would run past its bottom.
  bool squeezed = frame->height() < frame->minimumSizeHint().height();
  for (HudLabel* line : {hud.detail_label, hud.growth_label})
    if (line && line->wordWrap() && !line->isHidden() && !line->text().isEmpty() &&
        line->height() < line->heightForWidth(line->width()))
      squeezed = true;
  if (hud.inspection_layout_frames > 0 || squeezed) {
    if (hud.inspection_layout_frames > 0) --hud.inspection_layout_frames;
    frame->resize(frame->minimumSizeHint().expandedTo(frame->minimumSize()));
    frame->adjustSize();
    // Wrapped lines take their height for the width they got: a child's adjusted size asks only for
    // the hinted one.
    if (frame->hasHeightForWidth())
      frame->resize(frame->width(), std::max(frame->height(), frame->heightForWidth(frame->width())));
  }
  const bool touch = hud.hints().touch();
  // The recogniser's positions, like the touch point; the cursor itself only before it reported one.
  const QPoint point = touch             ? hud.inspection_pointer.toPoint()
                       : hud.hover_point ? hud.hover_point->toPoint()
                                         : root->mapFromGlobal(QCursor::pos());
  const QSize size = frame->size();
  const std::vector<QRect> cards = kept_clear();
  const std::vector<QRect> parts = dock_parts();
  const QPoint at = placement(root->size(), size, point, dock_rect(), cards, parts);
  const int x = at.x();
  const int y = at.y();
  frame->move(x, y);
  // Where the cards leave it no room it must cover some of them: it is then drawn over them, so that
  // both it and what it covers stay readable in turn; elsewhere it goes back beneath the land offer.
  bool over = false;
  for (const std::vector<QRect>* list : {&cards, &parts})
    for (const QRect& card : *list) over = over || card.intersects(QRect(at, size));
  // The land offer stays on top of it all the same: the player is deciding on it, its buttons in reach.
  QWidget* offer =
      hud.purchase_panel && hud.purchase_panel->parentWidget() == root ? hud.purchase_panel : nullptr;
  if (offer && offer->isVisibleTo(root) && offer->geometry().intersects(QRect(at, size))) over = false;
  if (over) {
    if (root->children().last() != frame) frame->raise();
  } else if (frame->property("balloon_over_cards").toBool() && offer) {
    frame->stackUnder(offer);
  }
  frame->setProperty("balloon_over_cards", over);
  // The tail sits on the frame's corner nearest the point.
  const QRect box(at, size);
  const bool mirror_x = box.center().x() < point.x();
  const bool mirror_y = box.center().y() < point.y();
  tip->place(QPoint(x + (mirror_x ? size.width() : 0), y + (mirror_y ? size.height() : 0)), mirror_x,
             mirror_y, point);
  tip->show();
  tip->stackUnder(frame);
}

std::vector<QRect> HudInspectionBalloon::kept_clear() const {
  std::vector<QRect> out;
  QWidget* root = hud.info_panel ? hud.info_panel->parentWidget() : nullptr;
  if (!root) return out;
  QWidget* progression = hud.progression_hud ? hud.progression_hud->card : nullptr;
  for (QWidget* w : {hud.actions_panel, static_cast<QWidget*>(hud.orders_button), hud.touch_controls,
                     static_cast<QWidget*>(hud.objectives_panel), progression, hud.purchase_panel})
    if (w && w->isVisibleTo(root)) out.push_back(on_root(w, root));
  return out;
}

std::optional<QRect> HudInspectionBalloon::dock_rect() const {
  QWidget* root = hud.info_panel ? hud.info_panel->parentWidget() : nullptr;
  if (!root || !hud.hotbar_dock || !hud.hotbar_dock->isVisibleTo(root)) return std::nullopt;
  return on_root(hud.hotbar_dock, root);
}

std::vector<QRect> HudInspectionBalloon::dock_parts() const {
  std::vector<QRect> out;
  QWidget* root = hud.info_panel ? hud.info_panel->parentWidget() : nullptr;
  if (!root || !dock_rect()) return out;
  if (hud.toolbar && hud.toolbar->isVisibleTo(root)) out.push_back(on_root(hud.toolbar, root));
  if (hud.status_label && hud.status_label->isVisibleTo(root) && !hud.status_label->text().isEmpty())
    out.push_back(on_root(hud.status_label, root));
  return out;
}

QPoint HudInspectionBalloon::placement(QSize screen, QSize size, QPoint point,
                                       const std::optional<QRect>& dock, const std::vector<QRect>& cards,
                                       const std::vector<QRect>& dock_parts) {
  const int w = size.width();
  const int h = size.height();
  const int right_limit = screen.width();
  const int lower_limit = dock ? std::min(screen.height(), dock->top() - DOCK_GAP) : screen.height();
  // Beside the point, to the left near the right edge and above near the hotbar.
  const QPoint first(point.x() + 16 + w > right_limit - EDGE_GAP ? point.x() - 16 - w : point.x() + 16,
                     point.y() + 14 + h > lower_limit - EDGE_GAP ? point.y() - 14 - h : point.y() + 14);
  const QPoint clamped(std::clamp(first.x(), EDGE_GAP, std::max(EDGE_GAP, right_limit - w - EDGE_GAP)),
                       std::clamp(first.y(), EDGE_GAP, std::max(EDGE_GAP, lower_limit - h - EDGE_GAP)));

  // The room it may take: the screen inside its edges, above the hotbar while the point is above it. A
  // point beside the hotbar (a phone's corner left of it) keeps the dock clear like a card instead,
  // or the balloon would stand far above its target. On a short screen (a phone held sideways) the
  // gaps narrow when that is what lets the balloon stand beside its target.
  // The usual spot, then the four corners around the point.
  const std::array<QPoint, 5> wanted{first, point + QPoint(16, 14), point + QPoint(-16 - w, 14),
                                     point + QPoint(16, -14 - h), point + QPoint(-16 - w, -14 - h)};
  auto search = [&](int card_gap, int dock_gap, bool tight) {
    QRect area(QPoint(EDGE_GAP, EDGE_GAP),
               QPoint(screen.width() - EDGE_GAP - 1, screen.height() - EDGE_GAP - 1));
    std::vector<QRect> obstacles;
    for (const QRect& card : cards)
      obstacles.push_back(card.adjusted(-card_gap, -card_gap, card_gap, card_gap));
    if (tight && !dock_parts.empty()) {
      for (const QRect& part : dock_parts)
        obstacles.push_back(part.adjusted(-card_gap, -dock_gap, card_gap, card_gap));
    } else if (dock) {
      if (!tight && point.y() < dock->top() - dock_gap)
        area.setBottom(dock->top() - dock_gap - 1);
      else
        obstacles.push_back(dock->adjusted(-card_gap, -dock_gap, card_gap, card_gap));
    }
    // Each corner of the point in turn, the usual one first; in every free region the spot nearest
    // that corner's position, never over the point itself. The nearest wins, the earlier corner on a
    // tie.
    std::optional<std::pair<QPoint, double>> best;
    for (const QRect& region : free_regions(area, obstacles)) {
      if (region.width() < w || region.height() < h) continue;
      for (std::size_t i = 0; i < wanted.size(); ++i) {
        const QPoint spot(std::clamp(wanted[i].x(), region.left(), region.right() + 1 - w),
                          std::clamp(wanted[i].y(), region.top(), region.bottom() + 1 - h));
        if (QRect(spot, size).contains(point)) continue;
        const double cost =
            std::hypot(spot.x() - wanted[i].x(), spot.y() - wanted[i].y()) + 0.5 * static_cast<double>(i);
        if (!best || cost < best->second) best = std::pair(spot, cost);
      }
    }
    return best;
  };
  // Moved this far from a corner of the point, the balloon still reads as the point's.
  constexpr double NEAR = 48.0;
  const auto roomy = search(CARD_GAP, DOCK_GAP + EDGE_GAP, false);
  if (roomy && roomy->second <= NEAR) return roomy->first;
  const auto tight = search(TIGHT_GAP, TIGHT_GAP, true);
  if (tight && (!roomy || tight->second < roomy->second)) return tight->first;
  if (roomy) return roomy->first;
  // No room anywhere (the cards of a small phone leave no gap the balloon's size): beside the point,
  // where it covers the least of them.
  std::vector<QRect> covered = cards;
  if (dock) covered.push_back(*dock);
  std::optional<std::pair<QPoint, std::int64_t>> least;
  for (const QPoint& corner : wanted) {
    const QPoint spot(std::clamp(corner.x(), EDGE_GAP, std::max(EDGE_GAP, screen.width() - w - EDGE_GAP)),
                      std::clamp(corner.y(), EDGE_GAP, std::max(EDGE_GAP, screen.height() - h - EDGE_GAP)));
    const QRect box(spot, size);
    if (box.contains(point)) continue;
    std::int64_t overlap = 0;
    for (const QRect& card : covered) {
      const QRect both = box.intersected(card);
      overlap += std::int64_t(both.width()) * both.height();
    }
    if (!least || overlap < least->second) least = std::pair(spot, overlap);
  }
  return least ? least->first : clamped;
}

}  // namespace brotelia
