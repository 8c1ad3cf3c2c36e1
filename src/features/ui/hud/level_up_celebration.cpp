/*
 * Plays a short overlay show for a new level: a title that pops in, icons of what was unlocked
 * that grow one after another, and bursts of sparks. `play` clears any earlier show and builds the
 * icons, `frame` advances the clock and the sparks, and `paintEvent` draws everything from that
 * clock without changing it. The show ends when its time is up or at a press seen by the
 * application-wide event filter; both go through `end`, which resets the state and then emits
 * `finished`. Calling `stop` directly resets it without the signal.
 */
#include "features/ui/hud/level_up_celebration.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/easing.h"
#include "engine/frame_driver.h"
#include "features/ui/outline_label.h"
#include "features/ui/unlock_icon.h"

namespace brotelia {

namespace {

// Times are in seconds from the first moving frame. Icon k starts at 0.12 + 0.08 * k: the third (k
// = 2) starts at 0.28, is full size at 0.60 and has finished rising at 1.20. The fade takes up the
// last 0.4 of the show.
constexpr double TITLE_SECONDS = 0.35;
constexpr double ICON_DELAY = 0.12;
constexpr double ICON_STEP = 0.08;
constexpr double ICON_GROW = 0.32;
constexpr double ICON_RISE = 0.6;
constexpr double FADE_SECONDS = 0.4;
constexpr double SPARK_EDGE = 16.0;

// The column's own painting is left out: the show draws its title and icons scaled from their pictures.
class HiddenPicture : public QGraphicsEffect {
 public:
  using QGraphicsEffect::QGraphicsEffect;

 protected:
  // Hiding the widgets instead would take them out of their layout. The effect sits on the column,
  // so grabbing one of its children still gives that child's full picture.
  void draw(QPainter*) override {}
};

// The picture of one spark: white at the centre fading out to the edge.
const QImage& spark() {
  // Painted once, on first use, and shared by all the sparks; each one tints its own copy. The
  // corners lie beyond the gradient's radius of 8 and stay transparent.
  static const QImage image = [] {
    QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QRadialGradient gradient(QPointF(8, 8), 8);
    gradient.setColorAt(0.0, Qt::white);
    gradient.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(picture.rect(), gradient);
    return picture;
  }();
  return image;
}

// Straight blend in RGB: k = 0 gives `a`, k = 1 gives `b`, and 0.25 a quarter of the way to `b`.
// Keep k within 0 to 1, since `fromRgbF` expects channels in that range; alpha is not carried
// over.
QColor mix(const QColor& a, const QColor& b, double k) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * k),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * k),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * k));
}

}  // namespace

const std::array<QColor, 5>& LevelUpCelebration::COLORS() {
  static const std::array<QColor, 5> colors = {QColor(0xff, 0xd2, 0x3f), QColor(0xe8, 0x57, 0x3d),
                                               QColor(0x6c, 0xc2, 0x4a), QColor(0x4f, 0xa3, 0xe0),
                                               QColor(0xf2, 0x8d, 0xb2)};
  return colors;
}

LevelUpCelebration::LevelUpCelebration(QWidget* parent, FrameDriver& driver)
    : QWidget(parent), _driver(driver) {
  setObjectName(QStringLiteral("LevelUpCelebration"));
  // Presses fall through to the widgets beneath, which is why the show listens for them with a
  // filter on the application and not with its own mouse events.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Taken once: Qt does not resize a child that is in no layout, so later changes of the parent's
  // size have to be passed on to this widget.
  if (parent) setGeometry(parent->rect());
  _column = new QWidget(this);
  _column->setObjectName(QStringLiteral("CelebrationColumn"));
  _column->setAttribute(Qt::WA_TransparentForMouseEvents);
  _column->setGraphicsEffect(new HiddenPicture(_column));
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  _title = new OutlineLabel(QString(), _column);
  _title->setObjectName(QStringLiteral("CelebrationTitle"));
  _title->setAlignment(Qt::AlignCenter);
  QFont font = _title->font();
  font.setPixelSize(58);
  font.setBold(true);
  _title->setFont(font);
  _title->set_colors(QColor(0xff, 0xf3, 0xc4), QColor(0x59, 0x33, 0x19), 14);
  column->addWidget(_title);
  _icon_row = new QWidget(_column);
  _icon_row->setObjectName(QStringLiteral("CelebrationIcons"));
  _icon_layout = new QHBoxLayout(_icon_row);
  _icon_layout->setContentsMargins(0, 0, 0, 0);
  _icon_layout->setSpacing(18);
  _icon_layout->setAlignment(Qt::AlignCenter);
  column->addWidget(_icon_row);
  hide();
  // The callback stays registered between shows; `frame` returns at once while nothing is playing.
  driver.on_frame(this, [this](double dt) { frame(dt); });
}

LevelUpCelebration::~LevelUpCelebration() {
  if (qApp) qApp->removeEventFilter(this);
}

void LevelUpCelebration::set_top_margin(double margin) {
  _top_margin = margin;
  place_column();
}

void LevelUpCelebration::set_compact(bool value) {
  compact = value;
  place_column();
}

