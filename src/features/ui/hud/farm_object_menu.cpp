/*
 * Shows a small menu beside a selected placed object and turns its action buttons into request
 * signals that carry the object's id. show_object stores the id, and refresh, cost_text and pin
 * read it back, so an empty id means that there is nothing to show. Signals of the session only
 * queue a refresh, which then sets texts, enabled states and visibility from the session's present
 * state. While the menu is visible, pin runs on each frame and projects the top of the object's
 * bounds into the parent's coordinates. configure has to come before show_object, because refresh
 * hides the menu while there is no session.
 */
#include "features/ui/hud/farm_object_menu.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/render/camera.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_definition.h"
#include "features/buildings/placeable_upgrade.h"
#include "features/camera/isometric_camera.h"
#include "features/content/content_registry.h"
#include "features/economy/economy_system.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/progression/progression_system.h"
#include "features/rendering/farm_scenery.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/input_actions.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

// One row of the action table: name becomes the button's object name, icon is the skin's asset
// path, and title is the source text that apply_input_mode translates.
struct ActionRecord {
  const char* name;
  const char* icon;
  const char* title;
};
// The order has to match the slots array in the constructor and the buttons array in
// apply_input_mode, because both pair a row with a button by index: row 2, ContextStore, belongs
// to store_button.
constexpr ActionRecord ACTIONS[] = {
    {"ContextOpen", "ui/action_open.png", "Abrir"},
    {"ContextMove", "ui/action_move.png", "Mover"},
    {"ContextStore", "ui/action_store.png", "Guardar"},
    {"ContextUpgrade", "ui/action_upgrade.png", "Melhorar"},
};

// An action button sized by what it holds: the icon alone, or the icon over its title in touch mode.
class ActionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // QPushButton works out its own hint from its text and icon and knows nothing of a layout inside
  // it, so the hint comes from that layout. Content of 40 by 62 gives 48 by 62; without a layout
  // the empty QSize still grows to 48 by 48.
  QSize sizeHint() const override {
    const QSize inside = layout() ? layout()->sizeHint() : QSize();
    return inside.expandedTo(QSize(48, 48));
  }
  // Equal to the hint, so that a layout can't squeeze the button below its icon and title.
  QSize minimumSizeHint() const override { return sizeHint(); }
};

// Walks up from the widget to the nearest one that carries the property, so the closest setting
// wins. A null widget, or a chain without the property, gives 1.
double density_of(const QWidget* widget) {
  for (const QWidget* node = widget; node; node = node->parentWidget()) {
    const QVariant value = node->property("ui_density_factor");
    if (value.isValid()) return value.toDouble();
  }
  return 1.0;
}

QWidget* host_of(const QWidget* menu) {
  // The menu lives under the HUD's interface root, which covers the 3D view.
  return menu->parentWidget();
}

}  // namespace

