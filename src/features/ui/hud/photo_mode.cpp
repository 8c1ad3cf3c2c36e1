/*
 * Runs a full-host layer that takes pictures of the world, with a bar of sliders and buttons as
 * its only interactive part. enter() pauses the clock, suspends interaction and hides the HUD,
 * saving what exit() later puts back, so the two have to stay mirrored. Taking a picture spans two
 * steps: take_photo() hides the bar and defers a call, and finish_capture() grabs the image, saves
 * it and reports through the status line and a flash or border. An application-wide event filter
 * supplies the keys, and a per-frame callback keeps the turn slider level with the camera.
 */
#include "features/ui/hud/photo_mode.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/render/camera.h"
#include "engine/tween_system.h"
#include "engine/user_data_folder.h"
#include "features/camera/isometric_camera.h"
#include "features/interaction/interaction_controller.h"
#include "features/platform/farm_mobile.h"
#include "features/rendering/expansion_squares.h"
#include "features/time/game_clock.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_modal.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/hud/farm_hud.h"
#include "features/ui/hud/hud_shortcuts.h"
#include "features/ui/ui_layers.h"

namespace brotelia {

namespace {

// Gap in pixels between the bar and the lower edge of the layer.
constexpr int BAR_BOTTOM = 16;
// Room for the green button's frame around its text; never below the 40 units a button needs.
constexpr int BUTTON_HEIGHT = 48;
// Floor for the status line's width, applied in build() and again as the lower clamp bound in
// place().
constexpr int STATUS_MIN_WIDTH = 420;

// The keys by their place on the keyboard where the platform reports one (X keycodes are evdev + 8,
// Windows gives PC set-1 scan codes), else by the key itself.
bool physical(const QKeyEvent& event, Qt::Key key, quint32 x11, quint32 pc) {
  // A scan code of 0 means none was reported, as with synthesized events. Those, and platforms
  // other than the three named, fall through to the comparison by key. Escape shows the offset:
  // code 1 on Windows, 1 + 8 = 9 under X and Wayland.
  const quint32 code = event.nativeScanCode();
  if (code != 0) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform == QLatin1String("wayland")) return code == x11;
    if (platform == QLatin1String("windows")) return code == pc;
  }
  return event.key() == key;
}

bool is_toggle(const QKeyEvent& e) {
  return physical(e, PhotoMode::TOGGLE_KEY, 33, 0x19);
}
bool is_escape(const QKeyEvent& e) {
  return physical(e, Qt::Key_Escape, 9, 0x01);
}
bool is_space(const QKeyEvent& e) {
  return physical(e, Qt::Key_Space, 65, 0x39);
}

// Turns any yaw, negative or beyond a full turn, into the 0 to 359 range of the turn slider. A yaw
// of -90 degrees becomes 270. The last check is for rounding: 359.7 rounds to 360, which has to
// come out as 0.
int wrapped_degrees(float radians) {
  const double degrees = std::fmod(double(qRadiansToDegrees(radians)), 360.0);
  const int whole = int(std::lround(degrees < 0 ? degrees + 360.0 : degrees));
  return whole >= 360 ? whole - 360 : whole;
}

QLabel* ink_label(QWidget* parent, int font_size) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setPixelSize(font_size);
  label->setFont(font);
  label->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(FarmSkin::css(FarmSkin::INK)));
  return label;
}

}  // namespace

// The clocks and the folder opener are plain callables, so a caller can replace them after
// construction. `capture` gets no default here, and until one is set every shot ends in the
// failure status. build() precedes the first setGeometry() because resizing leads to place(),
// which uses the widgets it creates.
PhotoMode::PhotoMode(QWidget* host, FrameDriver& driver, TweenSystem& tweens)
    : QWidget(host), _host(host), _driver(driver), _tweens(tweens) {
  setObjectName(QStringLiteral("PhotoMode"));
  UiLayers::set_layer(this, UiLayers::PHOTO_MODE);
  output_dir = UserDataFolder::file(QLatin1String(FOLDER));
  now = [] { return QDateTime::currentDateTime(); };
  now_msec = [this] { return qint64(std::llround(_driver.elapsed() * 1000.0)); };
  open_folder = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  build();
  hide();
  if (host) setGeometry(host->rect());
  // Newest first: the photo keys are seen before the HUD's own.
  if (qApp) qApp->installEventFilter(this);
  _driver.on_frame(this, [this](double) { frame(); });
}

