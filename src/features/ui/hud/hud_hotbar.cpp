/*
 * Builds the bar of tool buttons and seed slots and keeps it in step with the session's slots, the
 * inventory and the tool in hand. The widgets and the selection live in the FarmHUD, which these
 * methods read and write. build makes the dock and must run before build_buttons;
 * refresh_seed_count then fills the slots and the hotkey map. A tool press only emits a request,
 * while a seed press stores the crop and goes on to show_tool, which updates the pressed looks and
 * the status line. Drops and the slot menu write to the session through assign_hotbar.
 */
#include "features/ui/hud/hud_hotbar.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "features/content/content_registry.h"
#include "features/farming/plant_definition.h"
#include "features/interaction/pointer_gestures.h"
#include "features/inventory/inventory_system.h"
#include "features/inventory/item_definition.h"
#include "features/save/farm_session.h"
#include "features/tools/tool_definition.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/harvest_hint_button.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/panels/farm_shop_panel.h"
#include "features/ui/panels/seed_drag.h"
#include "features/ui/tool_tier_badge.h"
#include "features/ui/touch_choice_menu.h"

namespace brotelia {

namespace {

QString translated(const std::string& text) {
  return QString::fromStdString(brotelia::tr(text));
}

// The identifier in capitalised words without spaces: "watering_can" -> "WateringCan".
QString capitalised(const std::string& id) {
  QString out;
  bool upper = true;
  for (QChar c : QString::fromStdString(id)) {
    if (c == QLatin1Char('_')) {
      upper = true;
      continue;
    }
    out += upper ? c.toUpper() : c;
    upper = false;
  }
  return out;
}

// The digit printed for a slot: its hotkey number modulo 10, so hotkey 10 reads as 0.
int slot_digit(int index) {
  return (index + HudHotbar::FIRST_SEED_HOTKEY) % 10;
}

// The second rule matches the dynamic "refused" property that set_refused writes, so that name
// must stay the same in both places.
QString pressed_sheet() {
  return QStringLiteral(
             "QPushButton:checked { %1 border-width: 3px 3px 5px 3px; margin-top: -3px; }\n"
             "QPushButton[refused=\"true\"] { background-color: #e9dcc2; border-color: #b7a283; }\n")
      .arg(FarmSkin::enamel(QColor(0xc9, 0xde, 0x7b), FarmSkin::INK, 12));
}

QVariantMap payload_of(const QMimeData* mime) {
  return SeedDrag::read(mime);
}

// Drops onto one slot, tested by the hotbar.
class SlotDropFilter : public QObject {
 public:
  // The slot is the filter's parent, so the two are destroyed together. The hotbar is held by
  // reference and must outlive them.
  SlotDropFilter(HudHotbar& hotbar, int index, QObject* parent)
      : QObject(parent), _hotbar(hotbar), _index(index) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      // Enter and move get the same test, so the cursor shows during the whole drag whether this
      // slot would take the payload. Returning true keeps the event from the button itself.
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (_hotbar.can_drop_seed(payload_of(drag->mimeData())))
          drag->acceptProposedAction();
        else
          drag->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QVariantMap payload = payload_of(drop->mimeData());
        // The payload is tested again at the drop, as the stock may have changed since the last
        // move event.
        if (!_hotbar.can_drop_seed(payload)) {
          drop->ignore();
          return true;
        }
        drop->acceptProposedAction();
        _hotbar.drop_seed(payload, _index);
        return true;
      }
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  HudHotbar& _hotbar;
  int _index;
};

}  // namespace

HudHotbar::HudHotbar(FarmHUD& owner) : QObject(&owner), hud(owner) {
  setObjectName(QStringLiteral("Hotbar"));
}

// Known actions have fixed element names; other tools are named by id, so "watering_can" with an
// unlisted action becomes "WateringCanButton".
QString HudHotbar::button_name(const ToolDefinition& tool) {
  static const std::map<std::string_view, const char*> names = {
      {"till", "HoeButton"},       {"water", "WaterButton"}, {"basket", "BasketButton"},
      {"sickle", "HarvestButton"}, {"move", "MoveButton"},   {"restore", "RestoreButton"}};
  auto it = names.find(tool.action);
  if (it != names.end()) return QString::fromLatin1(it->second);
  return capitalised(tool.id) + QStringLiteral("Button");
}