// Builds the widget tree once; later calls only change texts, sizes, states and visibility.
// apply_input_mode reaches the four buttons, the store notice and the layout, so it can run only
// after all of them exist.
FarmObjectMenu::FarmObjectMenu(QWidget* parent, FrameDriver& driver) : QFrame(parent), _driver(driver) {
  setObjectName(QStringLiteral("ObjectContextMenu"));
  setStyleSheet(
      QStringLiteral("QFrame#ObjectContextMenu { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 12, 12, 12)));
  setMinimumWidth(250);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(5);
  // The layout keeps the menu's minimum size in step with its content, and shrink uses that
  // minimum as the floor for the height.
  column->setSizeConstraint(QLayout::SetMinimumSize);

  auto* header_row = new QHBoxLayout();
  header_row->setSpacing(6);
  title_label = new QLabel(this);
  title_label->setObjectName(QStringLiteral("ObjectMenuTitle"));
  title_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  WidgetText::set_pixel_font(title_label, 17);
  title_label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::INK)));
  header_row->addWidget(title_label, 1);
  close_button = new QPushButton(QStringLiteral("×"), this);
  close_button->setObjectName(QStringLiteral("CloseObjectMenu"));
  close_button->setFixedSize(36, 36);
  // Left out of the focus chain, so a click here doesn't take the focus from an action button. The
  // keyboard closes the menu through the clear-selection key in eventFilter.
  close_button->setFocusPolicy(Qt::NoFocus);
  WidgetText::set_pixel_font(close_button, 14);
  connect(close_button, &QPushButton::clicked, this, [this] { close_requested.emit(); });
  header_row->addWidget(close_button);
  column->addLayout(header_row);

  auto* actions = new QWidget(this);
  actions->setObjectName(QStringLiteral("ContextActions"));
  auto* action_row = new QHBoxLayout(actions);
  action_row->setContentsMargins(0, 0, 0, 0);
  action_row->setSpacing(6);
  // The addresses of the members, in the order of ACTIONS, so that the loop below can fill all
  // four.
  QPushButton** slots[] = {&open_button, &move_button, &store_button, &upgrade_button};
  for (std::size_t i = 0; i < std::size(ACTIONS); ++i) {
    auto* button = new ActionButton(actions);
    button->setObjectName(QString::fromLatin1(ACTIONS[i].name));
    button->setMinimumSize(48, 48);
    WidgetText::set_pixel_font(button, 14);
    // Icon and title are labels inside the button, so touch mode can put the title under the icon.
    auto* inside = new QVBoxLayout(button);
    inside->setContentsMargins(4, 4, 4, 4);
    inside->setSpacing(0);
    auto* icon = new QLabel(button);
    icon->setObjectName(QStringLiteral("ActionIcon"));
    // The label gives up mouse events, so that hover and presses over the picture reach the
    // button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setAlignment(Qt::AlignCenter);
    const QPixmap picture(FarmSkin::asset(QString::fromLatin1(ACTIONS[i].icon)));
    if (!picture.isNull()) {
      // The 48 pixel button less its margins of 4 on both sides leaves 40, so a picture of 36 fits
      // without making the button larger.
      icon->setPixmap(picture.scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    inside->addWidget(icon, 1, Qt::AlignCenter);
    auto* caption = new QLabel(button);
    caption->setObjectName(QStringLiteral("ActionTitle"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setAlignment(Qt::AlignCenter);
    WidgetText::set_pixel_font(caption, 14);
    inside->addWidget(caption, 0, Qt::AlignHCenter);
    // Tab works as well as a click, so the keyboard can move on from the button that
    // focus_first_action picks.
    button->setFocusPolicy(Qt::StrongFocus);
    action_row->addWidget(button);
    *slots[i] = button;
  }
  FarmSkin::primary(move_button);
  // The title on the green button reads in ivory, as the skin's primary buttons do.
  if (auto* title = move_button->findChild<QLabel*>(QStringLiteral("ActionTitle"))) {
    title->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::IVORY)));
  }
  action_row->addStretch(1);
  column->addWidget(actions);
  // The signal passes its argument by reference. The temporary copy stays valid even if a receiver
  // calls show_object during the emit and so overwrites _instance_id.
  connect(open_button, &QPushButton::clicked, this, [this] {
    if (!_instance_id.empty()) open_requested.emit(std::string(_instance_id));
  });
  connect(move_button, &QPushButton::clicked, this, [this] {
    if (!_instance_id.empty() && move_button->isEnabled()) move_requested.emit(std::string(_instance_id));
  });
  connect(store_button, &QPushButton::clicked, this, [this] {
    if (!_instance_id.empty() && store_button->isEnabled()) store_requested.emit(std::string(_instance_id));
  });
  connect(upgrade_button, &QPushButton::clicked, this, [this] {
    if (!_instance_id.empty() && upgrade_button->isEnabled())
      upgrade_requested.emit(std::string(_instance_id));
  });

  cost_label = new QLabel(this);
  cost_label->setObjectName(QStringLiteral("ObjectMenuCost"));
  // A wrapped label can shrink to a narrow, tall column; this floor keeps its lines wide.
  cost_label->setMinimumWidth(224);
  cost_label->setWordWrap(true);
  cost_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  WidgetText::set_pixel_font(cost_label, 13);
  cost_label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::INK)));
  column->addWidget(cost_label);
  store_notice = new QLabel(this);
  store_notice->setObjectName(QStringLiteral("StoreNotice"));
  store_notice->setMinimumWidth(224);
  store_notice->setWordWrap(true);
  store_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
  WidgetText::set_pixel_font(store_notice, 13);
  store_notice->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::MUTED)));
  column->addWidget(store_notice);

  FarmSkin::clickable_tree(this);
  hide();

  // Linked here as well as in configure, so that the menu follows the input mode before it has a
  // session.
  _links.emplace_back(FarmInputHints::for_node(this).changed.connect([this] { apply_input_mode(); }));
  apply_input_mode();
  // Watches the whole application, since the keys and presses that close the menu may go to other
  // widgets.
  qApp->installEventFilter(this);
  // Keeps the menu beside its object while the camera moves; a hidden menu costs only this test.
  _driver.on_frame(this, [this](double) {
    if (!_instance_id.empty() && isVisible()) pin();
  });
}