// The feedback goes first, as its steps write to the flash and the border that are deleted below.
PhotoMode::~PhotoMode() {
  if (_feedback) _feedback->kill();
  if (qApp) qApp->removeEventFilter(this);
  // The flash and the border stand on the host beside the layer.
  delete _flash.data();
  delete _border.data();
}

void PhotoMode::build() {
  // Beside the layer on the host rather than in it: the layer's mask, which keeps the world's pointer
  // outside the bar, would clip them, and letting the pointer through they take nothing from the world.
  QWidget* over = _host ? _host.data() : this;
  _flash = new QWidget(over);
  _flash->setObjectName(QStringLiteral("PhotoFlash"));
  _flash->setAttribute(Qt::WA_TransparentForMouseEvents);
  _flash->setAttribute(Qt::WA_StyledBackground);
  _flash->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 0);"));
  UiLayers::set_layer(_flash, UiLayers::PHOTO_MODE);
  _flash->hide();

  _border = new QWidget(over);
  _border->setObjectName(QStringLiteral("PhotoCaptureBorder"));
  _border->setAttribute(Qt::WA_TransparentForMouseEvents);
  _border->setAttribute(Qt::WA_StyledBackground);
  _border->setStyleSheet(
      QStringLiteral("#PhotoCaptureBorder { background: transparent; border: 4px solid white; }"));
  UiLayers::set_layer(_border, UiLayers::PHOTO_MODE);
  _border->hide();

  auto* bar = new QFrame(this);
  _bar = bar;
  bar->setObjectName(QStringLiteral("PhotoBar"));
  FarmSkin::apply_theme(bar);
  bar->setStyleSheet(bar->styleSheet() +
                     QStringLiteral("\n#PhotoBar { %1 }").arg(FarmSkin::frame(FarmSkin::PAPER, 18, 18, 12)));
  FarmInputHints& hints = FarmInputHints::for_node(_host ? static_cast<QObject*>(_host.data()) : this);
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 0);  // the paper frame brings its own margin
  column->setSpacing(6);
  // Ties the bar's minimum size to its contents, so it grows when the status text widens or the
  // folder button appears.
  column->setSizeConstraint(QLayout::SetMinimumSize);

  QLabel* title = ink_label(bar, 20);
  title->setObjectName(QStringLiteral("PhotoTitle"));
  // Not through the binder: its touch table would give the farm menu's button text for it.
  title->setText(QString::fromStdString(brotelia::tr("Modo foto")));
  column->addWidget(title);

  QLabel* status = ink_label(bar, 14);
  status->setObjectName(QStringLiteral("PhotoStatus"));
  status->setWordWrap(true);
  status->setMinimumWidth(STATUS_MIN_WIDTH);
  _status = status;
  column->addWidget(status);

  // Adds one captioned slider row to the column and returns the slider. The caption goes through
  // the hint binder, unlike the title.
  auto slider_row = [&](const char* text, const char* name, int from, int to) {
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    QLabel* label = ink_label(bar, FarmSkin::DEFAULT_FONT_SIZE);
    label->setMinimumWidth(110);
    hints.bind(label, "text", QString::fromUtf8(text));
    row->addWidget(label);
    auto* slider = new QSlider(Qt::Horizontal, bar);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(from, to);
    slider->setSingleStep(1);
    slider->setMinimumSize(260, 28);
    row->addWidget(slider, 1);
    column->addLayout(row);
    return slider;
  };
  _tilt = slider_row("Inclinação", "PhotoTilt", MIN_TILT, MAX_TILT);
  _turn = slider_row("Giro", "PhotoTurn", 0, 359);
  // The sliders write straight to the camera. Before configure() there is no camera and moving
  // them does nothing.
  connect(_tilt, &QSlider::valueChanged, this, [this](int degrees) {
    if (_camera) _camera->set_tilt(float(degrees));
  });
  connect(_turn, &QSlider::valueChanged, this, [this](int degrees) {
    if (_camera) _camera->set_yaw(qDegreesToRadians(float(degrees)));
  });

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  // Buttons take strong focus so they can be reached by keyboard; handle_key() leaves Space to
  // whichever one is focused.
  auto button = [&](const char* name, const char* text, auto action) {
    auto* b = new QPushButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setMinimumHeight(BUTTON_HEIGHT);
    b->setFocusPolicy(Qt::StrongFocus);
    hints.bind(b, "text", QString::fromUtf8(text));
    connect(b, &QPushButton::clicked, this, action);
    buttons->addWidget(b);
    return b;
  };
  _take = button("TakePhotoButton", "Tirar foto", [this] { take_photo(); });
  FarmSkin::primary(_take);
  _open = button("OpenPhotosButton", "Abrir pasta", [this] {
    if (open_folder) open_folder(QDir(output_dir).absolutePath());
  });
  _leave = button("ExitPhotoButton", "Sair · Esc", [this] { exit(); });
  column->addLayout(buttons);
}

