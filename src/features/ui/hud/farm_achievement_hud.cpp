/*
 * Shows queued achievements one at a time as a card that fades and slides in, stays for its time
 * and leaves. frame() drives it: it takes the front of the queue into current, fills in and wraps
 * the texts through apply_texts() and place(), and counts the time down. present() alone starts
 * the tween in either direction, and a temporary SlideEffect draws its opacity and offset, so the
 * widget's geometry stays where place() put it. The last bounds, top and factor are remembered so
 * that a new achievement, a changed preference or a taller close button can lay the card out again
 * without the caller.
 */
#include "features/ui/hud/farm_achievement_hud.h"

#include <QFontMetricsF>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <algorithm>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/tween.h"
#include "engine/tween_system.h"
#include "features/platform/achievement_definition.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"

namespace brotelia {

namespace {

// Pixels above its resting place where the card enters and leaves; the UI factor does not scale
// it.
constexpr double SLIDE = 16.0;
constexpr int INNER_MARGIN = 12;

// The text wrapped at `width` in at most `max_lines` lines, the last one cut with an ellipsis when
// more text follows; also reports the lines used.
QString wrapped(const QString& text, const QFont& font, double width, int max_lines, int* lines_used) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  int consumed = 0;
  // Stops at the line limit or when createLine() finds no text left; consumed is then the index
  // just past the last line kept.
  while (static_cast<int>(lines.size()) < max_lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength());
    consumed = line.textStart() + line.textLength();
  }
  layout.endLayout();
  // With 200 characters and a third line ending at 150, the remaining 50 are joined to that line
  // before eliding, so the ellipsis falls at the width and not at the word break.
  if (consumed < text.size() && !lines.isEmpty()) {
    const QFontMetricsF metrics(font);
    lines.back() = metrics.elidedText(lines.back() + text.mid(consumed), Qt::ElideRight, width);
  }
  // Empty text still counts as one line, so the caller reserves one line of height for it.
  if (lines_used) *lines_used = std::max(1, static_cast<int>(lines.size()));
  for (QString& line : lines) line = line.trimmed();
  return lines.join(QLatin1Char('\n'));
}

// The toast's picture drawn faded and shifted by its slide, so its layout never moves.
class SlideEffect : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;
  double opacity = 1.0;
  double offset = 0.0;

 protected:
  void draw(QPainter* painter) override {
    QPoint origin;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &origin);
    painter->save();
    painter->setOpacity(std::clamp(opacity, 0.0, 1.0));
    painter->drawPixmap(origin + QPointF(0, offset), picture);
    painter->restore();
  }
};

}  // namespace

FarmAchievementHUD::FarmAchievementHUD(QWidget* parent, FrameDriver& driver, TweenSystem& tweens)
    : QFrame(parent), _driver(driver), _tweens(tweens) {
  setObjectName(QStringLiteral("AchievementToast"));
  setProperty("hud_card", true);
  setProperty("hud_pointer_through", true);
  setStyleSheet(QStringLiteral(".QFrame#AchievementToast { %1 }")
                    .arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, INNER_MARGIN)));
  // The widgets must exist before the frame and preference hooks below, which both reach the
  // labels and the top row.
  build();
  hide();
  driver.on_frame(this, [this](double dt) { frame(dt); });
  _links.emplace_back(FarmPreferences::events.changed.connect([this] {
    apply_texts();
    place(_bounds, _top, _factor);
  }));
}

FarmAchievementHUD::~FarmAchievementHUD() {
  _links.clear();
  if (_fade) _fade->kill();
}

