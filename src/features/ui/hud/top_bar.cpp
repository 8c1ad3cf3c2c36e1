/*
 * Builds the HUD's row of game-wide controls and keeps it in step with the economy and the clock.
 * build makes the progression card first and then the row, storing the widgets in the HUD's
 * fields, where the refresh methods find them again. Clicks go straight to the clock or the shop
 * panel, or leave as HUD signals. The refresh methods check the fields they use, so a missing
 * widget, economy or clock is skipped.
 */
#include "features/ui/hud/top_bar.h"

#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <type_traits>
#include <variant>

#include "core/text.h"
#include "features/economy/economy_system.h"
#include "features/inventory/item_definition.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_skin.h"
#include "features/ui/flow_layout.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/farm_progression_hud.h"
#include "features/ui/hud/harvest_hint_button.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/panels/farm_shop_panel.h"

namespace brotelia {

namespace {

const char* const PAUSE_HINT = "Pausar / continuar · Espaço";
const char* const BUILD_HINT = "Construir · C";

QString translated(const char* text) {
  return QString::fromStdString(brotelia::tr(text));
}

}  // namespace

HudTopBar::HudTopBar(FarmHUD& owner) : QObject(&owner), hud(owner) {
  setObjectName(QStringLiteral("TopBar"));
}

// Speeds of 5 and above read "Super rápido", 2 to 4 "Rápido" and the rest "Normal". The name is
// translated apart from the sentence and then filled into it.
QString HudTopBar::speed_tooltip(int speed) {
  const char* name = speed >= 5 ? "Super rápido" : speed >= 2 ? "Rápido" : "Normal";
  return QString::fromStdString(brotelia::fill(brotelia::tr("%s · alternar velocidade"), brotelia::tr(name)));
}

void HudTopBar::build_progression(QWidget* root) {
  auto* card = new FarmProgressionHUD(root, hud.driver(), hud.tweens());
  // First among the layer's children: the full-size card lies beneath every other card and control.
  card->lower();
  hud.progression_hud = card;
  _view = card->view_requested.connect(
      [this](const UnlockPresentation::Record& record) { view_unlock(record); });
}

void HudTopBar::build(QWidget* root) {
  build_progression(root);
  // panel hands back the inner column that takes the content; its parent widget is the panel
  // itself, and that is what the HUD keeps.
  QWidget* column = hud.panel(root, QPointF(-460, 18), QPointF(440, 64), true);
  hud.actions_panel = column->parentWidget();
  hud.actions_panel->setObjectName(QStringLiteral("ActionsPanel"));

  actions = new QWidget(column);
  actions->setObjectName(QStringLiteral("Actions"));
  actions->setProperty("hud_passthrough", true);
  // One row on a wide screen; on a narrow one the buttons wrap under the coins instead of overlapping.
  _row = new FlowLayout(actions, 8, 8);
  _row->set_centred(false);
  _row->setContentsMargins(0, 0, 0, 0);
  column->layout()->addWidget(actions);

  QLabel* coin = hud.texture(actions, FarmSkin::asset(QString::fromLatin1(FarmSkin::COIN)), QSize(32, 32));
  coin->setObjectName(QStringLiteral("CoinIcon"));
  _row->addWidget(coin);
  HudLabel* coins = hud.label(actions, QStringLiteral("0"), 21, FarmSkin::INK);
  coins->setObjectName(QStringLiteral("CoinsLabel"));
  // Short balances share this width, so going from 5 to 50 coins need not push the buttons along.
  coins->setMinimumWidth(56);
  coins->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  hud.coins_label = coins;
  _row->addWidget(coins);

  hud.pause_button = hud.icon_button(actions, QStringLiteral("PauseButton"), QStringLiteral("pause"),
                                     QString::fromUtf8(PAUSE_HINT), [this] { hud.pause_requested.emit(); });
  _row->addWidget(hud.pause_button);

  // The clock is looked up at the click, not while building, so it may be set after the bar
  // exists. The shop button below treats its panel the same way.
  HarvestHintButton* speed = hud.button(actions, QStringLiteral("1x"), [this] {
    if (hud.clock) hud.clock->cycle_speed();
  });
  speed->setObjectName(QStringLiteral("SpeedButton"));
  speed->setMinimumWidth(64);
  hud.speed_button = speed;
  _row->addWidget(speed);

  _row->addWidget(hud.icon_button(actions, QStringLiteral("ShopButton"), QStringLiteral("shop"),
                                  QStringLiteral("Loja · L"), [this] {
                                    if (hud.shop_panel) hud.shop_panel->open_shop();
                                  }));

  // The selection is cleared before the build request goes out, so whoever handles the request
  // starts without the old one.
  HarvestHintButton* build = hud.button(actions, QString(), [this] {
    hud.clear_selection_requested.emit();
    hud.build_requested.emit();
  });
  build->setObjectName(QStringLiteral("BuildButton"));
  build->setMinimumSize(44, 44);
  const QPixmap build_icon(FarmSkin::asset(QStringLiteral("ui/action_build.png")));
  build->setIcon(QIcon(build_icon));
  // A missing picture has no size to scale, so the default icon size stays. A 60 x 40 picture
  // would be shown at 30 x 20.
  if (!build_icon.isNull()) build->setIconSize(build_icon.size().scaled(QSize(30, 30), Qt::KeepAspectRatio));
  hud.hints().bind(build, "toolTip", QString::fromUtf8(BUILD_HINT));
  build->setAccessibleName(translated("Construir"));
  _row->addWidget(build);

  _row->addWidget(hud.icon_button(actions, QStringLiteral("SaveMenuButton"), QStringLiteral("menu"),
                                  QStringLiteral("Menu da fazenda · Esc"),
                                  [this] { hud.menu_requested.emit(); }));
}

// Before build there is no row, and the control is left where it was.
void HudTopBar::add_action(QWidget* control) {
  if (_row) _row->addWidget(control);
}

// The purchase offer is refreshed even when there is no counter or economy to read.
void HudTopBar::refresh_coins() {
  if (hud.coins_label && hud.economy) hud.coins_label->setText(QString::number(hud.economy->get_balance()));
  hud.refresh_purchase();
}

// A stopped clock disables the button but leaves its speed readable. The crop display is refreshed
// here as well, after the button.
void HudTopBar::refresh_speed() {
  if (!hud.speed_button || !hud.clock) return;
  const int speed = hud.clock->speed();
  hud.speed_button->setEnabled(hud.clock->is_running());
  hud.speed_button->setText(QString::fromStdString(brotelia::fill("%dx", speed)));
  hud.speed_button->setToolTip(speed_tooltip(speed));
  hud.refresh_crop();
}

// The icon shows what a press would do: pause while the clock runs, play while it stands still. On
// resuming, the status line goes back to the current tool's message.
void HudTopBar::show_running(bool running) {
  refresh_speed();
  hud.refresh_purchase();
  if (hud.pause_button) {
    hud.pause_button->setIcon(
        QIcon(FarmSkin::asset(running ? QStringLiteral("ui/pause.svg") : QStringLiteral("ui/play.svg"))));
    hud.hints().bind(hud.pause_button, "toolTip", QString::fromUtf8(PAUSE_HINT));
  }
  // Set directly: the pause is news at once, without the status line's fade.
  if (hud.status_label)
    hud.status_label->setText(running ? hud.tool_message() : translated("Tempo e ações agrícolas pausados."));
  hud.refresh_crop();
}

// Placeables take one of two ways: one already granted is highlighted, another opens its building
// definition. Other records are turned into the item to purchase and shown in the shop, or dropped
// when there is none. The selection is cleared first in each case, even when nothing can be shown
// afterwards.
void HudTopBar::view_unlock(const UnlockPresentation::Record& definition) {
  hud.clear_selection_requested.emit();
  if (const auto* placeable = std::get_if<Ref<PlaceableDefinition>>(&definition)) {
    if (!*placeable) return;
    if ((*placeable)->granted)
      hud.highlight_requested.emit(*placeable);
    else
      hud.build_definition_requested.emit(*placeable);
    return;
  }
  const Ref<ItemDefinition> item = UnlockPresentation::purchase_item(definition);
  if (item && hud.shop_panel) hud.shop_panel->open_item(item->id);
}

}  // namespace brotelia