// Keeps only the addresses, so the four objects have to outlive every use of the mode. enter()
// refuses to run until this has been called.
void PhotoMode::configure(FarmHUD& hud, IsometricCamera& camera, GameClock& clock,
                          InteractionController& interaction) {
  _hud = &hud;
  _camera = &camera;
  _clock = &clock;
  _interaction = &interaction;
}

// Does nothing on mobile, when already active, before configure(), or while a modal is open.
// Callers learn whether it worked from _active, as handle_key() does.
void PhotoMode::enter() {
  if (FarmMobile::is_mobile() || _active || !is_configured() || !FarmModal::stack().empty()) return;
  _active = true;
  // Has to be read before the pause below, or exit() would leave a running game paused.
  _was_paused = _clock->is_manually_paused();
  _clock->set_paused(true);
  _interaction->cancel_tool();
  _interaction->set_suspended(true);
  _hud->set_visible(false);
  if (ExpansionSquares* offers = _interaction->offers) {
    _offers_were_visible = offers->visible();
    offers->set_visible(false);
  }
  // Saved for exit() before it is lowered. std::min lets the photo limit only extend the zoom
  // range: a normal minimum already below it stays as it is.
  _normal_minimum = _camera->minimum_size;
  _camera->minimum_size = std::min(_camera->minimum_size, PHOTO_MIN_SIZE);
  _camera->set_controls_enabled(true);
  {
    // Without the blockers, setting the sliders would write the rounded values back and nudge the
    // view. A tilt of 40.4, for instance, would jump to 40 on entering.
    const QSignalBlocker tilt(_tilt);
    const QSignalBlocker turn(_turn);
    _tilt->setValue(int(std::lround(_camera->tilt_degrees())));
    _turn->setValue(wrapped_degrees(_camera->yaw()));
  }
  FarmInputHints::for_node(_status).bind(_status, "text", QString::fromUtf8(HINT));
  // Stays hidden until a picture has been saved in this session; finish_capture() shows it again.
  _open->hide();
  if (_host) setGeometry(_host->rect());
  show();
  UiLayers::raise(this);
  place();
  entered.emit();
}

// Undoes enter() and does nothing when the mode is not active. Tilt returns to the default rather
// than to its value on entry, and the yaw keeps whatever the player turned it to.
void PhotoMode::exit() {
  if (!_active) return;
  _active = false;
  // A picture still waiting for its frame would show the interface coming back: it is not taken.
  if (_capture_call) {
    _driver.cancel(_capture_call);
    _capture_call = 0;
    _busy = false;
    _bar->show();
    if (auto done = std::move(_capture_done)) done(QString());
  }
  clear_feedback();
  hide();
  _camera->set_tilt(IsometricCamera::DEFAULT_TILT);
  // The limit has to be back before the zoom call below, which relies on it.
  _camera->minimum_size = _normal_minimum;
  _camera->zoom(0.0f);  // back into the normal range at once
  _hud->set_visible(true);
  if (ExpansionSquares* offers = _interaction->offers) offers->set_visible(_offers_were_visible);
  _interaction->set_suspended(false);
  _clock->set_paused(_was_paused);
  exited.emit();
}