void FarmAchievementHUD::build() {
  _inner = new QWidget(this);
  _inner->setObjectName(QStringLiteral("AchievementContent"));
  _inner->setProperty("hud_passthrough", true);
  _top_row = new QWidget(_inner);
  _top_row->setProperty("hud_passthrough", true);
  auto* row = new QHBoxLayout(_top_row);
  row->setContentsMargins(0, 0, 0, 0);
  _heading = new QLabel(_top_row);
  _heading->setObjectName(QStringLiteral("AchievementHeading"));
  _heading->setAttribute(Qt::WA_TransparentForMouseEvents);
  _heading->setStyleSheet(QStringLiteral("color: %1;").arg(FarmSkin::css(FarmSkin::INK)));
  row->addWidget(_heading, 1);
  close_button = new QPushButton(QString::fromUtf8("×"), _top_row);
  close_button->setObjectName(QStringLiteral("CloseAchievement"));
  close_button->setFixedSize(36, 36);
  close_button->setCursor(Qt::PointingHandCursor);
  close_button->setFocusPolicy(Qt::NoFocus);
  connect(close_button, &QPushButton::clicked, this, [this] { skip(); });
  row->addWidget(close_button);
  _title = new QLabel(_inner);
  _title->setObjectName(QStringLiteral("AchievementTitle"));
  _title->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont title_font = _title->font();
  title_font.setPixelSize(20);
  title_font.setBold(true);
  _title->setFont(title_font);
  _title->setStyleSheet(QStringLiteral("color: %1;").arg(FarmSkin::css(FarmSkin::INK)));
  _title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  _description = new QLabel(_inner);
  _description->setObjectName(QStringLiteral("AchievementDescription"));
  _description->setAttribute(Qt::WA_TransparentForMouseEvents);
  _description->setStyleSheet(QStringLiteral("color: %1;").arg(FarmSkin::css(FarmSkin::INK)));
  _description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  apply_texts();
}

bool FarmAchievementHUD::dialog_open() {
  return !FarmModal::stack().empty();
}

// Only queues; the next frame() that is not held back shows it. Null, the achievement on show and
// one already waiting are ignored, but one that has left the screen can be queued again.
void FarmAchievementHUD::enqueue(const Ref<AchievementDefinition>& definition) {
  if (!definition || definition == current) return;
  if (std::find(queue.begin(), queue.end(), definition) != queue.end()) return;
  queue.push_back(definition);
}

// Drops only the achievement on show. The queue stays, so the next frame that is not held back
// starts the following one with its full time.
void FarmAchievementHUD::skip() {
  current = nullptr;
  _left = 0.0;
  present(false);
}

QString FarmAchievementHUD::title_text() const {
  return _title ? _title->text() : QString();
}

QString FarmAchievementHUD::description_text() const {
  return _description ? _description->text() : QString();
}

// Stores the translated texts in full_text without touching what the title and description
// display; place() must follow to wrap and show them.
void FarmAchievementHUD::apply_texts() {
  _heading->setText(QString::fromStdString(brotelia::tr("Conquista desbloqueada!")));
  close_button->setToolTip(QString::fromStdString(brotelia::tr("Fechar")));
  _title->setProperty("full_text",
                      current ? QString::fromStdString(brotelia::tr(current->display_name)) : QString());
  _description->setProperty("full_text",
                            current ? QString::fromStdString(brotelia::tr(current->description)) : QString());
}

void FarmAchievementHUD::frame(double dt) {
  // Returning before the countdown keeps current and _left as they are, so the card comes back
  // later with the time it had left.
  if (blocked || (held && held()) || dialog_open()) {
    present(false);
    return;
  }
  if (!current && !queue.empty()) {
    current = queue.front();
    queue.erase(queue.begin());
    _left = SECONDS;
    apply_texts();
    place(_bounds, _top, _factor);
  }
  if (!current) return;
  // The UI scale may have grown the close button (touch sizes) since the last layout.
  if (_top_row->layout()) _top_row->layout()->activate();
  // place() gives the row exactly this height, so the layout is redone once per change and not on
  // each frame.
  if (_top_row->minimumSizeHint().height() != _top_row->height()) place(_bounds, _top, _factor);
  present(true);
  _left -= dt;
  if (_left <= 0.0) {
    _left = 0.0;
    // The labels keep their texts while the card fades out, since clearing current does not
    // rewrite them.
    current = nullptr;
    present(false);
  }
}

