/*
 * Shows the level card, with an experience bar and the next unlock, and a notice that lists what
 * new levels have unlocked. Signals of the progression system arrive through configure: a gain
 * moves the bar and floats the amount, and a level-up collects ids for the notice and starts the
 * celebration. update_presence holds the notice back while a dialog is open or the celebration
 * plays, then shows it for a limited time. A notice_level above zero marks a pending notice until
 * dismiss resets it. The animations are tweens that can outlast a state change, so starting a new
 * one stops the one before.
 */
#include "features/ui/hud/farm_progression_hud.h"

#include <QFrame>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/content/content_registry.h"
#include "features/progression/progression_config.h"
#include "features/progression/progression_system.h"
#include "features/shop/shop_offer.h"
#include "features/ui/centred_picture_effect.h"
#include "features/ui/elided_label.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/hud_label.h"
#include "features/ui/hud/level_up_celebration.h"
#include "features/ui/unlock_icon.h"

namespace brotelia {

namespace {

// The bar keeps whole numbers: experience is shown in hundredths so that it can move smoothly.
constexpr int BAR_SCALE = 100;
// Half of the notice's greatest width when it is centred: place_notice allows 2 × 210 = 420.
constexpr int NOTICE_HALF_WIDTH = 210;

QString qtr(const char* source) {
  return QString::fromStdString(brotelia::tr(source));
}

// Reads the name from whichever definition type the record holds; a null reference gives an empty
// string. The result is the source text, so callers still have to translate it.
std::string display_name(const UnlockPresentation::Record& record) {
  return std::visit([](const auto& d) { return d ? d->display_name : std::string(); }, record);
}

// The bar's level-up pulse: its picture stretched about its centre and brightened toward a warm tint.
class PulseEffect : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;
  double sx = 1.0, sy = 1.0, glow = 0.0;

 protected:
  void draw(QPainter* painter) override {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset);
    if (source.isNull()) return;
    // The two pixmaps share their data until one is painted on. The copy is cheap while there is
    // no glow, and source stays unchanged for the mask below.
    QPixmap picture = source;
    if (glow > 0.0) {
      // (1.35, 1.3, 1.1) at the peak: light added over the picture's own pixels only.
      QPainter tint(&picture);
      tint.setCompositionMode(QPainter::CompositionMode_Plus);
      tint.setOpacity(std::clamp(glow, 0.0, 1.0));
      tint.fillRect(picture.rect(), QColor(90, 76, 26, 255));
      // Keeps the tint only where the source has pixels; without this step the filled rectangle
      // would show around the rounded corners.
      tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      tint.drawPixmap(0, 0, source);
    }
    // The pixmap is measured in device pixels: at a ratio of 2, a picture 400 wide covers 200
    // logical units.
    const QRectF box(offset, QSizeF(source.size()) / source.devicePixelRatio());
    const QPointF centre = box.center();
    painter->save();
    // Moves the centre to the origin, scales there and moves back, so both ends shift equally. At
    // sx = 1.025 a bar 200 wide is drawn 205 wide, 2.5 more on each side.
    painter->translate(centre);
    painter->scale(sx, sy);
    painter->translate(-centre);
    painter->drawPixmap(box.topLeft(), picture);
    painter->restore();
  }
};

}  // namespace