// Gives the column the full width and its natural height. With an overlay 720 high, a column of
// 200 and a top margin of 100, the top is max(100, 260) = 260; on one 360 high it is max(100, 80)
// = 100. When compact it is the margin itself.
void LevelUpCelebration::place_column() {
  if (!_column) return;
  // Laid out now: the show draws the pieces where their layout puts them.
  _icon_layout->activate();
  // The icon row's layout goes first because the column's size hint depends on it. The second
  // activation, after `setGeometry`, moves the children at once and not at a later event, so they
  // can be grabbed and mapped right away.
  _column->layout()->activate();
  const QSize need = _column->sizeHint();
  const int height = need.height();
  int top = static_cast<int>(_top_margin);
  // Centred in what lies under the top margin, unless the layout asks it to hug the top.
  if (!compact) top = std::max(top, (this->height() - height) / 2);
  _column->setGeometry(0, top, width(), height);
  _column->layout()->activate();
}

void LevelUpCelebration::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_column();
}

void LevelUpCelebration::play(std::int64_t new_level,
                              const std::vector<UnlockPresentation::Record>& definitions) {
  // A show still running is dropped without `finished`, and its icons are gone before new ones
  // join the row.
  stop();
  level = new_level;
  _title->setText(QString::fromStdString(brotelia::trf("Nível %d!", new_level)));
  const int count = static_cast<int>(std::min<std::size_t>(definitions.size(), MAX_ICONS));
  // A title font enlarged beyond its built size of 58 shrinks the icon edge asked for. With a font
  // of 87 the factor is 1.5; three icons on a width of 400 have (400 - 32 - 36) / 3 = 110.7 each,
  // which gives an edge of 73 before the clamp.
  const double factor = std::max(_title->font().pixelSize() / 58.0, 1.0);
  // Counting at least one icon avoids a division by zero when the level unlocks nothing; the show
  // then has only its title and sparks.
  const double room = (width() - 32.0 - 18.0 * (std::max(count, 1) - 1)) / std::max(count, 1);
  const int edge = std::clamp(static_cast<int>(room / factor), MIN_ICON_EDGE, ICON_EDGE);
  for (int i = 0; i < count; ++i) {
    auto* icon = new UnlockIcon(_icon_row);
    icon->setObjectName(QStringLiteral("Celebrate_") + QString::fromStdString(UnlockPresentation::id(
                                                           definitions[static_cast<std::size_t>(i)])));
    icon->configure(definitions[static_cast<std::size_t>(i)], edge, models);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setAlignment(Qt::AlignCenter);
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _icon_layout->addWidget(icon);
    icon->show();
    _icons.push_back(icon);
  }
  playing = true;
  _opacity = 1.0;
  _elapsed = 0.0;
  _launched = {};
  _settling = true;  // one frame for the sizes to settle before the show moves
  show();
  raise();
  place_column();
  // Installed only for the length of a show, since an application filter sees every event; `stop`
  // takes it out again.
  qApp->installEventFilter(this);
  update();
}

void LevelUpCelebration::stop() {
  if (qApp) qApp->removeEventFilter(this);
  // Deleted at once, not with `deleteLater`: `play` fills the same row right after this, and old
  // icons still in the layout would take up room.
  for (QWidget* icon : _icons) delete icon;
  _icons.clear();
  _particles.clear();
  _launched = {};
  hide();
  playing = false;
  _opacity = 1.0;
  _elapsed = 0.0;
  _settling = false;
  _title_picture = QPixmap();
}

// The signal comes last, when the state is already reset, so a listener can start the next show
// from it.
void LevelUpCelebration::end() {
  stop();
  finished.emit();
}

int LevelUpCelebration::live_particles() const {
  return static_cast<int>(_particles.size());
}

// A burst's x and y are fractions of the overlay's size, so 0.5 means the middle at whatever size
// it has now.
void LevelUpCelebration::launch(std::size_t burst) {
  const Burst& b = BURSTS[burst];
  const QPointF origin(b.x * width(), b.y * height());
  const auto& colors = COLORS();
  auto random = [this] {
    // A small xorshift: the sparks need variety, not a saved outcome.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    return (_seed & 0xffffff) / static_cast<double>(0x1000000);
  };
  for (int i = 0; i < PARTICLES; ++i) {
    // Upward with a spread of 180 degrees.
    const double angle = -M_PI / 2.0 + (random() - 0.5) * M_PI;
    const double speed = 170.0 + random() * 160.0;
    Particle p;
    p.position = origin;
    p.velocity = QPointF(std::cos(angle) * speed, std::sin(angle) * speed);
    p.damping = 40.0 + random() * 40.0;
    p.size = 0.7 + random() * 0.6;
    // Each spark lies somewhere between two palette colours, two places apart; burst 4, for
    // example, mixes colours 4 and 1.
    p.color = mix(colors[burst % 5], colors[(burst + 2) % 5], random());
    _particles.push_back(p);
  }
}

