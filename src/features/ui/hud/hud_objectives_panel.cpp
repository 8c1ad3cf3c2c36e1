/*
 * Fills and animates the tutorial card and places the pulsing ring around the control a step
 * needs. The objective system's signals come in through configure(): a change queues one deferred
 * refresh(), while a completed goal is put in a queue that frame() empties one celebration at a
 * time. What the card shows follows from the celebration in progress, the queue, the finale
 * countdown and the system's state, which refresh() tests in that order. It writes the texts, then
 * hands over to apply_collapse() for visibility and to refresh_hint() for the ring. Until
 * configure() has set the objective system, refresh() and frame() do nothing.
 */
#include "features/ui/hud/hud_objectives_panel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/objectives/objective_definition.h"
#include "features/objectives/objective_system.h"
#include "features/ui/centred_picture_effect.h"
#include "features/ui/elided_label.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/hud_label.h"

namespace brotelia {

namespace {

const QColor HELP_COLOR(0x9c, 0x42, 0x28);
const QColor DONE_COLOR(0x3f, 0x7a, 0x2a);
// Seconds for half a pulse of the ring, so a full fade down and back takes 1.1 s.
constexpr double PULSE_HALF = 0.55;
constexpr double PULSE_LOW = 0.35;

QString qtr(const char* source) {
  return QString::fromStdString(brotelia::tr(source));
}

// The orange ring drawn around the control the current step needs: a border with a soft glow, faded
// by its own opacity so that it can pulse without a graphics effect.
class HintRing : public QFrame {
 public:
  explicit HintRing(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ObjectiveHint"));
    // Clicks pass through to the control under the ring, which would otherwise be covered by it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a paper card (the top bar's) the card's ".QFrame" sheet would paint the ring as paper over
    // the very control it rings: the ring draws only its own strokes.
    setStyleSheet(QStringLiteral("QFrame { background: transparent; border: none; border-image: none; }"));
    hide();
  }
  // Setting this does not repaint by itself; whoever changes it calls update() or hides the ring.
  double opacity = 1.0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    QColor color(QStringLiteral("#") + QLatin1String(HudObjectivesPanel::HINT_COLOR));
    // The glow: a few wider, fainter strokes under the border.
    for (int i = 3; i >= 1; --i) {
      // Drawn from the widest and faintest inwards: for i = 3 the pen is 10 px at about 0.06
      // alpha, for i = 1 it is 6 px at about 0.19. The strokes overlap, so the glow grows denser
      // towards the border.
      QColor glow = color;
      glow.setAlphaF(0.55 * (0.35 / i));
      painter.setPen(QPen(glow, 4 + 2 * i));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 14, 14);
    }
    painter.setPen(QPen(color, 4));
    // A 4 px pen on a rectangle inset by 2 px just touches the widget's edge, so the border is not
    // clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
  }
};

}  // namespace

// The keys are the codes help_code() may return and the values are source texts, translated when
// shown. A code that is not in the table means that no help is needed, and the ring then goes to
// the goal's own control.
const std::map<std::string, std::string>& HudObjectivesPanel::HELP() {
  static const std::map<std::string, std::string> table = {
      {"plant", "Faltam moedas para este passo. Plante as sementes que você tem, colha e venda na barraca."},
      {"wait", "Faltam moedas para este passo. Espere a colheita e venda na barraca."},
      {"sell", "Faltam moedas para este passo. Venda a colheita na barraca."},
      {"buy", "Faltam moedas para este passo. Compre as sementes que der, plante, colha e venda na barraca."},
  };
  return table;
}