void HudHotbar::build(QWidget* root) {
  auto* dock = new QWidget(root);
  dock->setObjectName(QStringLiteral("Hotbar"));
  dock->setProperty("hud_passthrough", true);
  auto* column = new QVBoxLayout(dock);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  HudLabel* line = hud.label(dock, QString(), 14, FarmSkin::IVORY);
  line->setObjectName(QStringLiteral("ActionStatus"));
  line->set_colors(FarmSkin::IVORY, QColor(0x66, 0x41, 0x25), 4);
  line->set_shadow(QPointF(0.0, 1.0), QColor(0x66, 0x41, 0x25));
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignCenter);
  line->setMinimumHeight(36);
  column->addWidget(line);
  auto* bar = new QWidget(dock);
  bar->setObjectName(QStringLiteral("Toolbar"));
  bar->setProperty("hud_passthrough", true);
  auto* grid = new QGridLayout(bar);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);
  column->addWidget(bar, 0, Qt::AlignHCenter);
  // build_buttons and hotbar_button reach the bar and its grid through these pointers.
  hud.hotbar_dock = dock;
  hud.status_label = line;
  hud.toolbar = bar;
  hud.toolbar_grid = grid;
  // Starting place: centred, with 20 pixels left under the dock. A root of 1280 by 720 gives x =
  // 640 - 213 = 427 and y = 582, and 582 + 118 ends at 700.
  dock->setGeometry(root->width() / 2 - 213, root->height() - 138, 426, 118);
}

// Makes the part that tool buttons and seed slots share, and appends it to the grid's single row.
// The caller supplies the action, the picture and any extra labels.
HarvestHintButton* HudHotbar::hotbar_button(const QString& name, const QString& tooltip, int hotkey_slot) {
  HarvestHintButton* b = hud.button(hud.toolbar, QString(), nullptr);
  b->setObjectName(name);
  b->setToolTip(tooltip);
  b->setCheckable(true);
  // The button is checkable for the sake of the ":checked" style, but a click must not toggle it:
  // refresh_seed_count and show_tool set the state from the selection.
  b->manual_check = true;
  b->setMinimumSize(BUTTON_SIZE, BUTTON_SIZE);
  b->setStyleSheet(pressed_sheet());
  b->hotkey_slot = hotkey_slot;
  // The button is not in the grid yet, so the count is its own future column: 0 for the first
  // button, 1 for the second.
  b->setProperty("hud_order", hud.toolbar_grid->count());
  auto* icon = new QLabel(b);
  icon->setObjectName(QStringLiteral("SlotIcon"));
  // The labels lie on top of the button; without this attribute they would be the target of
  // presses meant for it.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon->setAlignment(Qt::AlignCenter);
  icon->setScaledContents(false);
  // The geometry has to be set here, because pictures are later scaled to the label's size.
  icon->setGeometry(9, 7, BUTTON_SIZE - 18, BUTTON_SIZE - 14);
  auto* shortcut = new HudLabel(QString(), b);
  shortcut->setObjectName(QStringLiteral("Shortcut"));
  shortcut->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont font = shortcut->font();
  font.setPixelSize(13);
  shortcut->setFont(font);
  shortcut->set_colors(FarmSkin::IVORY, FarmSkin::INK, 4);
  shortcut->setGeometry(4, 1, 20, 18);
  hud.toolbar_grid->addWidget(b, 0, hud.toolbar_grid->count());
  return b;
}