void LevelUpCelebration::frame(double dt) {
  if (!playing) return;
  if (_settling) {
    // This frame's `dt` is not counted, so the clock starts at zero after the layout has settled.
    // The title is grabbed after `place_column`, when it has its final size.
    _settling = false;
    place_column();
    // The outlined title is costly to draw: its picture is taken once per show.
    _title_picture = _title->grab();
    return;
  }
  _elapsed += dt;
  for (std::size_t i = 0; i < BURSTS.size(); ++i) {
    // Compares with "at least" and keeps a flag for each burst, so a long frame that jumps past
    // several delays launches them all, and none twice.
    if (!_launched[i] && _elapsed >= BURSTS[i].delay) {
      _launched[i] = true;
      launch(i);
    }
  }
  for (Particle& p : _particles) {
    p.age += dt;
    // Gravity is added first, then the damping takes a fixed amount off the speed without changing
    // the direction: 200 with a damping of 60 and a `dt` of 0.02 becomes 198.8. The floor of zero
    // keeps a slow spark from being thrown backwards, and the test for speed avoids dividing by
    // zero.
    p.velocity += QPointF(0, 360.0 * dt);
    const double speed = std::hypot(p.velocity.x(), p.velocity.y());
    if (speed > 0.0) {
      const double slowed = std::max(0.0, speed - p.damping * dt);
      p.velocity *= slowed / speed;
    }
    p.position += p.velocity * dt;
  }
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                  [](const Particle& p) { return p.age >= PARTICLE_LIFETIME; }),
                   _particles.end());
  const double fade_from = SECONDS - FADE_SECONDS;
  // Full until the last 0.4 seconds, then falling evenly: 0.2 seconds into the fade it is 0.5.
  _opacity = _elapsed <= fade_from ? 1.0 : std::max(0.0, 1.0 - (_elapsed - fade_from) / FADE_SECONDS);
  if (_elapsed >= SECONDS) {
    end();
    // Must leave here: a listener of `finished` may already have started another show.
    return;
  }
  update();
}

void LevelUpCelebration::paintEvent(QPaintEvent*) {
  if (!playing) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The title and the icons are drawn here from their own pictures, scaled as the show goes; their
  // widgets only hold the layout.
  auto draw_child = [&](QWidget* child, double scale, double rise) {
    if (!child || scale <= 0.0) return;
    // Icons are taken anew: a placeable's thumbnail may arrive during the show.
    const QPixmap picture = child == _title && !_title_picture.isNull() ? _title_picture : child->grab();
    const QRectF box(child->mapTo(this, QPoint(0, 0)), QSizeF(child->size()));
    painter.save();
    // The origin moves to the centre of the widget's box, so the picture grows from its middle;
    // `rise` is subtracted because up is negative y.
    painter.translate(box.center() + QPointF(0, -rise));
    painter.scale(scale, scale);
    painter.drawPixmap(QPointF(-box.width() / 2.0, -box.height() / 2.0), picture);
    painter.restore();
  };
  painter.setOpacity(_opacity);
  // The title grows from 0.4 to full size. The Back curve overshoots its end before settling, so
  // the scale briefly passes 1; only the time fed into it is capped.
  const double title_k = std::min(1.0, _elapsed / TITLE_SECONDS);
  draw_child(_title, 0.4 + 0.6 * Easing::apply(static_cast<float>(title_k), Transition::Back, Ease::Out),
             0.0);
  for (std::size_t k = 0; k < _icons.size(); ++k) {
    const double start = ICON_DELAY + ICON_STEP * static_cast<double>(k);
    const double t = _elapsed - start;
    if (t <= 0.0) continue;
    const double grow =
        Easing::apply(static_cast<float>(std::min(1.0, t / ICON_GROW)), Transition::Back, Ease::Out);
    // The lift of up to 10 pixels starts only when the growth is over, so the two movements follow
    // each other.
    const double rise =
        t <= ICON_GROW ? 0.0
                       : 10.0 * Easing::apply(static_cast<float>(std::min(1.0, (t - ICON_GROW) / ICON_RISE)),
                                              Transition::Sine, Ease::InOut);
    draw_child(_icons[k], grow, rise);
  }
  for (const Particle& p : _particles) {
    const double life = 1.0 - p.age / PARTICLE_LIFETIME;
    // Painting on this copy detaches it from the shared picture, which stays white. SourceIn
    // replaces the colour but keeps the spark's own alpha, and the inner block ends the tinting
    // painter before the image is drawn.
    QImage tinted = spark();
    {
      QPainter tint(&tinted);
      tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
      tint.fillRect(tinted.rect(), p.color);
    }
    // A spark's own fading is multiplied by that of the whole show, so sparks still alive at the
    // end disappear along with the title.
    painter.setOpacity(_opacity * std::clamp(life, 0.0, 1.0));
    const double edge = SPARK_EDGE * p.size;
    painter.drawImage(QRectF(p.position.x() - edge / 2, p.position.y() - edge / 2, edge, edge), tinted);
  }
}

bool LevelUpCelebration::eventFilter(QObject* watched, QEvent* event) {
  // Any press ends the show at once; the press goes on to whatever lies under it.
  if (playing && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) end();
  return QWidget::eventFilter(watched, event);
}

}  // namespace brotelia