// Stamps run to the second, so a second picture within the same second finds the name taken and
// gets the suffix -2, the next one -3, and so on.
QString PhotoMode::photo_path(const QString& folder, const QDateTime& when) {
  const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString path = QStringLiteral("%1/brotelia-%2.png").arg(folder, stamp);
  for (int copy = 2; QFileInfo::exists(path); ++copy)
    path = QStringLiteral("%1/brotelia-%2-%3.png").arg(folder, stamp).arg(copy);
  return path;
}

// Returns false when inactive or while another picture is pending, and then `done` is never
// called. After true, `done` is called once, with the saved path or with an empty string on
// failure or on leaving early.
bool PhotoMode::take_photo(std::function<void(const QString&)> done) {
  if (!_active || _busy) return false;
  _busy = true;
  _bar->hide();
  // A flash or border left from the previous picture would otherwise show up in this one.
  clear_feedback();
  update_mask();
  // The picture is taken once the frame without the bar has been drawn.
  _capture_done = std::move(done);
  _capture_call = _driver.call_deferred(this, [this] {
    _capture_call = 0;
    finish_capture(std::move(_capture_done));
  });
  return true;
}

// Second half of take_photo(). The image is grabbed before the bar returns, and _busy is cleared
// before `done` runs, so the callback may request another picture.
void PhotoMode::finish_capture(std::function<void(const QString&)> done) {
  const QImage picture = capture ? capture() : QImage();
  _bar->setVisible(_active);
  _busy = false;
  update_mask();
  QString result;
  const bool folder = QDir().mkpath(output_dir);
  const QString path = photo_path(output_dir, now ? now() : QDateTime::currentDateTime());
  // The checks run left to right, so saving is tried only with an existing folder and a non-empty
  // image. Any failure leads to the same status text and an empty result.
  if (!folder || picture.isNull() || picture.size().isEmpty() || !picture.save(path, "PNG")) {
    set_status(QString::fromStdString(brotelia::tr(FAILED)));
  } else {
    _last_path = path;
    result = path;
    set_status(QString::fromStdString(brotelia::trf(SAVED, QFileInfo(path).fileName().toStdString())));
    if (!FarmMobile::is_mobile()) _open->show();
    play_feedback();
    photo_saved.emit(path);
  }
  place();
  if (done) done(result);
}

void PhotoMode::set_status(const QString& text) {
  // A text of its own replaces the bound hint (the binder lets go of a replaced text).
  _status->setText(text);
  place();
}

// Ends the running feedback and puts the flash and border back to their resting state. It is
// harmless when nothing is playing, so it can be called ahead of each capture, each new feedback
// and exit().
void PhotoMode::clear_feedback() {
  if (_feedback) _feedback->kill();
  _feedback.reset();
  _flash->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 0);"));
  _flash->hide();
  _border->hide();
  update_mask();
}

void PhotoMode::play_feedback() {
  clear_feedback();
  // With reduced motion a still border appears for BORDER_SECONDS in place of the fading flash,
  // and the interval limit below does not apply.
  if (FarmPreferences::reduced_motion()) {
    _border->setGeometry(geometry());
    _border->show();
    UiLayers::raise(_border);
    update_mask();
    _feedback = _tweens.create(Tween::Clock::Real);
    _feedback->bind(this);
    _feedback->wait(BORDER_SECONDS).call([this] {
      _border->hide();
      update_mask();
    });
    return;
  }
  const qint64 now_ms = now_msec ? now_msec() : 0;
  // Limits how often the screen flashes. A picture taken sooner than FLASH_INTERVAL_MS after the
  // last flash is still saved, only without one, and the skipped flash does not restart the
  // interval.
  if (now_ms - _last_flash_ms < FLASH_INTERVAL_MS) return;
  _last_flash_ms = now_ms;
  _flash->setGeometry(geometry());
  _flash->show();
  UiLayers::raise(_flash);
  update_mask();
  _feedback = _tweens.create(Tween::Clock::Real);
  _feedback->bind(this);
  _feedback
      ->step<float>(
          [this](const float& alpha) {
            // The tween's 0 to 1 opacity becomes a 0 to 255 alpha, cut to a whole number: 0.5
            // gives 127.
            _flash->setStyleSheet(
                QStringLiteral("background: rgba(255, 255, 255, %1);").arg(int(alpha * 255)));
          },
          FLASH_ALPHA, 0.0f, FLASH_SECONDS)
      .call([this] {
        _flash->hide();
        update_mask();
      });
}

