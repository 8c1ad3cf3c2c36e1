#pragma once
// Photo mode, on computers: the whole interface hides, the farm pauses, the camera may come closer and
// tilt and turn freely, and pictures of the view are saved as PNG files in "fotos" of the per-user data
// folder. Entered with P (or the farm menu's button), left with Esc, P or "Sair · Esc"; Space takes a
// picture. Its own screen layer above the start screen, masked to its bar so the world keeps the
// pointer; the flash and the capture border stand beside it on the host and let the pointer through.
#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/signal.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QSlider;

namespace brotelia {

class ExpansionSquares;
class FarmHUD;
class FrameDriver;
class GameClock;
class InteractionController;
class IsometricCamera;
class Tween;
class TweenSystem;

class PhotoMode : public QWidget {
 public:
  static constexpr Qt::Key TOGGLE_KEY = Qt::Key_P;
  static constexpr int MIN_TILT = 15;
  static constexpr int MAX_TILT = 70;
  static constexpr float PHOTO_MIN_SIZE = 2.5f;
  static constexpr const char* HINT = "Roda: zoom · botão direito: girar · WASD: mover · Espaço: foto";
  static constexpr const char* SAVED = "Foto salva: %s";
  static constexpr const char* FAILED = "Não foi possível salvar a foto.";
  static constexpr const char* FOLDER = "fotos";
  static constexpr int FLASH_INTERVAL_MS = 400;
  static constexpr float FLASH_ALPHA = 0.3f;
  static constexpr float FLASH_SECONDS = 0.35f;
  static constexpr float BORDER_SECONDS = 0.15f;

  // Over `host` (the game window), driven by its frame driver; feedback runs on real-time tweens.
  PhotoMode(QWidget* host, FrameDriver& driver, TweenSystem& tweens);
  ~PhotoMode() override;

  // ---- set before use; each has a working default ----
  // The folder pictures go to; "fotos" of the per-user data folder by default.
  QString output_dir;
  // The drawn view as a picture; none (a run without a display) saves nothing.
  std::function<QImage()> capture;
  // Local date and time, and a monotonic millisecond clock for the flash spacing.
  std::function<QDateTime()> now;
  std::function<qint64()> now_msec;
  // Opens a folder in the system's file browser.
  std::function<void(const QString&)> open_folder;

  // Until configured, `enter` does nothing. The markers of the lots for sale are the controller's.
  void configure(FarmHUD& hud, IsometricCamera& camera, GameClock& clock, InteractionController& interaction);
  bool is_configured() const { return _camera != nullptr; }

  void enter();
  void exit();
  // Hides the bar, waits until the frame is drawn, captures, shows the bar and writes the file. False
  // when no capture started (inactive, or one already waiting); `done` then never runs. Otherwise `done`
  // receives the saved path, or "" when nothing was saved.
  bool take_photo(std::function<void(const QString&)> done = {});

  bool active() const { return _active; }
  bool busy() const { return _busy; }
  const QString& last_path() const { return _last_path; }

  // "brotelia-YYYYMMDD-HHMMSS.png" in `folder`, or with "-2", "-3" ... before ".png" while taken.
  static QString photo_path(const QString& folder, const QDateTime& when);
  // The keys: true when used up.
  bool handle_key(const QKeyEvent& event);

  Signal<> entered;
  Signal<> exited;
  Signal<QString> photo_saved;

  QWidget* bar() const { return _bar; }
  QSlider* tilt_slider() const { return _tilt; }
  QSlider* turn_slider() const { return _turn; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void place();
  void update_mask();
  void frame();
  void finish_capture(std::function<void(const QString&)> done);
  void clear_feedback();
  void play_feedback();
  void set_status(const QString& text);
  void sync_sliders();

  QPointer<QWidget> _host;
  FrameDriver& _driver;
  TweenSystem& _tweens;
  FarmHUD* _hud = nullptr;
  IsometricCamera* _camera = nullptr;
  GameClock* _clock = nullptr;
  InteractionController* _interaction = nullptr;

  QPointer<QWidget> _flash;
  QPointer<QWidget> _border;
  QWidget* _bar = nullptr;
  QLabel* _status = nullptr;
  QSlider* _tilt = nullptr;
  QSlider* _turn = nullptr;
  QPushButton* _take = nullptr;
  QPushButton* _open = nullptr;
  QPushButton* _leave = nullptr;

  bool _active = false;
  bool _busy = false;
  QString _last_path;
  bool _was_paused = false;
  bool _offers_were_visible = true;
  float _normal_minimum = 3.5f;
  qint64 _last_flash_ms = -FLASH_INTERVAL_MS;
  std::shared_ptr<Tween> _feedback;
  std::uint64_t _capture_call = 0;
  std::function<void(const QString&)> _capture_done;
};

}  // namespace brotelia