// The card starts hidden and is first shown by the refresh() in configure(). The preferences link
// is made here already, which does no harm because refresh() returns while there is no objective
// system.
HudObjectivesPanel::HudObjectivesPanel(FarmHUD& hud, QWidget* parent) : QFrame(parent), _hud(hud) {
  setObjectName(QStringLiteral("ObjectivesPanel"));
  setProperty("hud_card", true);
  setProperty("hud_pointer_through", true);
  setStyleSheet(
      QStringLiteral(".QFrame#ObjectivesPanel { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, 10)));
  build();
  hide();
  hud.driver().on_frame(this, [this](double dt) { frame(dt); });
  _links.emplace_back(FarmPreferences::events.changed.connect([this] { refresh(); }));
}

HudObjectivesPanel::~HudObjectivesPanel() {
  // The connections go first: their callbacks hold a plain pointer to this card and must not run
  // while it is being torn down.
  _links.clear();
  if (_pop) _pop->kill();
  // The ring may have moved under another control; it goes with the card.
  if (_hint_guard && _hint_guard->parentWidget() != this) delete _hint_guard.data();
}

// Runs once, from the constructor. The header and the summary share one row and apply_collapse()
// shows one of them at a time; both have stretch 1, so the visible one takes the spare width and
// the collapse button stays at the right.
void HudObjectivesPanel::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  auto* heading = new QWidget(this);
  heading->setProperty("hud_passthrough", true);
  auto* heading_row = new QHBoxLayout(heading);
  heading_row->setContentsMargins(0, 0, 0, 0);
  heading_row->setSpacing(4);
  _header = HudLabel::plain(heading, "ObjectiveHeader", 13, FarmSkin::MUTED);
  heading_row->addWidget(_header, 1);
  // One line on phones, cut with an ellipsis; two at most elsewhere.
  _summary = new ElidedLabel(QString(), 2, heading);
  _summary->setObjectName(QStringLiteral("ObjectiveSummary"));
  _summary->setAttribute(Qt::WA_TransparentForMouseEvents);
  {
    QFont font = _summary->font();
    font.setPixelSize(13);
    _summary->setFont(font);
  }
  _summary->hide();
  heading_row->addWidget(_summary, 1, Qt::AlignVCenter);
  _summary_count = HudLabel::plain(heading, "ObjectiveSummaryCount", 14, FarmSkin::INK);
  _summary_count->hide();
  heading_row->addWidget(_summary_count, 0, Qt::AlignVCenter);
  _collapse = new QPushButton(heading);
  _collapse->setObjectName(QStringLiteral("CollapseObjectives"));
  _collapse->setMinimumSize(56, 56);
  _collapse->setMaximumSize(56, 56);
  _collapse->setCursor(Qt::PointingHandCursor);
  // A click leaves the keyboard focus where it was.
  _collapse->setFocusPolicy(Qt::NoFocus);
  connect(_collapse, &QPushButton::clicked, this, [this] { toggle_collapse(); });
  heading_row->addWidget(_collapse, 0, Qt::AlignTop);
  column->addWidget(heading);

  _text = HudLabel::plain(this, "ObjectiveText", 16, FarmSkin::INK);
  _text->setWordWrap(true);
  column->addWidget(_text);

  _bar_row = new QWidget(this);
  _bar_row->setProperty("hud_passthrough", true);
  auto* bar_layout = new QHBoxLayout(_bar_row);
  bar_layout->setContentsMargins(0, 0, 0, 0);
  bar_layout->setSpacing(8);
  _bar = new QProgressBar(_bar_row);
  _bar->setObjectName(QStringLiteral("ObjectiveBar"));
  _bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  _bar->setTextVisible(false);
  _bar->setMinimumHeight(10);
  _bar->setMaximumHeight(10);
  _bar->setStyleSheet(
      QStringLiteral("QProgressBar { background: #d5bd86; border: none; border-radius: 4px; }"
                     "QProgressBar::chunk { background: #729745; border-radius: 4px; }"));
  bar_layout->addWidget(_bar, 1, Qt::AlignVCenter);
  _count = HudLabel::plain(_bar_row, "ObjectiveCount", 13, FarmSkin::INK);
  bar_layout->addWidget(_count);
  column->addWidget(_bar_row);

  _reward = HudLabel::plain(this, "ObjectiveReward", 13, FarmSkin::MUTED);
  column->addWidget(_reward);
  _help = HudLabel::plain(this, "ObjectiveHelp", 13, HELP_COLOR);
  _help->setWordWrap(true);
  _help->hide();
  column->addWidget(_help);

  // The ring is in no layout, since its geometry is set by hand. The guard becomes null when Qt
  // deletes the ring along with another parent, which the plain pointer cannot tell.
  hint = new HintRing(this);
  _hint_guard = hint;
}

bool HudObjectivesPanel::dialog_open() {
  return !FarmModal::stack().empty();
}

bool HudObjectivesPanel::phone() {
  return FarmPreferences::is_mobile();
}

// The system is kept as a plain pointer and not owned, so it must outlive its use here. Links are
// added to the list, next to the preferences link from the constructor.
void HudObjectivesPanel::configure(ObjectiveSystem& system,
                                   std::function<QWidget*(const Ref<ObjectiveDefinition>&)> targets) {
  objectives = &system;
  target_for = std::move(targets);
  _links.emplace_back(system.changed.connect([this] {
    // Several changes before the deferred call runs end in a single refresh. The flag is cleared
    // before refresh(), so a change raised during it queues another one.
    if (_refresh_queued) return;
    _refresh_queued = true;
    _hud.driver().call_deferred(this, [this] {
      _refresh_queued = false;
      refresh();
    });
  }));
  // Handled at once rather than deferred. If a goal's completion and its change arrive together,
  // the queue is already filled when the deferred refresh() runs, and the card does not jump to
  // the next goal before the celebration.
  _links.emplace_back(system.completed.connect(
      [this](const Ref<ObjectiveDefinition>& definition) { on_completed(definition); }));
  _links.emplace_back(FarmModal::events.changed.connect([this] { refresh_hint(); }));
  refresh();
}

// Only queues the goal; frame() starts the celebration. The finale time is set nowhere else, so a
// card configured with a chain already finished hides at once instead of showing the closing text
// again.
void HudObjectivesPanel::on_completed(const Ref<ObjectiveDefinition>& definition) {
  if (!definition) return;
  queue.push_back(definition);
  if (objectives && objectives->is_finished()) _finale_left = FINALE_SECONDS;
}

std::string HudObjectivesPanel::help_code() const {
  return help_for ? help_for() : std::string();
}

// A notice overrules the stored preference without changing it: the card unfolds for a celebration
// or the finale and folds again afterwards.
bool HudObjectivesPanel::is_collapsed() const {
  return FarmPreferences::objectives_collapsed() && !showing_notice();
}

// Does not look at whether the card is making way or collapsed, so the hints in the world go on
// while the card itself is out of sight.
bool HudObjectivesPanel::world_hint_active() const {
  return FarmPreferences::show_objectives() && objectives && !objectives->is_finished() && !celebrating &&
         queue.empty() && !dialog_open();
}

// One step of the countdowns per frame, then the ring. Starting a celebration, counting it down
// and counting the finale exclude each other within a frame, so the finale begins only after the
// last celebration: with one goal left that is 1.2 s and then 4 s.
void HudObjectivesPanel::frame(double dt) {
  if (!objectives) return;
  if (!celebrating && !queue.empty() && !held()) {
    // Taken off the queue before refresh(), which picks the celebration text by this field.
    celebrating = queue.front();
    queue.erase(queue.begin());
    _celebration_left = CELEBRATION_SECONDS;
    refresh();
    pop();
  } else if (celebrating) {
    if (!held()) {
      _celebration_left -= dt;
      if (_celebration_left <= 0.0) {
        _celebration_left = 0.0;
        // With more goals queued, the refresh() below leaves the old text in place and the next
        // free frame starts the following celebration, so the current goal does not flash up in
        // between.
        celebrating = nullptr;
        refresh();
      }
    }
  } else if (queue.empty() && _finale_left > 0.0 && objectives->is_finished() && !held()) {
    _finale_left -= dt;
    if (_finale_left <= 0.0) {
      _finale_left = 0.0;
      refresh();
    }
  }
  // The ring may have been deleted with the control's card; the plain pointer is cleared before
  // anything below uses it.
  if (!_hint_guard) hint = nullptr;
  const bool reduced = FarmHUD::reduced_motion();
  // Reduced motion was switched on during a pulse: the ring is set to full opacity once and then
  // stays still.
  if (_pulsing && reduced && hint) {
    _pulsing = false;
    static_cast<HintRing*>(hint)->opacity = 1.0;
    hint->update();
  }
  if (hint && !hint->isHidden() && hint->parentWidget() != this) {
    // The ring follows its control (the hotbar re-flows, the top bar moves with the layout).
    QWidget* target = _hint_target.data();
    if (target && target->isVisible() && hint->parentWidget()) {
      const QRect box(target->mapTo(hint->parentWidget(), QPoint(0, 0)), target->size());
      const QRect ring = box.adjusted(-4, -4, 4, 4);
      // Set only when it differs, as this runs on each frame.
      if (hint->geometry() != ring) hint->setGeometry(ring);
    } else {
      // The control is gone or no longer visible: look for a target again, or hide the ring if
      // there is none.
      refresh_hint();
    }
  }
  if (_pulsing && hint) {
    // Wraps after 1.1 s. At 0.275 s k is 0.5 and the opacity 0.675; at 0.55 s k is 1 and the
    // opacity reaches 0.35, then the way back mirrors it.
    _pulse_time = std::fmod(_pulse_time + dt, 2.0 * PULSE_HALF);
    // Down to 0.35 and back on a sine curve, in real time.
    const double k = _pulse_time < PULSE_HALF ? _pulse_time / PULSE_HALF : 2.0 - _pulse_time / PULSE_HALF;
    const double eased = 0.5 - 0.5 * std::cos(M_PI * k);
    static_cast<HintRing*>(hint)->opacity = 1.0 - (1.0 - PULSE_LOW) * eased;
    hint->update();
  }
}

// A short swell of the card, 0.33 s in all. An earlier pop is stopped and its effect removed
// first, even under reduced motion, so the card cannot stay stuck at a scale in between.
void HudObjectivesPanel::pop() {
  if (_pop) _pop->kill();
  _pop.reset();
  if (_pop_effect) {
    setGraphicsEffect(nullptr);
    _pop_effect = nullptr;
  }
  if (FarmHUD::reduced_motion()) return;
  auto* effect = new CentredPictureEffect(this);
  _pop_effect = effect;
  setGraphicsEffect(effect);
  // The tween's callbacks check this guard, since they could otherwise reach a card that has been
  // deleted. The effect is guarded as well because setGraphicsEffect() deletes the one it
  // replaces.
  QPointer<HudObjectivesPanel> self = this;
  auto set_scale = [self](const float& s) {
    if (!self || !self->_pop_effect) return;
    self->_pop_effect->scale = s;
    self->_pop_effect->update();
  };
  _pop = _hud.tweens().create(Tween::Clock::Real);
  _pop->bind(this);
  _pop->step<float>(set_scale, 1.0f, 1.06f, 0.08f)
      .step<float>(set_scale, 1.06f, 1.0f, 0.25f, Transition::Back, Ease::Out)
      .call([self] {
        if (!self) return;
        // Without the effect the card draws as its plain self again.
        self->setGraphicsEffect(nullptr);
        self->_pop_effect = nullptr;
      });
}

// Amounts of zero are left out: 50 coins and 10 XP give "+50 moedas · +10 XP" before translation,
// 50 coins alone give only the first part. With neither the text is empty and apply_collapse()
// hides the line. A null colour means the muted one.
void HudObjectivesPanel::set_reward(const ObjectiveDefinition& definition, const char* color) {
  QStringList parts;
  if (definition.reward_coins > 0)
    parts << QString::fromStdString(brotelia::trf("+%d moedas", definition.reward_coins));
  if (definition.reward_xp > 0)
    parts << QString::fromStdString(brotelia::trf("+%d XP", definition.reward_xp));
  _reward->setText(parts.join(QStringLiteral(" · ")));
  _reward->set_colors(color ? QColor(QString::fromLatin1(color)) : FarmSkin::MUTED, Qt::transparent, 0);
}

// The order of the cases matters. The celebration and the queue come before the finished test, so
// the last goal still gets its celebration although the system already reports the end of the
// chain.
void HudObjectivesPanel::refresh() {
  if (!objectives || !_text) return;
  _help->setText(QString());
  _help->hide();
  if (celebrating) {
    const ObjectiveDefinition& done = *celebrating;
    _header->setText(qtr("Objetivo concluído!"));
    _text->setText(QString::fromStdString(brotelia::tr(done.text)));
    // At least 1, because a QProgressBar with a range of 0 to 0 shows a busy animation instead of
    // a value.
    const int target = static_cast<int>(std::max<std::int64_t>(done.target, 1));
    _bar->setMaximum(target);
    _bar->setValue(target);
    _count_text = QString::fromStdString(brotelia::fill("%d/%d", done.target, done.target));
    set_reward(done, "#3f7a2a");
    setVisible(!_making_way);
  } else if (!queue.empty()) {
    // A dialog holds the next celebration back; what shows stays as it is.
    return;
  } else if (objectives->is_finished()) {
    if (_finale_left <= 0.0) {
      // This path leaves before apply_collapse(), so it has to update the ring and report the new
      // size itself.
      hide();
      refresh_hint();
      minimum_changed.emit();
      return;
    }
    _header->setText(qtr("Objetivos"));
    _text->setText(qtr("Tutorial concluído!"));
    _bar->setMaximum(1);
    _bar->setValue(1);
    _count_text.clear();
    _reward->setText(qtr("Você aprendeu o básico da fazenda."));
    _reward->set_colors(FarmSkin::MUTED, Qt::transparent, 0);
    setVisible(!_making_way);
  } else {
    // The goal is used without a null check: an unfinished chain must have a current goal.
    const Ref<ObjectiveDefinition> goal = objectives->current();
    const int position = objectives->catalog->index_of(goal->id) + 1;
    _header->setText(QString::fromStdString(brotelia::trf(
        "Objetivo %d de %d", position, static_cast<std::int64_t>(objectives->catalog->definitions.size()))));
    _text->setText(QString::fromStdString(brotelia::tr(goal->text)));
    const int target = static_cast<int>(std::max<std::int64_t>(goal->target, 1));
    _bar->setMaximum(target);
    // Kept within the bar's range, as QProgressBar ignores values outside it: a progress of 7 with
    // a target of 5 fills the bar at 5.
    _bar->setValue(static_cast<int>(std::clamp<std::int64_t>(objectives->progress(), 0, target)));
    _count_text = QString::fromStdString(brotelia::fill("%d/%d", objectives->progress(), goal->target));
    set_reward(*goal, nullptr);
    const auto help = HELP().find(help_code());
    if (help != HELP().end()) _help->setText(QString::fromStdString(brotelia::tr(help->second)));
    setVisible(!_making_way);
  }
  _count->setText(_count_text);
  // Kept apart from the labels because apply_collapse() builds the one-line form from this text
  // and the count.
  _summary_text = _text->text();
  apply_collapse();
  refresh_hint();
}

// Decides which parts show, after refresh() has written them. It may hide the card again although
// refresh() has just shown it, so it has to run after the texts and setVisible().
void HudObjectivesPanel::apply_collapse() {
  const bool notice = showing_notice();
  const bool collapsed = is_collapsed();
  const bool on_phone = phone();
  _collapse->setText(collapsed ? QStringLiteral("+") : QString::fromUtf8("\u2013"));
  const QString hint_text = collapsed ? qtr("Abrir objetivos") : qtr("Recolher objetivos");
  _collapse->setToolTip(hint_text);
  _collapse->setAccessibleName(hint_text);
  // During a notice the card is always unfolded, so there is nothing to fold.
  _collapse->setVisible(!notice);
  _header->setVisible(!collapsed);
  _summary->setVisible(collapsed);
  _summary->set_max_lines(on_phone ? 1 : 2);
  // On a phone the count has its own label, so the ellipsis that shortens the goal's text cannot
  // cut it off. Elsewhere both are joined, as in "Text · 2/5".
  if (on_phone) {
    _summary->setText(_summary_text);
    _summary_count->setText(_count_text.isEmpty() ? QString() : QStringLiteral("· ") + _count_text);
    _summary_count->setVisible(collapsed);
  } else {
    _summary->setText(_count_text.isEmpty()
                          ? _summary_text
                          : QString::fromStdString(brotelia::trf("%s · %s", _summary_text.toStdString(),
                                                                 _count_text.toStdString())));
    _summary_count->hide();
  }
  _text->setVisible(!collapsed);
  _bar_row->setVisible(!collapsed);
  _reward->setVisible(!collapsed && !_reward->text().isEmpty());
  _help->setVisible(!collapsed && !_help->text().isEmpty());
  // With objectives switched off the card still appears for a notice and hides when it is over.
  if (!notice && !FarmPreferences::show_objectives()) hide();
  if (_making_way) hide();
  // The layout is brought up to date before the signal, so that a listener asking for the minimum
  // size gets the new one.
  if (layout()) layout()->activate();
  minimum_changed.emit();
}

// The early return keeps repeated calls from rebuilding the card each time. On the way back
// refresh() returns early if a goal is queued; the card then reappears when frame() starts that
// celebration.
void HudObjectivesPanel::set_making_way(bool making_way) {
  if (making_way == _making_way) return;
  _making_way = making_way;
  if (making_way)
    hide();
  else
    refresh();
}

// Only stores the preference; the card folds through the preferences link made in the constructor.
void HudObjectivesPanel::toggle_collapse() {
  FarmPreferences::store(QStringLiteral("display"), QStringLiteral("objectives_collapsed"), !is_collapsed());
}

// Finds the control to ring and moves the ring there, or hides it. A help code from the table
// takes precedence over the goal's own control, so a player short of coins is led to the way of
// earning them.
void HudObjectivesPanel::refresh_hint() {
  if (!_hint_guard) {
    // The control that held the ring went away with it.
    hint = new HintRing(this);
    _hint_guard = hint;
    _pulsing = false;
  }
  QWidget* target = nullptr;
  if (FarmPreferences::show_objectives() && objectives && !celebrating && queue.empty() &&
      !objectives->is_finished() && target_for) {
    const std::string code = help_code();
    if (HELP().count(code)) {
      target = help_target_for ? help_target_for(code) : nullptr;
    } else {
      target = target_for(objectives->current());
    }
  }
  bool usable = target && target->isVisible();
  if (usable) {
    // A button that is disabled, checked or being pressed gets no ring: it cannot be used now or
    // has already been chosen.
    if (auto* b = qobject_cast<QAbstractButton*>(target))
      usable = b->isEnabled() && !b->isChecked() && !b->isDown();
  }
  auto* ring = static_cast<HintRing*>(hint);
  if (!usable) {
    _pulsing = false;
    ring->opacity = 1.0;
    ring->hide();
    return;
  }
  // The ring lies over the control in the control's card, so that it may reach past the control's
  // own edges; it never takes the pointer.
  QWidget* host = target->parentWidget() ? target->parentWidget() : target;
  // Reparenting gives the ring to the host, which deletes it when it goes; that is why the guard
  // exists. It also hides the widget, so show() has to follow.
  if (ring->parentWidget() != host) ring->setParent(host);
  _hint_target = target;
  const QRect box(target->mapTo(host, QPoint(0, 0)), target->size());
  // The ring stands out 4 px on each side: a control of 48 by 48 at (100, 20) gets a ring of 56 by
  // 56 at (96, 16).
  ring->setGeometry(box.adjusted(-4, -4, 4, 4));
  ring->show();
  ring->raise();
  if (FarmHUD::reduced_motion()) {
    _pulsing = false;
    ring->opacity = 1.0;
  } else if (!_pulsing) {
    _pulsing = true;
    _pulse_time = 0.0;
  }
  ring->update();
}

}  // namespace brotelia
