/*
 * Asks a yes-or-no question about recording play statistics and stores the answer in the telemetry
 * log when one is attached, or straight in the preferences otherwise. Both buttons lead to
 * answer(), which stores, announces and then closes through the base class. The close_shop()
 * override serves the other ways out and records a no if nothing is stored yet. In either path the
 * choice is written before the signal goes out, so a listener can already read it.
 */
#include "features/ui/dialogs/farm_telemetry_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "engine/translation.h"
#include "features/platform/local_telemetry.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/widget_text.h"

namespace brotelia {

namespace {

QString q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FarmTelemetryPrompt::FarmTelemetryPrompt(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : FarmModal(parent, driver, tweens) {
  build(WidgetText::from(brotelia::tr("Estatísticas de jogo")), WIDTH,
        QStringLiteral("CloseTelemetryPrompt"));
  _text = caption(content, QString(), 16);
  _text->setObjectName(QStringLiteral("TelemetryText"));
  _text->setMinimumWidth(480);

  auto* buttons = new QWidget(content);
  _buttons = buttons;
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  row->addStretch(1);
  _yes = new QPushButton(buttons);
  _yes->setObjectName(QStringLiteral("TelemetryYes"));
  _yes->setMinimumSize(200, 46);
  _yes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  FarmSkin::primary(_yes);
  row->addWidget(_yes);
  _no = new QPushButton(buttons);
  _no->setObjectName(QStringLiteral("TelemetryNo"));
  _no->setMinimumSize(160, 46);
  _no->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  row->addWidget(_no);
  row->addStretch(1);
  add_to_layout(content, buttons);
  for (QPushButton* button : {_yes, _no}) {
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
  }
  connect(_yes, &QPushButton::clicked, this, [this] { answer(true); });
  connect(_no, &QPushButton::clicked, this, [this] { answer(false); });
  retranslate();
  _locale = Translation::locale();
  // The signal is not tied to one preference, so the locale is compared first and the labels are
  // rewritten only when it really changed.
  _preferences = FarmPreferences::events.changed.connect([this] {
    if (Translation::locale() == _locale) return;
    _locale = Translation::locale();
    retranslate();
  });
}

void FarmTelemetryPrompt::retranslate() {
  _text->setText(WidgetText::from(brotelia::tr(QUESTION)));
  _yes->setText(WidgetText::from(brotelia::tr("Sim, registrar")));
  _no->setText(WidgetText::from(brotelia::tr("Não, obrigado")));
}

void FarmTelemetryPrompt::adapt_layout(double width, bool) {
  // The question keeps its reading width where the window allows it; a phone stacks the answers.
  const double scale = property("ui_scale").isValid() ? property("ui_scale").toDouble() : 1.0;
  // The two tests use different units. The minimum width looks at scaled pixels, the stacking
  // below at the unscaled width: 390 at scale 1.4 gives 546, so the text keeps its 480 while the
  // buttons stack. A missing scale counts as 1.
  _text->setMinimumWidth(width * scale >= 520.0 ? 480 : 0);
  auto* row = static_cast<QBoxLayout*>(_buttons->layout());
  row->setDirection(width < 400.0 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  row->setAlignment(_yes, width < 400.0 ? Qt::AlignHCenter : Qt::Alignment());
  row->setAlignment(_no, width < 400.0 ? Qt::AlignHCenter : Qt::Alignment());
}

void FarmTelemetryPrompt::ask() {
  open_shop();
}

// Without a log only the exact words "on" and "off" count as an answer; anything else reads as not
// yet asked.
bool FarmTelemetryPrompt::choice_stored() const {
  if (telemetry) return !telemetry->choice().empty();
  const QString stored =
      FarmPreferences::config().get_text(q(LocalTelemetry::SECTION), q(LocalTelemetry::KEY), {});
  return stored == QLatin1String("on") || stored == QLatin1String("off");
}

void FarmTelemetryPrompt::store_choice(bool on) {
  if (telemetry) {
    telemetry->set_choice(on);
  } else {
    FarmPreferences::store(q(LocalTelemetry::SECTION), q(LocalTelemetry::KEY),
                           on ? QStringLiteral("on") : QStringLiteral("off"));
  }
}

void FarmTelemetryPrompt::answer(bool on) {
  if (!is_open()) return;  // a second press during the closing fade
  store_choice(on);
  answered.emit(on);
  FarmModal::close_shop();
}

// An answer stored earlier survives: reopening the dialog with "on" stored and pressing Esc closes
// it without writing or emitting.
void FarmTelemetryPrompt::close_shop() {
  if (!is_open()) return;
  // Closed without an answer (×, Esc, the shade, a touch outside): that is a no.
  if (!choice_stored()) {
    store_choice(false);
    answered.emit(false);
  }
  FarmModal::close_shop();
}

}  // namespace brotelia