// The card and the notice are built before the celebration and the links, because update_presence
// and frame use all three. The links to the celebration and the modals work even before configure
// has run.
FarmProgressionHUD::FarmProgressionHUD(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : QWidget(parent), _driver(driver), _tweens(tweens) {
  setObjectName(QStringLiteral("ProgressionHUD"));
  setProperty("hud_passthrough", true);
  if (parent) setGeometry(parent->rect());
  setStyleSheet(FarmSkin::theme_sheet() +
                QStringLiteral("QToolTip { background: #fff4d7; color: #593319; border: 2px solid #593319;"
                               " border-radius: 6px; padding: 4px; }"));
  build();
  build_notice();
  celebration = new LevelUpCelebration(this, driver);
  _links.emplace_back(celebration->finished.connect([this] { update_presence(); }));
  _links.emplace_back(FarmModal::events.changed.connect([this] { update_presence(); }));
  driver.on_frame(this, [this](double dt) { frame(dt); });
}

// The tweens and the timer hold callbacks into this widget, so they are stopped here. The links go
// first, so that no late signal can start new ones.
FarmProgressionHUD::~FarmProgressionHUD() {
  _links.clear();
  for (auto* t : {&_bar_tween, &_float, &_pulse, &_fade})
    if (*t) (*t)->kill();
  if (_timer) _driver.cancel(_timer);
}

// The sign stands above a row that holds the level text and the bar on the left and the next
// unlock on the right. The sign is kept in _sign so that set_short_card can hide it.
void FarmProgressionHUD::build() {
  card = new QFrame(this);
  card->setObjectName(QStringLiteral("ProgressionPanel"));
  card->setProperty("hud_card", true);
  card->setStyleSheet(
      QStringLiteral(".QFrame#ProgressionPanel { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, 10)));
  card->setGeometry(20, 18, 320, 112);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  QLabel* sign = FarmSkin::sign(card, QStringLiteral("Brotelia"), 23);
  sign->setObjectName(QStringLiteral("FarmTitle"));
  sign->setMinimumHeight(38);
  sign->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(sign);
  _sign = sign;

  auto* row_widget = new QWidget(card);
  row_widget->setProperty("hud_passthrough", true);
  auto* row = new QHBoxLayout(row_widget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* level_column = new QWidget(row_widget);
  level_column->setProperty("hud_passthrough", true);
  auto* level_layout = new QVBoxLayout(level_column);
  level_layout->setContentsMargins(0, 0, 0, 0);
  level_layout->setSpacing(2);
  xp_label = HudLabel::plain(level_column, "LevelLabel", 15, FarmSkin::INK);
  level_layout->addWidget(xp_label);
  auto* line = new QWidget(level_column);
  line->setProperty("hud_passthrough", true);
  auto* line_layout = new QHBoxLayout(line);
  line_layout->setContentsMargins(0, 0, 0, 0);
  line_layout->setSpacing(4);
  xp_bar = new QProgressBar(line);
  xp_bar->setObjectName(QStringLiteral("XPBar"));
  xp_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  xp_bar->setTextVisible(false);
  xp_bar->setMinimumHeight(10);
  xp_bar->setMaximumHeight(10);
  xp_bar->setStyleSheet(
      QStringLiteral("QProgressBar { background: #d5bd86; border: none; border-radius: 4px; }"
                     "QProgressBar::chunk { background: #729745; border-radius: 4px; }"));
  line_layout->addWidget(xp_bar, 1, Qt::AlignVCenter);
  // An empty widget that reserves 78 by 18 beside the bar. on_xp_gained lays the gain text over
  // it, so the bar doesn't change its width when the text comes and goes.
  _gain_space = new QWidget(line);
  _gain_space->setProperty("hud_passthrough", true);
  _gain_space->setFixedSize(78, 18);
  line_layout->addWidget(_gain_space);
  // The gain floats up out of its space: it lies on the card, above the row, so that nothing clips it.
  xp_gain = HudLabel::plain(card, "XPGain", 13, QColor(0x3f, 0x7a, 0x1f));
  xp_gain->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  xp_gain->hide();
  level_layout->addWidget(line);
  row->addWidget(level_column, 1, Qt::AlignVCenter);
  next_button = new QPushButton(row_widget);
  next_button->setObjectName(QStringLiteral("NextUnlock"));
  next_button->setFixedSize(44, 44);
  next_button->setCursor(Qt::PointingHandCursor);
  next_button->setFocusPolicy(Qt::NoFocus);
  next_button->hide();
  auto* next_layout = new QHBoxLayout(next_button);
  next_layout->setContentsMargins(4, 4, 4, 4);
  // next_unlock is read at the time of the click, so the handler follows whatever refresh stored
  // last.
  connect(next_button, &QPushButton::clicked, this, [this] {
    if (next_unlock) view(*next_unlock);
  });
  row->addWidget(next_button);
  column->addWidget(row_widget);
}

// Builds the notice empty and hidden. refresh_notice fills in the heading, the summary and the
// icon row, and present shows it.
void FarmProgressionHUD::build_notice() {
  notice = new QFrame(this);
  notice->setObjectName(QStringLiteral("LevelToast"));
  notice->setProperty("hud_card", true);
  notice->setStyleSheet(
      QStringLiteral(".QFrame#LevelToast { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, 12)));
  auto* column = new QVBoxLayout(notice);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* heading = new QWidget(notice);
  heading->setProperty("hud_passthrough", true);
  auto* heading_row = new QHBoxLayout(heading);
  heading_row->setContentsMargins(0, 0, 0, 0);
  heading_row->setSpacing(6);
  title = HudLabel::plain(heading, "LevelTitle", 19, FarmSkin::INK);
  heading_row->addWidget(title, 1);
  view_button = new QPushButton(heading);
  view_button->setObjectName(QStringLiteral("ViewUnlock"));
  view_button->setFixedSize(72, 42);
  view_button->setCursor(Qt::PointingHandCursor);
  view_button->setFocusPolicy(Qt::NoFocus);
  FarmSkin::primary(view_button);
  connect(view_button, &QPushButton::clicked, this, [this] {
    if (selected) view(*selected);
  });
  heading_row->addWidget(view_button);
  auto* close = new QPushButton(QString::fromUtf8("×"), heading);
  close->setObjectName(QStringLiteral("CloseUnlock"));
  close->setFixedSize(42, 42);
  close->setCursor(Qt::PointingHandCursor);
  close->setToolTip(qtr("Fechar"));
  close->setFocusPolicy(Qt::NoFocus);
  connect(close, &QPushButton::clicked, this, [this] { dismiss(); });
  heading_row->addWidget(close);
  column->addWidget(heading);
  summary = new ElidedLabel(QString(), 1, notice);
  summary->setObjectName(QStringLiteral("UnlockSummary"));
  QFont font = summary->font();
  font.setPixelSize(13);
  summary->setFont(font);
  summary->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(summary);
  auto* scroll = new QScrollArea(notice);
  scroll->setObjectName(QStringLiteral("UnlockScroll"));
  scroll->setMinimumHeight(58);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  icons = new QWidget();
  icons->setObjectName(QStringLiteral("UnlockIcons"));
  auto* icon_row = new QHBoxLayout(icons);
  icon_row->setContentsMargins(0, 0, 0, 0);
  icon_row->setSpacing(8);
  // The stretch stays the last item: refresh_notice inserts its buttons from index 0, which keeps
  // them together at the left.
  icon_row->addStretch(1);
  // icons was made without a parent; from here the scroll area owns it.
  scroll->setWidget(icons);
  column->addWidget(scroll);
  notice->hide();
  place_notice();
}

bool FarmProgressionHUD::dialog_open() {
  return !FarmModal::stack().empty();
}

// At least 1, so that the bar's maximum stays above zero. A QProgressBar whose minimum and maximum
// are both 0 shows a busy indicator instead of a value.
std::int64_t FarmProgressionHUD::need_for(std::int64_t level) const {
  return progression ? std::max<std::int64_t>(progression->config->xp_for_level(level), 1) : 1;
}

// The top level has no next target, so callers show a full bar and "MÁX" instead of a count.
// Without a progression system it is false.
bool FarmProgressionHUD::top_level(std::int64_t level) const {
  return progression && level >= progression->config->max_level;
}

// Clearing the links also drops the two made in the constructor, so those are made again first; a
// second call then doesn't double any signal. The system and the content are kept as pointers and
// have to stay alive while the widget uses them.
void FarmProgressionHUD::configure(ProgressionSystem& system, const ContentRegistry& content) {
  _links.clear();
  _links.emplace_back(celebration->finished.connect([this] { update_presence(); }));
  _links.emplace_back(FarmModal::events.changed.connect([this] { update_presence(); }));
  progression = &system;
  registry = &content;
  // animate_bar walks from _bar_level to the current level, so starting here keeps it from
  // replaying levels reached earlier.
  _bar_level = system.level();
  _links.emplace_back(
      system.xp_gained.connect([this](std::int64_t amount, std::int64_t) { on_xp_gained(amount); }));
  // A change of language writes the texts again.
  _links.emplace_back(FarmPreferences::events.changed.connect([this] { refresh(); }));
  _links.emplace_back(system.level_up.connect(
      [this](std::int64_t level, const std::vector<std::string>& ids) { on_level_up(level, ids); }));
  refresh();
}

// Puts the bar at its true place without animation: 30 of 120 XP becomes 3000 of 12000. The
// products are made in 64 bits and capped at the largest int, which is what the bar can take.
void FarmProgressionHUD::set_bar_rest() {
  if (!progression) return;
  const std::int64_t level = progression->level();
  if (top_level(level)) {
    xp_bar->setMaximum(BAR_SCALE);
    xp_bar->setValue(BAR_SCALE);
  } else {
    const std::int64_t need = need_for(level);
    xp_bar->setMaximum(static_cast<int>(std::min<std::int64_t>(need * BAR_SCALE, 2147483647)));
    // Set after the maximum, because QProgressBar ignores a value outside its range.
    xp_bar->setValue(
        static_cast<int>(std::min<std::int64_t>(progression->xp_in_level() * BAR_SCALE, xp_bar->maximum())));
  }
  _bar_level = level;
}

// A finished tween stays in the pointer, so the pointer alone doesn't tell whether the bar is
// moving.
bool FarmProgressionHUD::bar_animating() const {
  return _bar_tween && _bar_tween->is_running();
}

// Writes the card's texts and the next unlock anew, then the notice. It also runs on changes of
// language and models, so it leaves a moving bar alone; the tween ends with set_bar_rest by
// itself.
void FarmProgressionHUD::refresh() {
  if (!progression) return;
  const std::int64_t level = progression->level();
  if (top_level(level)) {
    xp_label->setText(QString::fromStdString(brotelia::trf("Nível %d · MÁX", level)));
  } else {
    xp_label->setText(QString::fromStdString(
        brotelia::trf("Nível %d · %d/%d XP", level, progression->xp_in_level(), need_for(level))));
  }
  if (!bar_animating()) set_bar_rest();
  if (_gain > 0) xp_gain->setText(QString::fromStdString(brotelia::trf("+%d XP", _gain)));
  // The next unlock's preview.
  const auto next =
      registry ? UnlockPresentation::next_definition(*registry, level, progression->config->max_level)
               : std::nullopt;
  const std::string next_id = next ? UnlockPresentation::id(*next) : std::string();
  // The icon is made anew only when the id changes, so a run of small gains doesn't picture it
  // again each time. set_models clears _next_id to force it.
  if (next_id != _next_id) {
    _next_id = next_id;
    // Deleting the old icon also takes it out of the layout. The layout is no widget, so it isn't
    // found here and stays.
    for (QWidget* old : next_button->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
    if (next) {
      auto* icon = new UnlockIcon(next_button);
      icon->setObjectName(QStringLiteral("NextUnlockIcon"));
      icon->configure(*next, 36, models);
      icon->setAlignment(Qt::AlignCenter);
      next_button->layout()->addWidget(icon);
      // A child made under a parent that is already visible stays hidden until it is shown.
      icon->show();
    }
  }
  next_unlock = next;
  next_button->setVisible(next.has_value());
  if (next) {
    const std::int64_t unlock_level =
        std::visit([](const auto& d) -> std::int64_t { return d ? d->unlock_level : 0; }, *next);
    next_button->setToolTip(QString::fromStdString(
        brotelia::trf("Nível %d: %s", unlock_level, brotelia::tr(display_name(*next)))));
  } else {
    next_button->setToolTip(QString());
  }
  refresh_notice();
}

// Gains that arrive while the last one still floats add up: +5 and then +3 shows +8 and starts the
// float again. The sum returns to zero when a float reaches its end.
void FarmProgressionHUD::on_xp_gained(std::int64_t amount) {
  if (amount <= 0) return;
  _gain = std::min<std::int64_t>(_gain + amount, 2147483647);
  xp_gain->setText(QString::fromStdString(brotelia::trf("+%d XP", _gain)));
  xp_gain->set_draw_offset(QPointF(0, 0));
  // The place of _gain_space is read next and could be out of date without this.
  if (card->layout()) card->layout()->activate();
  // Eight pixels are added at the top, 78 by 18 becoming 78 by 26, so that the text, aligned to
  // the bottom, can rise by 6 without being cut off.
  xp_gain->setGeometry(
      QRect(_gain_space->mapTo(card, QPoint(0, 0)), _gain_space->size()).adjusted(0, -8, 0, 0));
  xp_gain->show();
  xp_gain->raise();
  // The earlier float would otherwise end in the middle of this one, hide the label and zero the
  // sum.
  if (_float) _float->kill();
  const bool reduced = FarmPreferences::reduced_motion();
  // QPointer turns null when the widget is destroyed, so the callbacks test it before they touch a
  // member.
  QPointer<FarmProgressionHUD> self = this;
  _float = _tweens.create(Tween::Clock::Real);
  _float->bind(this);
  _float
      ->step<float>(
          [self, reduced](const float& y) {
            // With reduced motion the text stands still, but the tween still runs, because its end
            // hides the label.
            if (self) self->xp_gain->set_draw_offset(QPointF(0, reduced ? 0.0 : y));
          },
          0.0f, -6.0f, static_cast<float>(FLOAT_SECONDS), Transition::Cubic, Ease::Out)
      .call([self] {
        if (!self) return;
        self->xp_gain->hide();
        self->xp_gain->set_draw_offset(QPointF(0, 0));
        self->_gain = 0;
      });
  // The bar's tween starts before refresh, which then leaves the bar alone. The other way round,
  // refresh would set the new value at once and leave nothing to animate.
  animate_bar();
  refresh();
}

// Chains one fill for each level gained and a last step to the present value. From level 3 to
// level 5 the bar fills, empties, fills again, empties, and then moves to level 5's share. With
// reduced motion it goes straight to its rest.
void FarmProgressionHUD::animate_bar() {
  if (_bar_tween) _bar_tween->kill();
  _bar_tween.reset();
  if (!progression) return;
  if (FarmPreferences::reduced_motion()) {
    set_bar_rest();
    return;
  }
  QPointer<FarmProgressionHUD> self = this;
  auto get = [self]() -> float { return self ? static_cast<float>(self->xp_bar->value()) : 0.0f; };
  auto set = [self](const float& v) {
    if (self) self->xp_bar->setValue(static_cast<int>(v));
  };
  _bar_tween = _tweens.create(Tween::Clock::Real);
  _bar_tween->bind(this);
  const std::int64_t current = progression->level();
  for (std::int64_t level = _bar_level; level < current; ++level) {
    const float full = static_cast<float>(need_for(level) * BAR_SCALE);
    const std::int64_t next = level + 1;
    // The maximum changes inside the chain, because it may only do so when this level's turn
    // comes. The value passed here is worked out while the chain is built.
    _bar_tween->call([self, full] {
      if (self) self->xp_bar->setMaximum(static_cast<int>(full));
    });
    // The start is taken through a getter, since the bar's value at this point depends on the
    // steps before it.
    _bar_tween->step_from_current<float>(get, set, full, 0.25f, Transition::Cubic, Ease::Out);
    // _bar_level moves on with each filled level. If a new gain kills the chain halfway, the next
    // one goes on from the level that the bar shows instead of repeating the earlier fills.
    _bar_tween->call([self, next] {
      if (!self) return;
      self->_bar_level = next;
      self->xp_bar->setMaximum(self->top_level(next) ? BAR_SCALE
                                                     : static_cast<int>(self->need_for(next) * BAR_SCALE));
      self->xp_bar->setValue(0);
    });
  }
  const float rest = top_level(current) ? static_cast<float>(BAR_SCALE)
                                        : static_cast<float>(progression->xp_in_level() * BAR_SCALE);
  _bar_tween->step_from_current<float>(get, set, rest, 0.35f, Transition::Cubic, Ease::Out);
  // The steps run in float and are cut down to int, so the last call writes the exact value.
  _bar_tween->call([self] {
    if (self) self->set_bar_rest();
  });
}

// Ids gather over several level-ups until dismiss clears them, in order of arrival and without
// duplicates: {a, b} and then {b, c} lists a, b, c. notice_level keeps the latest level.
void FarmProgressionHUD::on_level_up(std::int64_t level, const std::vector<std::string>& ids) {
  notice_level = level;
  for (const std::string& id : ids)
    if (std::find(notice_ids.begin(), notice_ids.end(), id) == notice_ids.end()) notice_ids.push_back(id);
  // The order matters: refresh_notice fills entries, which celebrate hands to the celebration, and
  // update_presence then reads whether that is playing.
  refresh_notice();
  celebrate();
  update_presence();
  pulse_bar();
}

// With a dialog open the celebration is put off: _waiting makes update_presence call this again
// once the stack is empty. With reduced motion it is left out, and the notice needn't wait for it.
void FarmProgressionHUD::celebrate() {
  if (FarmPreferences::reduced_motion() || notice_level <= 0) return;
  if (dialog_open()) {
    _waiting = true;
    return;
  }
  _waiting = false;
  celebration->play(notice_level, entries);
}

void FarmProgressionHUD::pulse_bar() {
  stop_pulse();
  if (FarmPreferences::reduced_motion()) return;
  auto* effect = new PulseEffect(xp_bar);
  _pulse_effect = nullptr;
  xp_bar->setGraphicsEffect(effect);
  // The bar owns the effect and deletes it when stop_pulse sets another or none. This pointer then
  // turns null, and a late step does nothing.
  QPointer<PulseEffect> e = effect;
  auto set = [e](const float& k) {
    if (!e) return;
    // k runs from 0 to 1 and back. At the peak the 10 pixel bar is drawn 14.5 high but only 2.5
    // percent wider.
    e->sx = 1.0 + 0.025 * k;
    e->sy = 1.0 + 0.45 * k;
    e->glow = k;
    e->update();
  };
  QPointer<FarmProgressionHUD> self = this;
  _pulse = _tweens.create(Tween::Clock::Real);
  _pulse->bind(this);
  _pulse->step<float>(set, 0.0f, 1.0f, 0.13f)
      .step<float>(set, 1.0f, 0.0f, 0.32f, Transition::Sine, Ease::InOut)
      .call([self] {
        if (self) self->stop_pulse();
      });
}

// Does nothing when no pulse runs, so pulse_bar can call it first to begin from a bar without an
// effect.
void FarmProgressionHUD::stop_pulse() {
  if (_pulse) _pulse->kill();
  _pulse.reset();
  if (xp_bar && xp_bar->graphicsEffect()) xp_bar->setGraphicsEffect(nullptr);
}

// Rebuilds the notice's content from notice_ids. refresh calls it after each gain, so it returns
// at once when no notice is pending.
void FarmProgressionHUD::refresh_notice() {
  if (notice_level <= 0 || !registry) return;
  entries = UnlockPresentation::definitions(*registry, notice_ids);
  title->setText(QString::fromStdString(brotelia::trf("Nível %d!", notice_level)));
  QStringList names;
  for (const auto& entry : entries) names << QString::fromStdString(brotelia::tr(display_name(entry)));
  const QString text = names.isEmpty()
                           ? qtr("Continue cultivando!")
                           : QString::fromStdString(brotelia::trf(
                                 "Desbloqueado: %s", names.join(QStringLiteral(", ")).toStdString()));
  summary->setText(text);
  summary->setToolTip(text);
  // Both the id and the kind of definition have to agree, since the same id could stand for two
  // kinds.
  const auto is_selected = [this](const UnlockPresentation::Record& r) {
    return selected && UnlockPresentation::id(*selected) == UnlockPresentation::id(r) &&
           selected->index() == r.index();
  };
  // The selection is kept while its entry is still listed; otherwise it falls to the first entry,
  // or to none when the list is empty.
  if (!selected || std::none_of(entries.begin(), entries.end(), is_selected)) {
    selected.reset();
    if (!entries.empty()) selected = entries.front();
  }
  // The joined ids, such as "a;b;", tell whether the row has changed. A click on a button runs
  // this method again with the same ids, so the button isn't deleted while its own signal is being
  // handled.
  QString signature;
  for (const auto& entry : entries)
    signature += QString::fromStdString(UnlockPresentation::id(entry)) + QLatin1Char(';');
  auto* row = static_cast<QHBoxLayout*>(icons->layout());
  if (signature != _icon_signature) {
    _icon_signature = signature;
    for (QPushButton* old : icons->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) delete old;
    int at = 0;
    for (const auto& entry : entries) {
      auto* toggle = new QPushButton(icons);
      toggle->setObjectName(QStringLiteral("Unlock_") +
                            QString::fromStdString(UnlockPresentation::id(entry)));
      toggle->setCheckable(true);
      toggle->setFixedSize(48, 48);
      toggle->setCursor(Qt::PointingHandCursor);
      // present sets the focus policy only on buttons that exist when it runs, so new ones take
      // theirs from the present state.
      toggle->setFocusPolicy(_presented ? Qt::TabFocus : Qt::NoFocus);
      auto* inset = new QHBoxLayout(toggle);
      inset->setContentsMargins(4, 4, 4, 4);
      auto* icon = new UnlockIcon(toggle);
      icon->configure(entry, 40, models);
      icon->setAlignment(Qt::AlignCenter);
      inset->addWidget(icon);
      // The handler needs its own copy, because entries is replaced on the next refresh while the
      // button may stay.
      const UnlockPresentation::Record record = entry;
      connect(toggle, &QPushButton::clicked, this, [this, record] {
        selected = record;
        refresh_notice();
      });
      row->insertWidget(at++, toggle);
      toggle->show();
    }
  }
  // Covers old buttons as well as new ones, so a change of language or selection shows without a
  // rebuild.
  for (QPushButton* toggle : icons->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    for (const auto& entry : entries) {
      if (toggle->objectName() !=
          QStringLiteral("Unlock_") + QString::fromStdString(UnlockPresentation::id(entry)))
        continue;
      const QSignalBlocker quiet(toggle);
      // A click flips a checkable button by itself, so a second click on the selected one would
      // leave it unchecked. This puts the state right, with the button's signals blocked.
      toggle->setChecked(is_selected(entry));
      toggle->setToolTip(QString::fromStdString(brotelia::tr(display_name(entry))));
    }
  }
  view_button->setText(qtr("Ver"));
  view_button->setEnabled(selected && can_view(*selected));
  view_button->setToolTip(
      selected ? QString::fromStdString(brotelia::trf("Ver %s", brotelia::tr(display_name(*selected))))
               : QString());
}

// A placeable only has to exist. Other records have to lead to an item that has an offer with a
// price above zero, so an item without one leaves the button disabled.
bool FarmProgressionHUD::can_view(const UnlockPresentation::Record& record) const {
  if (std::holds_alternative<Ref<PlaceableDefinition>>(record))
    return std::get<Ref<PlaceableDefinition>>(record) != nullptr;
  const Ref<ItemDefinition> item = UnlockPresentation::purchase_item(record);
  if (!item || !registry) return false;
  const Ref<ShopOffer> offer = registry->get_offer(item->id);
  return offer && offer->buy_price > 0;
}

void FarmProgressionHUD::view(const UnlockPresentation::Record& record) {
  if (!can_view(record)) return;
  // The callers pass a reference into selected or next_unlock, and dismiss resets selected.
  // Without the copy the signal would carry a record that no longer exists.
  const UnlockPresentation::Record chosen = record;
  dismiss();
  view_requested.emit(chosen);
}

// Starts the fade-out and forgets the pending levels. The icon buttons stay so that they remain in
// the picture while it fades; present deletes them at the end, when it finds notice_level at 0.
void FarmProgressionHUD::dismiss() {
  if (_timer) _driver.cancel(_timer);
  _timer = 0;
  present(false);
  notice_ids.clear();
  notice_level = 0;
  selected.reset();
  entries.clear();
  _icon_signature.clear();
}

// Two seconds after the start this gives NOTICE_SECONDS - 2. It is 0 when no timer runs, which
// includes a notice held back by a dialog.
double FarmProgressionHUD::notice_time_left() const {
  if (!_timer || !_driver.active(_timer)) return 0.0;
  return std::max(0.0, NOTICE_SECONDS - (_driver.elapsed() - _timer_started));
}

// Runs after a level-up, a change of the modal stack and the end of the celebration. Hiding the
// notice also cancels its timer, and showing it starts the full time again, so time spent behind a
// dialog doesn't count.
void FarmProgressionHUD::update_presence() {
  if (notice_level <= 0) return;
  if (dialog_open()) {
    present(false);
    if (_timer) _driver.cancel(_timer);
    _timer = 0;
    return;
  }
  // celebrate may start playing here, so the test of playing has to come after it.
  if (_waiting) celebrate();
  if (celebration->playing) {
    present(false);
    if (_timer) _driver.cancel(_timer);
    _timer = 0;
    return;
  }
  present(true);
  if (_timer) _driver.cancel(_timer);
  _timer_started = _driver.elapsed();
  _timer = _driver.start_timer(this, NOTICE_SECONDS, [this] {
    // The timer has just fired; with the id at 0, dismiss doesn't try to cancel it.
    _timer = 0;
    dismiss();
  });
}

// Fades the notice in or out. A call for the state it is already in returns at once, so repeated
// calls from update_presence don't start the fade again.
void FarmProgressionHUD::present(bool shown) {
  if (shown == _presented) return;
  _presented = shown;
  if (_fade) _fade->kill();
  // An interrupted fade leaves its effect in place, and the next fade uses it again.
  if (!_fade_effect) {
    _fade_effect = new CentredPictureEffect(notice);
    notice->setGraphicsEffect(_fade_effect);
  }
  QPointer<FarmProgressionHUD> self = this;
  auto set = [self](const float& a) {
    if (!self || !self->_fade_effect) return;
    self->_fade_effect->opacity = a;
    self->_fade_effect->update();
  };
  // Presses go through the notice from the start of the fade-out, although it can still be seen.
  notice->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  // The keyboard reaches the notice's buttons only while it is presented.
  for (QPushButton* b : notice->findChildren<QPushButton*>())
    b->setFocusPolicy(shown ? Qt::TabFocus : Qt::NoFocus);
  _fade = _tweens.create(Tween::Clock::Real);
  _fade->bind(this);
  if (shown) {
    _fade_effect->opacity = 0.0;
    place_notice();
    notice->show();
    notice->raise();
    _fade->step<float>(set, 0.0f, 1.0f, 0.2f).call([self] {
      if (self && self->_fade_effect) {
        // At full opacity the effect isn't needed. Setting none deletes it, so the pointer has to
        // be cleared as well.
        self->notice->setGraphicsEffect(nullptr);
        self->_fade_effect = nullptr;
      }
    });
  } else {
    // Starts from the effect's present opacity: a fade-in stopped at 0.4 goes down from 0.4
    // without a jump.
    _fade->step<float>(set, static_cast<float>(_fade_effect->opacity), 0.0f, 0.2f).call([self] {
      if (!self) return;
      self->notice->hide();
      self->notice->setGraphicsEffect(nullptr);
      self->_fade_effect = nullptr;
      // A notice hidden for a dialog still has its level and keeps its buttons for its return.
      // After dismiss the level is 0 and they are deleted.
      if (self->notice_level <= 0) {
        for (QPushButton* old : self->icons->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
          delete old;
        self->_icon_signature.clear();
      }
    });
  }
}

void FarmProgressionHUD::set_models(ModelLibrary* library) {
  models = library;
  celebration->models = library;
  _next_id.clear();  // the preview is pictured again
  refresh();
}

void FarmProgressionHUD::set_notice_top(int top) {
  _notice_top = top;
  place_notice();
}

// A width above zero fixes the notice to this box; zero or less returns it to the centred place.
void FarmProgressionHUD::set_notice_box(int left, int width) {
  _notice_left = left;
  _notice_width = width;
  place_notice();
}

// Hides or shows the sign and marks the card's layout as out of date. The card's own geometry
// isn't changed here.
void FarmProgressionHUD::set_short_card(bool short_card) {
  if (short_card == _short_card || !_sign) return;
  _short_card = short_card;
  _sign->setVisible(!short_card);
  if (card->layout()) card->layout()->invalidate();
}

int FarmProgressionHUD::notice_height() const {
  return notice ? std::max(notice->sizeHint().height(), notice->minimumSizeHint().height()) : 0;
}

void FarmProgressionHUD::place_notice() {
  if (!notice) return;
  if (_notice_width > 0) {
    notice->setGeometry(_notice_left, _notice_top, _notice_width, notice_height());
    return;
  }
  // In a widget 1000 wide this gives 420 with the left edge at 290; at 300 it gives 276 with 12 on
  // each side. Below 224 the floor of 200 holds.
  const int width = std::min(2 * NOTICE_HALF_WIDTH, std::max(200, this->width() - 24));
  notice->setGeometry(this->width() / 2 - width / 2, _notice_top, width, notice_height());
}

// Stays true through the fade-out, when the level is already 0 but the notice is still visible.
bool FarmProgressionHUD::notice_pending() const {
  return notice_level > 0 || (notice && notice->isVisible());
}

void FarmProgressionHUD::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Neither the celebration nor the notice is in a layout, so both have to be placed by hand on a
  // resize.
  if (celebration) celebration->setGeometry(rect());
  place_notice();
}

// Looks at the preference on each frame, so switching to reduced motion also stops what is already
// moving: the pulse ends, the bar goes to its true value and the gain text to its resting place.
// The notice's fade isn't touched.
void FarmProgressionHUD::frame(double) {
  if (!FarmPreferences::reduced_motion()) return;
  if (_pulse) stop_pulse();
  if (bar_animating()) {
    _bar_tween->kill();
    set_bar_rest();
  }
  xp_gain->set_draw_offset(QPointF(0, 0));
}

}  // namespace brotelia
