/*
 * Keeps a small strip at the top of its host in step with one undo receipt, turning that receipt
 * into a name, a countdown and a button state. The constructor builds the widgets and hooks the
 * frame driver, and configure supplies the session, without which refresh returns at once. A
 * per-frame call and a deferred call after undo_changed both end in refresh, which works out the
 * whole state afresh. Clicking the button just emits undo_requested.
 */
#include "features/ui/hud/farm_storage_toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "features/buildings/build_system.h"
#include "features/buildings/island_objects.h"
#include "features/buildings/placeable_catalog.h"
#include "features/save/farm_session.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_skin.h"
#include "features/ui/widget_text.h"

namespace brotelia {

FarmStorageToast::FarmStorageToast(QWidget* parent, FrameDriver& driver) : QFrame(parent), _driver(driver) {
  setObjectName(QStringLiteral("StorageUndoToast"));
  setStyleSheet(
      QStringLiteral("QFrame#StorageUndoToast { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 12, 12, 10)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  message = new QLabel(this);
  message->setObjectName(QStringLiteral("StorageMessage"));
  message->setMinimumWidth(260);
  message->setWordWrap(true);
  message->setAttribute(Qt::WA_TransparentForMouseEvents);
  WidgetText::set_pixel_font(message, 14);
  message->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::INK)));
  row->addWidget(message, 1);
  undo_button = new QPushButton(this);
  undo_button->setObjectName(QStringLiteral("UndoStoreButton"));
  undo_button->setFixedSize(96, 42);
  undo_button->setFocusPolicy(Qt::NoFocus);
  FarmSkin::primary(undo_button);
  // "Desfazer" is wider than the 96-unit button leaves inside the rims and the padding: the rims are enough.
  undo_button->setStyleSheet(undo_button->styleSheet() + QStringLiteral("QPushButton { padding: 0px; }"));
  WidgetText::set_pixel_font(undo_button, 15);
  undo_button->setText(WidgetText::from(brotelia::tr("Desfazer")));
  connect(undo_button, &QPushButton::clicked, this, [this] {
    if (undo_button->isEnabled()) undo_requested.emit();
  });
  row->addWidget(undo_button);
  FarmSkin::clickable_tree(this);
  hide();
  _driver.on_frame(this, [this](double) { refresh(); });
}

FarmStorageToast::~FarmStorageToast() = default;

void FarmStorageToast::configure(FarmSession& session) {
  _session = &session;
  // Dropping the earlier links first means a second call does not leave two subscriptions behind.
  _links.clear();
  _links.emplace_back(session.buildings.undo_changed.connect([this] {
    if (_refresh_queued) return;
    _refresh_queued = true;
    _driver.call_deferred(this, [this] {
      // Cleared before refreshing, so a change raised during the refresh can queue another one;
      // until then, repeated changes share one deferred call.
      _refresh_queued = false;
      refresh();
    });
  }));
  refresh();
}

void FarmStorageToast::refresh() {
  if (!_session) return;
  const BuildSystem& build = _session->buildings;
  const BuildSystem::UndoReceipt receipt = build.undo_receipt();
  if (receipt.id.empty() || !FarmModal::stack().empty()) {
    hide();
    return;
  }
  const IslandObjects* objects = _session->grid.objects();
  const std::optional<Json> entry = objects ? objects->stored_entry(receipt.id) : std::nullopt;
  // A receipt alone is not enough: the object must still have a stored entry, otherwise the toast
  // hides.
  if (!entry) {
    hide();
    return;
  }
  Ref<PlaceableDefinition> definition;
  if (entry->is_object() && entry->contains("def_id") && (*entry)["def_id"].is_string() &&
      objects->catalog()) {
    definition = objects->catalog()->find((*entry)["def_id"].get<std::string>());
  }
  // Without a usable def_id in the entry, the definition is looked up by object id, and failing
  // that the raw id serves as the name.
  if (!definition) definition = objects->definition(receipt.id);
  const std::string name = definition ? brotelia::tr(definition->display_name) : receipt.id;
  // Rounded up, so 4.2 shows 5 and 0.3 still shows 1; a negative remainder shows 0.
  const auto seconds = static_cast<std::int64_t>(std::ceil(std::max(0.0, receipt.seconds)));
  message->setText(WidgetText::from(brotelia::trf("No depósito: %s · %d s", name, seconds)));
  undo_button->setText(WidgetText::from(brotelia::tr("Desfazer")));
  const bool can_undo = build.can_undo_remove();
  undo_button->setEnabled(can_undo);
  // The pause is tested first, so its tooltip wins even when undo is refused as well.
  if (!build.is_active()) {
    undo_button->setToolTip(WidgetText::from(brotelia::tr("Jogo pausado")));
  } else if (!can_undo) {
    undo_button->setToolTip(WidgetText::from(brotelia::tr("O lugar original está ocupado.")));
  } else {
    undo_button->setToolTip(QString());
  }
  // The new text can change the width, so the size is settled before centring.
  adjustSize();
  if (QWidget* host = parentWidget()) move((host->width() - width()) / 2, TOP);
  // Raised just on appearing; doing it in each frame's refresh would keep restacking the toast
  // over its siblings.
  if (isHidden()) {
    show();
    raise();
  }
}

}  // namespace brotelia