// Tools come first and seed slots after them, since hotbar_button appends in call order. Slot
// pictures, counts and the hotkey map stay unfilled until refresh_seed_count runs.
void HudHotbar::build_buttons() {
  if (!hud.registry || !hud.toolbar) return;
  std::vector<Ref<ToolDefinition>> tools;
  // A tool without a hotkey gets a button only when it is not owned from the start.
  for (const auto& tool : hud.registry->get_tools())
    if (tool && !(tool->hotkey_slot == 0 && tool->starts_owned)) tools.push_back(tool);
  std::stable_sort(tools.begin(), tools.end(), [](const auto& a, const auto& b) {
    // Tools without a hotkey sort as if they had 7: hotkeys 2, 0, 8, 1 come out as 1, 2, 0, 8. The
    // sort is stable, so equal keys keep the registry's order.
    auto key = [](const ToolDefinition& t) { return t.hotkey_slot == 0 ? 7 : t.hotkey_slot; };
    return key(*a) < key(*b);
  });
  std::set<QString> names;
  for (const auto& tool : tools) {
    // Two tools of one action would share an element name; the later one is named by its id.
    QString name = button_name(*tool);
    if (!names.insert(name).second) {
      name = capitalised(tool->id) + QStringLiteral("Button");
      names.insert(name);
    }
    HarvestHintButton* b = hotbar_button(name, tool_hint(tool), static_cast<int>(tool->hotkey_slot));
    if (auto* icon = b->findChild<QLabel*>(QStringLiteral("SlotIcon"))) {
      QPixmap image(FarmHUD::record_file(tool->icon));
      if (!image.isNull())
        icon->setPixmap(image.scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (tool->action == "basket") b->examples = hud.registry->get_crops();
    ToolTierBadge::attach(b, 12);
    // The lambda keeps its own Ref to the tool, as the local list is gone by the time of a press.
    b->action = [this, tool] { press_tool(tool); };
    hud.tool_buttons.emplace_back(tool, b);
  }
  for (int i = 0; i < SLOT_COUNT; ++i) {
    HarvestHintButton* slot =
        hotbar_button(QStringLiteral("SeedSlot%1").arg(i), QString(), FIRST_SEED_HOTKEY + i);
    auto* count = new HudLabel(QString(), slot);
    count->setObjectName(QStringLiteral("SeedCount"));
    count->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = count->font();
    font.setPixelSize(14);
    count->setFont(font);
    count->set_colors(FarmSkin::IVORY, QColor(0x24, 0x3a, 0x2d), 5);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setGeometry(5, BUTTON_SIZE - 24, BUTTON_SIZE - 10, 21);
    slot->setAcceptDrops(true);
    // The filter knows its slot by index, not by object name, because refresh_seed_count renames
    // the slots.
    slot->installEventFilter(new SlotDropFilter(*this, i, slot));
    slot->action = [this, i] { press_slot(i); };
    slot->refusal = [this, i] { hud.show_notice(unavailable_reason(FIRST_SEED_HOTKEY + i)); };
    hud.seed_slots[static_cast<std::size_t>(i)] = slot;
  }
  // The first refresh sets badges and visibility at once; later ones follow the signal. Without a
  // session neither happens here.
  if (hud.session) hud.hold(hud.session->tool_upgrades.changed.connect([this] { refresh_tool_tiers(); }));
  refresh_tool_tiers();
}

// Pressing the tool already in hand asks for no tool, which puts it away. hud.tool itself is left
// alone here; show_tool is what changes it.
void HudHotbar::press_tool(const Ref<ToolDefinition>& tool) {
  hud.tool_requested.emit(tool == hud.tool ? nullptr : tool);
}

void HudHotbar::press_slot(int index) {
  select_seed_slot(index, true);
}

void HudHotbar::refresh_tool_tiers() {
  if (!hud.session) return;
  for (auto& [tool, b] : hud.tool_buttons) {
    if (auto* badge = b->findChild<ToolTierBadge*>(QStringLiteral("TierBadge")))
      badge->show_level(static_cast<int>(hud.session->tool_upgrades.level(tool->id)));
    // A tool that is not owned keeps its button and its grid place but is hidden, and press_hotkey
    // relies on that to tell the player to buy it.
    b->setVisible(hud.session->tool_upgrades.owns(tool->id));
  }
  hud.queue_layout();
}

int HudHotbar::slot_of_item(const std::string& id) const {
  // Empty slots hold an empty id, so without this test an empty id would match the first empty
  // slot.
  if (!hud.session || id.empty()) return -1;
  for (int i = 0; i < SLOT_COUNT; ++i)
    if (hud.session->hotbar_slots[static_cast<std::size_t>(i)] == id) return i;
  return -1;
}

// The index is not checked here, so callers must pass one from 0 to SLOT_COUNT - 1.
bool HudHotbar::slot_usable(int index) const {
  if (!hud.session || !hud.inventory || !hud.registry) return false;
  const std::string& id = hud.session->hotbar_slots[static_cast<std::size_t>(index)];
  return !id.empty() && hud.registry->get_item(id) && hud.inventory->get_quantity(id) > 0;
}

// Redraws each slot from the session and the inventory: visibility, name, tooltip, count, picture,
// refused and pressed look. It then rebuilds the hotkey map for the whole bar. Before the slots
// exist it only clears seed_buttons.
void HudHotbar::refresh_seed_count(bool update_status) {
  hud.seed_buttons.clear();
  if (!hud.seed_slots[0]) return;
  const bool touch = hud.hints().touch();
  // These decide what a touch screen shows. With slots 0 and 2 filled, last_occupied is 2 and
  // first_empty is 1: slots 0 to 2 are visible, the gap included, and later ones are hidden.
  // Without a session both stay -1 and touch hides all slots.
  int last_occupied = -1;
  int first_empty = -1;
  if (hud.session) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
      const bool empty = hud.session->hotbar_slots[static_cast<std::size_t>(i)].empty();
      if (!empty) last_occupied = i;
      if (empty && first_empty < 0) first_empty = i;
    }
  }
  std::set<QString> names;
  std::vector<int> empties;
  for (int i = 0; i < SLOT_COUNT; ++i) {
    HarvestHintButton* slot = hud.seed_slots[static_cast<std::size_t>(i)];
    const std::string id =
        hud.session ? hud.session->hotbar_slots[static_cast<std::size_t>(i)] : std::string();
    const Ref<PlantDefinition> crop =
        hud.registry && !id.empty() ? hud.registry->get_crop_for_seed(id) : nullptr;
    const Ref<ItemDefinition> item = hud.registry && !id.empty() ? hud.registry->get_item(id) : nullptr;
    // An id that get_item does not find gives quantity 0, no count and no picture, although the
    // slot counted as occupied above.
    const std::int64_t quantity = item && hud.inventory ? hud.inventory->get_quantity(id) : 0;
    // While the bar is lifted for a drag, the first empty slot is shown even on touch, so there is
    // a place to drop on. With slots 0 and 1 filled, that is slot 2.
    const bool lifted_target = hud.drag_lifted && i == first_empty;
    slot->setVisible(!touch || i <= last_occupied || lifted_target);

    // Names stay unique: a later slot never takes a name an earlier one holds.
    QString name;
    if (crop && crop == hud.primary_crop) {
      name = QStringLiteral("SeedButton");
    } else if (crop) {
      name = QStringLiteral("Seed_") + QString::fromStdString(crop->id);
    } else if (item) {
      // An item that no crop grows from is named as fertilizer. The first one takes the plain
      // name, later ones add their id.
      name = QStringLiteral("FertilizerButton");
      if (names.count(name)) name = QStringLiteral("Fertilizer_") + QString::fromStdString(item->id);
    }
    // Empty slots wait for a second pass, because only after the whole loop is it known whether
    // "SeedButton" is taken. With slot 0 empty and the primary crop in slot 2, slot 2 gets that
    // name and slot 0 becomes "SeedSlot0".
    if (name.isEmpty()) {
      empties.push_back(i);
    } else {
      names.insert(name);
      slot->setObjectName(name);
    }

    QString tip = item ? translated(item->display_name)
                       : hud.hints().text(QStringLiteral("Arraste sementes ou adubo para este espaço"));
    if (!touch) tip = QString::fromStdString(brotelia::fill("%s (%d)", tip.toStdString(), slot_digit(i)));
    slot->setToolTip(tip);
    if (auto* count = slot->findChild<HudLabel*>(QStringLiteral("SeedCount")))
      count->setText(item ? QString::number(quantity) : QString());
    if (auto* icon = slot->findChild<QLabel*>(QStringLiteral("SlotIcon"))) {
      QPixmap image = item ? QPixmap(FarmHUD::record_file(item->icon)) : QPixmap();
      if (image.isNull())
        icon->clear();
      else
        icon->setPixmap(image.scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Empty and used-up slots both look refused, so a press explains why. The drop target of a
    // drag is exempt.
    slot->set_refused(quantity <= 0 && !lifted_target);
    // A slot is pressed only while stock remains, so using the last seed releases it even though
    // the crop is still selected.
    const bool pressed = quantity > 0 && ((hud.is_seed_tool(hud.tool) && crop && crop == hud.definition) ||
                                          (hud.is_item_tool(hud.tool) && item && item == hud.selected_item));
    slot->setChecked(pressed);
    if (crop) hud.seed_buttons[crop] = slot;
  }
  // Empty slots: slot 0 is "SeedButton" unless a seed took that name.
  for (int i : empties) {
    QString name = QStringLiteral("SeedSlot%1").arg(i);
    if (i == 0 && !names.count(QStringLiteral("SeedButton"))) name = QStringLiteral("SeedButton");
    names.insert(name);
    hud.seed_slots[static_cast<std::size_t>(i)]->setObjectName(name);
  }
  // Only a seed tool rewrites the status line here, and callers pass false to keep the notice now
  // on show.
  if (update_status && hud.is_seed_tool(hud.tool)) hud.show_notice(tool_message());

  // The map is rebuilt from the grid so that it covers tools and slots alike, hidden buttons
  // included; press_hotkey sorts those out. Its keys are full hotkey numbers, while the label
  // shows them modulo 10. If two buttons share a number, the one further along the grid wins.
  hud.hotkeys.clear();
  if (hud.toolbar_grid) {
    for (int i = 0; i < hud.toolbar_grid->count(); ++i) {
      auto* b = dynamic_cast<HarvestHintButton*>(hud.toolbar_grid->itemAt(i)->widget());
      if (!b) continue;
      if (auto* digit = b->findChild<HudLabel*>(QStringLiteral("Shortcut"))) {
        digit->setText(b->hotkey_slot > 0 ? QString::number(b->hotkey_slot % 10) : QString());
        digit->setVisible(!touch && b->hotkey_slot > 0);
      }
      if (b->hotkey_slot > 0) hud.hotkeys[b->hotkey_slot] = b;
    }
  }
  hud.queue_layout();
}

// Selects what the slot holds; an index out of range, an empty slot or one without stock is
// ignored silently. With toggle, choosing the current selection again asks for no tool instead.
// The wheel-like cycling and the slot menu pass false, so they cannot put the selection away.
void HudHotbar::select_seed_slot(int index, bool toggle) {
  if (!hud.session || !hud.registry || !hud.inventory || index < 0 || index >= SLOT_COUNT) return;
  const std::string& id = hud.session->hotbar_slots[static_cast<std::size_t>(index)];
  const Ref<ItemDefinition> item = id.empty() ? nullptr : hud.registry->get_item(id);
  if (!item || hud.inventory->get_quantity(id) <= 0) return;
  const Ref<PlantDefinition> crop = hud.registry->get_crop_for_seed(id);
  // An item without a crop needs this tag to be selectable. It is stored before the signal, so
  // listeners find hud.selected_item up to date; unlike the seed path, this one does not call
  // show_tool itself.
  if (!crop && item->has_tag("consumable_tool")) {
    if (toggle && hud.is_item_tool(hud.tool) && hud.selected_item == item) {
      hud.tool_requested.emit(nullptr);
      return;
    }
    hud.selected_item = item;
    hud.item_selected.emit(item);
    return;
  }
  if (!crop) return;
  if (toggle && hud.is_seed_tool(hud.tool) && hud.definition == crop) {
    hud.tool_requested.emit(nullptr);
    return;
  }
  // The crop must be set before show_tool, which compares slots with hud.definition and names the
  // crop in the status line.
  hud.definition = crop;
  hud.seed_selected.emit(crop);
  show_tool(hud.seed_tool());
}

void HudHotbar::cycle_seed(int direction) {
  if (!hud.session) return;
  // Zero counts as a step forward.
  const int step_direction = direction < 0 ? -1 : 1;
  // Stays -1 when neither a seed nor an item tool is in hand, or when the selection lies in no
  // slot.
  int current = -1;
  if (hud.is_item_tool(hud.tool) && hud.selected_item)
    current = slot_of_item(hud.selected_item->id);
  else if (hud.is_seed_tool(hud.tool) && hud.definition && hud.definition->seed_item)
    current = slot_of_item(hud.definition->seed_item->id);
  std::vector<int> order;
  if (current < 0) {
    // These indexes go to slot_usable, which checks no range, so the lists have to agree with
    // SLOT_COUNT.
    order = step_direction > 0 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{2, 1, 0, 3};
  } else {
    // The added SLOT_COUNT keeps the remainder from going negative: with four slots, stepping back
    // from 0 gives (-1 % 4 + 4) % 4 = 3. The last step lands on the current slot again, so it is
    // tried only after all others.
    for (int step = 1; step <= SLOT_COUNT; ++step)
      order.push_back(((current + step_direction * step) % SLOT_COUNT + SLOT_COUNT) % SLOT_COUNT);
  }
  for (int candidate : order) {
    if (slot_usable(candidate)) {
      select_seed_slot(candidate, false);
      return;
    }
  }
}

// A seed must be unlocked and at least one must be in the inventory. A payload without an id is
// turned down before the session is asked.
bool HudHotbar::can_drop_seed(const QVariantMap& payload) const {
  if (!hud.session || !hud.inventory) return false;
  const std::string seed = SeedDrag::seed_id(payload).toStdString();
  if (seed.empty()) return false;
  return hud.session->is_seed_unlocked(seed) && hud.inventory->get_quantity(seed) >= 1;
}

void HudHotbar::drop_seed(const QVariantMap& payload, int index) {
  // The test also guarantees the session that the next line dereferences.
  if (!can_drop_seed(payload)) return;
  hud.session->assign_hotbar(index, SeedDrag::seed_id(payload).toStdString());
}

void HudHotbar::lift_hotbar() {
  if (!hud.hotbar_dock) return;
  hud.hotbar_dock->raise();
  // Set before the refresh, which reads it to reveal the drop target.
  hud.drag_lifted = true;
  refresh_seed_count(false);
}

void HudHotbar::lower_hotbar() {
  if (hud.hotbar_dock) hud.hotbar_dock->lower();
}

// Offers the slots as a menu and puts the item into the chosen one. There is one label for each
// slot, empty ones included, so the chosen index is the slot index.
void HudHotbar::choose_slot(const Ref<ItemDefinition>& item, QWidget* control) {
  if (!hud.session || !hud.registry || !item) return;
  QStringList labels;
  for (int i = 0; i < SLOT_COUNT; ++i) {
    const std::string& id = hud.session->hotbar_slots[static_cast<std::size_t>(i)];
    const Ref<ItemDefinition> held = id.empty() ? nullptr : hud.registry->get_item(id);
    const std::string name = held ? brotelia::tr(held->display_name) : brotelia::tr("Vazio");
    labels << QString::fromStdString(trf("Espaço %d · %s", slot_digit(i), name));
  }
  const std::string id = item->id;
  // The choice may come after this method has returned, so the lambda copies the id and tests the
  // session again. If the assignment fails, the barn panel stays open and the selection is
  // unchanged.
  auto choose = [this, id](int index) {
    if (!hud.session || !hud.session->assign_hotbar(index, id)) return;
    if (hud.barn_panel) hud.barn_panel->close_shop();
    select_seed_slot(index, false);
  };
  if (hud.gestures)
    hud.gestures->show_choices(control, labels, choose);
  else
    TouchChoiceMenu::open(hud.layout_root(), control, labels, choose, hud.driver());
}

// Makes the tool current and brings the bar into line with it; null releases all tool buttons. It
// emits no tool_requested, so it applies a choice rather than asking for one. hud.tool goes first
// because the refresh and the message both read it.
void HudHotbar::show_tool(const Ref<ToolDefinition>& tool) {
  hud.tool = tool;
  for (auto& [crop, b] : hud.seed_buttons) b->setChecked(hud.is_seed_tool(tool) && crop == hud.definition);
  refresh_seed_count(true);
  for (auto& [t, b] : hud.tool_buttons) b->setChecked(t == tool);
  hud.show_notice(tool_message());
}

// The first case that fits wins: an item to apply, a seed to plant, a tool that has a button, then
// the general hint. An inspected bed leaves the text empty instead of the hint.
QString HudHotbar::tool_message() const {
  const Ref<ToolDefinition>& tool = hud.tool;
  if (hud.is_item_tool(tool) && hud.selected_item)
    return QString::fromStdString(
        trf("%s · aplicar no canteiro", brotelia::tr(hud.selected_item->display_name)));
  if (hud.is_seed_tool(tool)) {
    const auto& crop = hud.definition;
    std::string text =
        trf("%s · plantar",
            crop && crop->seed_item ? brotelia::tr(crop->seed_item->display_name) : std::string());
    const int slot = crop && crop->seed_item ? slot_of_item(crop->seed_item->id) : -1;
    // The digit is added only when the crop lies in a slot and keys are in use.
    if (!hud.hints().touch() && slot >= 0) text = brotelia::fill("%s (%d)", text, slot_digit(slot));
    return QString::fromStdString(text);
  }
  if (tool) {
    for (const auto& [t, b] : hud.tool_buttons)
      if (t == tool) return tool_hint(tool);
  }
  if (hud.has_inspected) return {};
  return hud.hints().text(QStringLiteral("Passe o mouse sobre um canteiro para ver o que fazer."));
}

// Joins the tool's name with the phrase for its action, and with the key digit unless the tool has
// no hotkey or the player uses touch. Hotkey 10 is printed as 0.
QString HudHotbar::tool_hint(const Ref<ToolDefinition>& tool) const {
  if (!tool) return {};
  static const std::map<std::string_view, const char*> phrases = {{"till", "arar"},
                                                                  {"water", "regar"},
                                                                  {"basket", "colher todas as culturas"},
                                                                  {"sickle", "remover plantas"},
                                                                  {"move", "reposicionar objetos"},
                                                                  {"restore", "recuperar grama"},
                                                                  {"chop", "cortar árvores, tocos e cerca"},
                                                                  {"mine", "quebrar pedras"},
                                                                  {"apply_item", "aplicar no canteiro"}};
  auto it = phrases.find(tool->action);
  const std::string phrase = it == phrases.end() ? std::string() : brotelia::tr(it->second);
  const std::string name = brotelia::tr(tool->display_name);
  if (tool->hotkey_slot == 0 || hud.hints().touch())
    return QString::fromStdString(brotelia::fill(brotelia::tr("%s · %s"), name, phrase));
  return QString::fromStdString(
      brotelia::fill(brotelia::tr("%s · %s (%d)"), name, phrase, tool->hotkey_slot % 10));
}

// Turns a hotkey number, not a slot index, into the notice for a button that cannot be used. Seed
// slots are handled first, then tools by their hotkey; a number that belongs to neither gives an
// empty string.
QString HudHotbar::unavailable_reason(int slot) const {
  if (slot >= FIRST_SEED_HOTKEY && slot < FIRST_SEED_HOTKEY + SLOT_COUNT) {
    const int index = slot - FIRST_SEED_HOTKEY;
    const std::string id =
        hud.session ? hud.session->hotbar_slots[static_cast<std::size_t>(index)] : std::string();
    const Ref<PlantDefinition> crop =
        hud.registry && !id.empty() ? hud.registry->get_crop_for_seed(id) : nullptr;
    const Ref<ItemDefinition> item = hud.registry && !id.empty() ? hud.registry->get_item(id) : nullptr;
    // The crop is tested before the item, because a seed is an item too and would otherwise get
    // the general wording.
    if (crop)
      return QString::fromStdString(
          trf("Sem sementes de %s. Compre na loja.", brotelia::tr(crop->display_name)));
    if (item)
      return QString::fromStdString(
          trf("Sem %s. Compre na loja.", utf8_lower(brotelia::tr(item->display_name))));
    return QString::fromStdString(
        trf("Espaço %d vazio. Arraste sementes ou adubo do celeiro para cá.", slot % 10));
  }
  for (const auto& [tool, b] : hud.tool_buttons) {
    if (tool->hotkey_slot != slot) continue;
    std::string name = brotelia::tr(tool->display_name);
    // These two names carry their article, to fit into the sentence below.
    if (tool->action == "mine") name = brotelia::tr("a picareta");
    if (tool->action == "chop") name = brotelia::tr("o machado");
    return QString::fromStdString(trf("Compre %s na loja de ferramentas.", name));
  }
  return {};
}

// Returns true whenever the key belongs to a button, even if the press only led to a notice; false
// means the number is not in the map.
bool HudHotbar::press_hotkey(int slot) {
  auto it = hud.hotkeys.find(slot);
  if (it == hud.hotkeys.end()) return false;
  HarvestHintButton* b = it->second;
  // The action is called directly rather than through a click, so the refused state has to be
  // tested here. isHidden looks at the button's own flag, so a hidden parent does not count.
  if (!b->isHidden() && b->isEnabled() && !b->refused()) {
    if (b->action) b->action();
  } else {
    hud.show_notice(unavailable_reason(slot));
  }
  return true;
}

}  // namespace brotelia