void FarmAchievementHUD::place(QSize bounds, double top, double scale_factor) {
  _bounds = bounds;
  _top = top;
  _factor = scale_factor > 0.0 ? scale_factor : 1.0;
  if (!_inner) return;
  // At factor 1.5 in a 1280 pixel window this gives 570; in a 360 pixel window the 20 pixel side
  // gaps win and it gives 320.
  const int width = static_cast<int>(std::min(380.0 * _factor, bounds.width() - 40.0));
  const QMargins margins = contentsMargins();
  // The frame's margins hold its border and inner margin.
  const int horizontal = margins.left() + margins.right();
  const int vertical = margins.top() + margins.bottom();
  const int inner_width = std::max(1, width - horizontal);
  if (_top_row->layout()) _top_row->layout()->activate();
  _top_row->setGeometry(0, 0, inner_width, _top_row->minimumSizeHint().height());
  int y = _top_row->height() + 4;
  // The whole card may take a quarter of the height, so the labels get that quarter less the
  // frame's margins.
  const double budget = std::max(0.0, bounds.height() * 0.25 - vertical);
  for (QLabel* label : {_title, _description}) {
    // Wrapping starts from the full text each time, because the label's own text may already be
    // broken and cut for another width.
    const QString full = label->property("full_text").toString();
    int lines = 1;
    const QString text = wrapped(full, label->font(), inner_width, MAX_LINES, &lines);
    label->setText(text);
    const QFontMetricsF metrics(label->font());
    const double need = metrics.height() * lines + metrics.leading() * (lines - 1);
    // With 480 pixels of height and 30 of margins the budget is 90. After a 36 pixel row, a title
    // of two 24 pixel lines fits in 40 to 88; the description would start at 92, so it gets height
    // 0.
    const int height = static_cast<int>(std::min(std::ceil(need), std::max(0.0, budget - y)));
    label->setGeometry(0, y, inner_width, height);
    y += height + 4;
  }
  const int height =
      static_cast<int>(std::min(static_cast<double>(y - 4 + vertical), bounds.height() * 0.25));
  const int left = (bounds.width() - width) / 2;
  // The inner max keeps the upper limit from falling below 0, which std::clamp requires.
  const int clamped_top =
      static_cast<int>(std::clamp(top, 0.0, std::max(0.0, bounds.height() - static_cast<double>(height))));
  setGeometry(left, clamped_top, width, height);
  _inner->setGeometry(margins.left(), margins.top(), inner_width, std::max(0, height - vertical));
}

// Also hands _opacity to the effect, so set that first. Without an effect the value is only
// stored.
void FarmAchievementHUD::set_offset(double offset) {
  _offset = offset;
  if (auto* effect = dynamic_cast<SlideEffect*>(graphicsEffect())) {
    effect->offset = _offset;
    effect->opacity = _opacity;
    effect->update();
  }
}

void FarmAchievementHUD::present(bool shown) {
  // frame() calls this on every pass, so only a change of state may start a tween.
  if (shown == _presented) return;
  _presented = shown;
  if (_fade) _fade->kill();
  const bool reduced = FarmPreferences::reduced_motion();
  QPointer<FarmAchievementHUD> self = this;
  // A card on its way out lets clicks through to what lies below it.
  setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
  close_button->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
  if (!dynamic_cast<SlideEffect*>(graphicsEffect())) setGraphicsEffect(new SlideEffect(this));
  _fade = _tweens.create(Tween::Clock::Real);
  _fade->bind(this);
  // Leaving starts from the current values, so an interrupted entrance does not jump: stopped at
  // opacity 0.5 and offset -8, it goes on to 0 and -16.
  const double from_alpha = shown ? 0.0 : _opacity;
  const double from_offset = shown ? -SLIDE : _offset;
  const double to_offset = shown ? 0.0 : -SLIDE;
  // Takes progress from 0 to 1. With reduced motion the offset stays 0 and only the opacity
  // changes.
  auto set = [self, reduced, from_alpha, from_offset, to_offset, shown](const float& k) {
    if (!self) return;
    self->_opacity = from_alpha + ((shown ? 1.0 : 0.0) - from_alpha) * k;
    self->set_offset(reduced ? 0.0 : from_offset + (to_offset - from_offset) * k);
  };
  set(0.0f);
  if (shown) {
    show();
    raise();
    _fade->step<float>(set, 0.0f, 1.0f, 0.2f, Transition::Quad, Ease::Out).call([self] {
      // Settled: the toast draws as its plain self.
      if (self) self->setGraphicsEffect(nullptr);
    });
  } else {
    // Hiding waits for the end of the fade; the resting values are then restored, as no effect is
    // left to draw them.
    _fade->step<float>(set, 0.0f, 1.0f, 0.15f, Transition::Quad, Ease::In).call([self] {
      if (!self) return;
      self->hide();
      self->setGraphicsEffect(nullptr);
      self->_opacity = 1.0;
      self->_offset = 0.0;
    });
  }
}

}  // namespace brotelia