FarmObjectMenu::~FarmObjectMenu() {
  // qApp is null once the application object is gone, and then there is no filter left to remove.
  if (qApp) qApp->removeEventFilter(this);
}

// Keeps plain pointers, so the session, the camera and the scenery have to stay alive while the
// menu uses them. The old links are dropped first; otherwise a second call would leave the menu
// listening to the earlier session too. Nothing is shown until show_object runs.
void FarmObjectMenu::configure(FarmSession& session, IsometricCamera* camera, FarmScenery* scenery) {
  _session = &session;
  _camera = camera;
  _scenery = scenery;
  _links.clear();
  _links.emplace_back(FarmInputHints::for_node(this).changed.connect([this] { apply_input_mode(); }));
  // The session's signals all end in the same queued refresh, so several that fire together, say
  // inventory, economy and upgraded, come down to one.
  auto queue = [this] { queue_refresh(); };
  _links.emplace_back(session.inventory.changed.connect(queue));
  _links.emplace_back(session.economy.changed.connect([this] { queue_refresh(); }));
  BuildSystem& build = session.buildings;
  _links.emplace_back(build.availability_changed.connect(queue));
  _links.emplace_back(build.removed.connect([this](const std::string&) { queue_refresh(); }));
  _links.emplace_back(build.placed.connect([this](const std::string&) { queue_refresh(); }));
  _links.emplace_back(build.upgraded.connect([this](const std::string&) { queue_refresh(); }));
  _links.emplace_back(session.progression.level_up.connect(
      [this](std::int64_t, const std::vector<std::string>&) { queue_refresh(); }));
}

void FarmObjectMenu::shrink() {
  adjustSize();
  // Wrapped texts take their height from the width: size the menu for the width it has.
  if (QLayout* box = layout(); box && box->hasHeightForWidth()) {
    // The minimum height is the floor: when the texts need 150 at this width but the minimum is
    // 170, the menu becomes 170 high.
    resize(width(), std::max(minimumHeight(), box->totalHeightForWidth(width())));
  }
}

// Joins all changes before the next deferred call into one refresh. The flag is cleared before
// refresh runs, so a change that comes up during it can queue another.
void FarmObjectMenu::queue_refresh() {
  if (_refresh_queued) return;
  _refresh_queued = true;
  _driver.call_deferred(this, [this] {
    _refresh_queued = false;
    refresh();
  });
}

bool FarmObjectMenu::dialog_open() const {
  return !FarmModal::stack().empty();
}

