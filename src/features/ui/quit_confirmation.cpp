/*
 * Builds a modal with a cancel and a confirm button and reports only the confirmed choice to the
 * outside. Both buttons go through close_shop, and the modal's opened_changed signal then
 * schedules the deletion, so other ways of closing clean up as well. Owners must not keep a plain
 * pointer to it after it closes.
 */
#include "features/ui/quit_confirmation.h"

#include <QHBoxLayout>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "features/ui/farm_skin.h"

namespace brotelia {

namespace {
QString text(const char* source) {
  return QString::fromStdString(tr(source));
}
}  // namespace

QuitConfirmation::QuitConfirmation(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  setObjectName(QStringLiteral("QuitConfirmation"));
  build(text("Sair do jogo?"), 440, QStringLiteral("CloseQuitConfirmation"));
  auto* row = new QWidget(content);
  auto* box = new QHBoxLayout(row);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(12);
  cancel_button = new QPushButton(text("Cancelar"), row);
  cancel_button->setObjectName(QStringLiteral("CancelQuit"));
  confirm_button = new QPushButton(text("Salvar e sair"), row);
  confirm_button->setObjectName(QStringLiteral("ConfirmQuit"));
  FarmSkin::primary(confirm_button);
  for (QPushButton* button : {cancel_button, confirm_button}) {
    button->setCursor(Qt::PointingHandCursor);
    box->addWidget(button);
  }
  content->layout()->addWidget(row);
  connect(cancel_button, &QPushButton::clicked, this, [this] { close_shop(); });
  connect(confirm_button, &QPushButton::clicked, this, [this] {
    // The question closes before the signal goes out. Deletion is only deferred by the close, so
    // this object still exists for the emit.
    close_shop();
    confirmed.emit();
  });
  // Once closed, by any means, the question is gone at the end of the frame.
  opened_changed.connect([this](bool open) {
    if (!open) this->driver().call_deferred(this, [this] { deleteLater(); });
  });
}

void QuitConfirmation::focus_first() {
  // A hidden question, or one covered by another modal, must not pull the focus to itself.
  if (!isVisible() || top() != this) return;
  trap_focus();
  cancel_button->setFocus(Qt::OtherFocusReason);
}

}  // namespace brotelia