// Lays out the bar and both overlays; run it after anything that changes the layer's size or the
// bar's contents. The overlays are siblings of the layer on the host, so its geometry() fits them
// without conversion.
void PhotoMode::place() {
  _flash->setGeometry(geometry());
  _border->setGeometry(geometry());
  // The status line keeps to one line while the window has room for it.
  const int natural = _status->fontMetrics().horizontalAdvance(_status->text()) + 4;
  // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. In a layer 1000 wide, text needing 950 gets 880 and wraps; in one 500 wide the
  // bounds meet at 420.
  _status->setMinimumWidth(std::clamp(natural, STATUS_MIN_WIDTH, std::max(STATUS_MIN_WIDTH, width() - 120)));
  _bar->adjustSize();
  const QSize size = _bar->sizeHint().expandedTo(_bar->minimumSizeHint());
  const int w = std::min(size.width(), std::max(1, width()));
  _bar->setGeometry((width() - w) / 2, height() - BAR_BOTTOM - size.height(), w, size.height());
  update_mask();
}

// Has to follow every move, show or hide of the bar, since a stale mask would clip the bar or
// block the world where it used to be.
void PhotoMode::update_mask() {
  // Only the bar takes the pointer.
  if (!_bar->isHidden()) {
    setMask(QRegion(_bar->geometry()));
  } else {
    setMask(QRegion(0, 0, 1, 1));  // an empty mask would be no mask at all
  }
}

void PhotoMode::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

// Follows turns of the camera made by other means than the slider. It holds off while the slider
// has focus, so it does not pull against the player, and it blocks signals so the whole-degree
// value is not written back to the yaw.
void PhotoMode::frame() {
  if (!_active || !_camera || _turn->hasFocus()) return;
  const int degrees = wrapped_degrees(_camera->yaw());
  if (_turn->value() == degrees) return;
  const QSignalBlocker blocker(_turn);
  _turn->setValue(degrees);
}

// Returns true when the key was used, which stops it from reaching the widgets. Auto-repeat is
// ignored, otherwise holding the toggle key would flip the mode on and off.
bool PhotoMode::handle_key(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return false;
  if (_active) {
    if (is_escape(event) || is_toggle(event)) {
      exit();
      return true;
    }
    if (is_space(event)) {
      // A focused button of the bar takes Space itself.
      if (qobject_cast<QPushButton*>(QApplication::focusWidget())) return false;
      take_photo();
      return true;
    }
    return false;
  }
  if (!is_toggle(event)) return false;
  // Combinations with Ctrl, Alt or Meta are left to others; Shift does not prevent entering.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (!_hud || !_hud->is_visible() || HudShortcuts::is_text_field(QApplication::focusWidget())) return false;
  enter();
  // enter() may still refuse, for example with a modal open, and then the key travels on as
  // unused.
  return _active;
}

// Installed on the application, so it sees events of every object and has to pick out its own.
// Host resizes are followed here but not consumed, as the host needs them too.
bool PhotoMode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _host && event->type() == QEvent::Resize) {
    setGeometry(_host->rect());
    return false;
  }
  if (event->type() != QEvent::KeyPress || !_host || !_host->window()) return false;
  // Every key reaches the window first: acting there runs once, before the controls.
  if (watched != _host->window()->windowHandle()) return false;
  return handle_key(*static_cast<QKeyEvent*>(event));
}

}  // namespace brotelia