// An empty id takes the same path: refresh hides the menu, and nothing is deferred.
void FarmObjectMenu::show_object(const std::string& instance_id) {
  _instance_id = instance_id;
  refresh();
  if (isVisible()) {
    // By the time this runs the id or the visibility may have changed; pin and focus_first_action
    // check them again for that reason.
    _driver.call_deferred(this, [this] {
      pin();
      focus_first_action();
    });
  }
}

// Takes the first usable button in table order. With open hidden and move and store disabled, the
// focus goes to upgrade; with none usable it stays where it is.
void FarmObjectMenu::focus_first_action() {
  if (!isVisible()) return;
  for (QPushButton* button : {open_button, move_button, store_button, upgrade_button}) {
    if (!button->isHidden() && button->isEnabled()) {
      button->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

// Fits the titles, the button sizes and the store notice to touch or mouse. It also writes the
// translated titles, so a change of language needs it too.
void FarmObjectMenu::apply_input_mode() {
  const bool touch = FarmInputHints::for_node(this).touch();
  const std::array<QPushButton*, 4> buttons{open_button, move_button, store_button, upgrade_button};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* icon = buttons[i]->findChild<QLabel*>(QStringLiteral("ActionIcon"));
    auto* caption = buttons[i]->findChild<QLabel*>(QStringLiteral("ActionTitle"));
    if (!icon || !caption) continue;
    caption->setText(WidgetText::from(brotelia::tr(ACTIONS[i].title)));
    // In touch mode the title stands under the icon; with the mouse the icon stands alone (a missing
    // picture leaves the title).
    const bool has_icon = icon->pixmap().isNull() == false;
    icon->setVisible(has_icon);
    caption->setVisible(touch || !has_icon);
    // The row and the menu follow a minimum size at once, where a size hint waits for a relayout.
    buttons[i]->layout()->invalidate();
    // The hint is read from the button's inner layout, which had to be invalidated first, or it
    // could still give the size from before the title was shown or hidden.
    buttons[i]->setMinimumSize(buttons[i]->sizeHint());
  }
  store_notice->setVisible(touch);
  // The buttons changed their size: lay the menu out now, not when the layout request comes round.
  if (QWidget* row = open_button->parentWidget(); row && row->layout()) {
    // From the inside out: the menu's layout takes its size from this row, so the row has to be up
    // to date first.
    row->layout()->invalidate();
    row->layout()->activate();
  }
  if (layout()) {
    layout()->invalidate();
    layout()->activate();
  }
  shrink();
  // A new size can change the side or the height at which pin places the menu.
  if (!_instance_id.empty()) _driver.call_deferred(this, [this] { pin(); });
}

// Gives up to two lines: the next upgrade's cost, then a note while building is inactive. At level
// 3, a step that unlocks at level 5 and costs 200 coins reads "Nível 5 · Custo: 200 moedas". The
// note can stand alone, so a text that isn't empty doesn't prove that there is an upgrade.
QString FarmObjectMenu::cost_text() const {
  if (!_session || _instance_id.empty()) return {};
  const IslandObjects* objects = _session->grid.objects();
  if (!objects) return {};
  const Ref<PlaceableDefinition> definition = objects->definition(_instance_id);
  if (!definition) return {};
  const int level = objects->level_of(_instance_id);
  std::string text;
  // The first entry leads on from level 1, so a level reads the entry one below it. With two
  // upgrades, level 1 reads entry 0, level 2 reads entry 1, and level 3 is past the end and has no
  // cost. Levels below 1 are refused, since the unsigned subtraction would wrap around.
  if (level >= 1 && static_cast<std::size_t>(level) <= definition->upgrades.size()) {
    const Ref<PlaceableUpgrade>& step = definition->upgrades[static_cast<std::size_t>(level) - 1];
    if (step) {
      std::vector<std::string> parts;
      parts.push_back(brotelia::trf("%d moedas", step->cost_coins));
      for (const auto& [item_id, count] : step->cost_materials) {
        const Ref<ItemDefinition> item = _session->registry->get_item(item_id);
        // An item that the registry doesn't know appears under its raw id.
        parts.push_back(brotelia::trf("%s ×%d", item ? brotelia::tr(item->display_name) : item_id, count));
      }
      std::string joined;
      for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? " · " : "") + parts[i];
      text = brotelia::tr("Custo") + ": " + joined;
      if (_session->progression.level() < step->unlock_level) {
        text = brotelia::trf("Nível %d", step->unlock_level) + " · " + text;
      }
    }
  }
  if (!_session->buildings.is_active()) {
    text += (text.empty() ? "" : "\n") + brotelia::tr("Jogo pausado");
  }
  return WidgetText::from(text);
}

// Brings the menu in line with the session or hides it. With a dialog open it only hides and keeps
// the id, so a later refresh can show the same object again. When the object is no longer placed
// or has no definition, it also emits close_requested, so that the selection can be dropped.
void FarmObjectMenu::refresh() {
  if (!_session || _instance_id.empty()) {
    hide();
    return;
  }
  const IslandObjects* objects = _session->grid.objects();
  if (!objects || !objects->is_placed(_instance_id)) {
    close_requested.emit();
    hide();
    return;
  }
  if (dialog_open()) {
    hide();
    return;
  }
  const Ref<PlaceableDefinition> definition = objects->definition(_instance_id);
  if (!definition) {
    close_requested.emit();
    hide();
    return;
  }
  title_label->setText(WidgetText::from(brotelia::tr(definition->display_name)));
  const BuildSystem& build = _session->buildings;
  const bool active = build.is_active();
  move_button->setEnabled(active && definition->movable);
  // Storing depends on the same flag as moving: a fixed object can't be stored either.
  store_button->setEnabled(active && definition->movable);
  open_button->setVisible(definition->opens_panel());
  upgrade_button->setVisible(true);
  // The button stays in the row even when it is disabled, so that its tooltip can give the cost or
  // say that there is no upgrade.
  upgrade_button->setEnabled(build.can_upgrade(_instance_id));

  const QString store_text = WidgetText::from(brotelia::tr(STORE_NOTICE));
  store_button->setToolTip(WidgetText::from(brotelia::tr("Guardar · sem reembolso")) + QLatin1Char('\n') +
                           store_text);
  // The title is a label inside the button and the button's own text is empty, so the accessible
  // name has to be set by hand.
  store_button->setAccessibleName(WidgetText::from(brotelia::tr("Guardar")));
  store_button->setAccessibleDescription(store_text);
  store_notice->setText(store_text);
  move_button->setToolTip(WidgetText::from(brotelia::tr("Mover")));
  move_button->setAccessibleName(WidgetText::from(brotelia::tr("Mover")));
  open_button->setToolTip(WidgetText::from(brotelia::tr("Abrir")));
  open_button->setAccessibleName(WidgetText::from(brotelia::tr("Abrir")));
  upgrade_button->setAccessibleName(WidgetText::from(brotelia::tr("Melhorar")));

  const QString cost = cost_text();
  cost_label->setText(cost);
  cost_label->setVisible(!cost.isEmpty());
  const QString upgrade_tip =
      WidgetText::from(brotelia::tr("Melhorar")) + QLatin1Char('\n') +
      (cost.isEmpty() ? WidgetText::from(brotelia::tr("Sem melhorias disponíveis.")) : cost);
  upgrade_button->setToolTip(upgrade_tip);
  upgrade_button->setAccessibleDescription(upgrade_tip);

  // Only a menu that was hidden is raised; a refresh of one already shown leaves the stacking
  // order alone.
  const bool was_hidden = isHidden();
  show();
  if (was_hidden) raise();
  shrink();
  _driver.call_deferred(this, [this] { pin(); });
}

// Puts the menu to the right of the object's top, or to the left when the right has no room, and
// keeps it within the host's margins. An object without known bounds leaves the menu where it was.
void FarmObjectMenu::pin() {
  if (!_camera || !_scenery || !_camera->camera() || _instance_id.empty()) return;
  const auto& bounds = _scenery->bounds();
  const auto found = bounds.find(_instance_id);
  if (found == bounds.end()) return;
  const Aabb& box = found->second;
  const QVector3D top(box.center().x(), box.end().y(), box.center().z());
  QPointF point = _camera->camera()->unproject_position(top);
  QWidget* host = host_of(this);
  if (!host) return;
  // The projection is in the 3D view's coordinates; the menu's parent may be a root inset into it.
  if (QWidget* view = host->parentWidget()) point = host->mapFrom(view, point.toPoint());
  const QSize limits = host->size();
  // Sized first, because the width and the height decide the place below.
  shrink();
  const int w = width();
  const int h = height();
  // Example: a menu of 250 by 160 and a point at (900, 400) give (914, 320). In a host 1100 wide
  // the right edge, 1164, passes 1088, so x becomes 900 - 250 - 14 = 636.
  QPointF wanted = point + QPointF(14, -h / 2.0);
  if (wanted.x() + w > limits.width() - 12) wanted.setX(point.x() - w - 14);
  const double d = density_of(host);
  const bool toast_up = _session && !_session->buildings.undo_receipt().id.empty();
  // The upper and lower margins grow with the density, the side margins don't. At 1.5 the menu
  // stays 204 below the top, or 240 while there is an undo receipt, and 186 above the bottom.
  const double top_limit = (toast_up ? 160.0 : 136.0) * d;
  // std::clamp needs an upper bound that isn't below the lower one, hence the inner max. With a
  // host 400 high, a menu of 200 and density 1, the upper bound for y would be 76, under the limit
  // of 136; it is raised to 136 and the top margin wins.
  const double x = std::clamp(wanted.x(), 8.0, std::max(8.0, double(limits.width() - w - 8)));
  const double y = std::clamp(wanted.y(), top_limit, std::max(top_limit, limits.height() - h - 124.0 * d));
  move(int(x), int(y));
}

// Only asks for the close and leaves the hiding to the receiver. The result tells eventFilter
// whether to use up the key.
bool FarmObjectMenu::cancel_action() {
  if (!isVisible() || _instance_id.empty()) return false;
  close_requested.emit();
  return true;
}

bool FarmObjectMenu::eventFilter(QObject* watched, QEvent* event) {
  if (isVisible() && !_instance_id.empty()) {
    // Key events also pass through objects that aren't widgets, so the type is tested before the
    // cast. An open modal keeps the key for itself.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window() && FarmModal::stack().empty()) {
      auto* key = static_cast<QKeyEvent*>(event);
      // A held key repeats; only its first press counts.
      if (!key->isAutoRepeat() && InputActions::matches(*key, InputActions::CLEAR_SELECTION)) {
        if (cancel_action()) return true;
      }
    }
    if (event->type() == QEvent::MouseButtonPress) {
      auto* press = static_cast<QMouseEvent*>(event);
      QWidget* root = parentWidget();
      // A press that no control took lands on the HUD root or the view under it; it still goes on
      // to the world.
      if (press->button() == Qt::LeftButton && root && (watched == root || watched == root->parentWidget())) {
        // The event's local position belongs to the watched widget, so the global one is mapped
        // instead. A press on the menu's bare paper can travel up to the root, and this test keeps
        // it from closing the menu.
        const QPoint at = mapFromGlobal(press->globalPosition().toPoint());
        if (!rect().contains(at)) close_requested.emit();
      }
    }
  }
  return QFrame::eventFilter(watched, event);
}

void FarmObjectMenu::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // apply_input_mode writes the button titles and refresh the other texts, so both have to run.
    apply_input_mode();
    refresh();
  }
}

}  // namespace brotelia
