/*
 * Builds the start screen's button column over a light shade and turns its clicks into signals,
 * dialogs or web links. The constructor builds the base panel, adds the shade, fills the column
 * and finally makes the options and credits dialogs. From then on the owner calls present() to
 * show the screen and enter_farm() to dismiss it. Each resize places the column again and emits
 * framing_changed with the area left for the island. A language change rewrites the texts that
 * were set directly.
 */
#include "features/ui/menu/farm_start_menu.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "core/text.h"
#include "engine/project_settings.h"
#include "engine/translation.h"
#include "features/platform/farm_build_info.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/menu/farm_credits_panel.h"
#include "features/ui/menu/farm_save_panel.h"

namespace brotelia {

namespace {

// Carries no opacity of its own: paintEvent applies SHADE_ALPHA to a copy.
const QColor SHADE_COLOUR = QColor::fromRgbF(0.09f, 0.13f, 0.06f);

// A light shade over the screen: even in portrait, a gradient from the left in landscape. Takes the
// pointer, so a click beside the column never reaches the world (and closes nothing).
class StartShade : public QWidget {
 public:
  explicit StartShade(QWidget* parent) : QWidget(parent) {}
  bool gradient = false;
  int gradient_end = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor shade = SHADE_COLOUR;
    shade.setAlphaF(FarmStartMenu::SHADE_ALPHA);
    if (!gradient) {
      painter.fillRect(rect(), shade);
      return;
    }
    // The width is kept to at least 1 so the gradient's two ends never coincide. Beyond
    // gradient_end nothing is painted, so the island there keeps its full brightness.
    QLinearGradient fade(0, 0, std::max(1, gradient_end), 0);
    // Same colour at zero opacity, so the fade changes only in strength and not in hue.
    QColor clear = shade;
    clear.setAlphaF(0.0);
    fade.setColorAt(0.0, shade);
    fade.setColorAt(1.0, clear);
    painter.fillRect(QRect(0, 0, std::max(1, gradient_end), height()), fade);
  }
  // The empty body matters: QWidget's own handler ignores the press, which would pass it on to the
  // parent widget.
  void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace

FarmStartMenu::FarmStartMenu(QWidget* parent, FrameDriver& driver, TweenSystem& tweens, bool mobile)
    : FarmModal(parent, driver, tweens), _tweens(tweens), _mobile(mobile) {
  open_url = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
  logo_file = FarmSkin::asset(QString::fromLatin1(LOGO_PATH));
  // Must come first: header, shade, content and panel are used from here on.
  build(QString(), WIDTH, QStringLiteral("CloseStart"));
  header->hide();
  // Our own light shade stands in for the base's darker one; it keeps taking the clicks beside the
  // column, which close nothing here.
  shade->hide();
  _landscape_shade = new StartShade(this);
  _landscape_shade->setObjectName(QStringLiteral("StartShade"));
  _landscape_shade->setGeometry(rect());
  // Below its siblings, so the column stays visible and clickable on top of it.
  _landscape_shade->lower();
  build_column();
  make_dialogs();
  FarmSkin::clickable_tree(this);
  _locale = Translation::locale();
  _language_link = FarmPreferences::events.changed.connect([this] { refresh_language(); });
}

FarmStartMenu::~FarmStartMenu() {
  // The two dialogs live beside the start screen and go with it.
  delete _options.data();
  // Both are held by QPointer, so if the parent has already destroyed a dialog the pointer is null
  // and the delete does nothing.
  delete _credits.data();
}

// Appends one button to the column, so the order of the calls is the order on screen. A text is
// bound through the hints; an empty text binds nothing and leaves the caller to set the wording
// and to renew it in refresh_language().
QPushButton* FarmStartMenu::column_button(const QString& name, const QString& text,
                                          std::function<void()> action) {
  auto* button = new QPushButton(content);
  button->setObjectName(name);
  button->setMinimumHeight(BUTTON_HEIGHT);
  button->setFocusPolicy(Qt::StrongFocus);
  QFont font = button->font();
  font.setPixelSize(21);
  button->setFont(font);
  if (!text.isEmpty()) hints().bind(button, "text", text);
  connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  add_to_layout(content, button);
  return button;
}

void FarmStartMenu::build_column() {
  QPixmap logo;
  // A file that exists but can't be decoded leaves the pixmap null too, so it also ends in the
  // written title.
  if (!logo_file.isEmpty() && QFileInfo::exists(logo_file)) logo.load(logo_file);
  if (!logo.isNull()) {
    QLabel* title = picture(content, logo, 180);
    title->setObjectName(QStringLiteral("StartLogo"));
    title->setAlignment(Qt::AlignCenter);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setToolTip(QString());
    title->setAccessibleName(QStringLiteral("Brotelia"));
  } else {
    QLabel* title = FarmSkin::sign(content, QStringLiteral("Brotelia"), 44);
    title->setObjectName(QStringLiteral("StartTitle"));
    title->setMinimumHeight(92);
  }

  play_button = column_button(QStringLiteral("StartPlay"), QStringLiteral("Começar"),
                              [this] { play_requested.emit(); });
  FarmSkin::primary(play_button);
  column_button(QStringLiteral("StartOptions"), QStringLiteral("Opções"), [this] {
    if (_options) _options->open_preferences();
  });
  column_button(QStringLiteral("StartCredits"), QStringLiteral("Créditos"), [this] {
    if (_credits) _credits->open_shop();
  });
  // open_url is read at the click, not here, so a replacement set after construction takes effect;
  // an empty one makes the button do nothing.
  column_button(QStringLiteral("StartDiscord"), QStringLiteral("Discord"), [this] {
    if (open_url) open_url(QString::fromLatin1(DISCORD_URL));
  });
  // Read once while building: the button exists only if the address was set by then, and it keeps
  // its own copy.
  const QString privacy = ProjectSettings::privacy_url();
  if (!privacy.isEmpty()) {
    column_button(QStringLiteral("StartPrivacy"), QStringLiteral("Política de privacidade"), [this, privacy] {
      if (open_url) open_url(privacy);
    });
  }
  // Written directly: bound, "Sair" would take the wording of the photo mode's "Sair · Esc", and Esc
  // does not quit here.
  quit_button = column_button(QStringLiteral("StartQuit"), QString(), [this] { quit_requested.emit(); });
  quit_button->setText(QString::fromStdString(brotelia::tr("Sair")));
  quit_button->setVisible(!_mobile);

  _version = caption(content, QString::fromStdString(FarmBuildInfo::version_line()), 13);
  _version->setObjectName(QStringLiteral("StartVersion"));
  _version->setAlignment(Qt::AlignHCenter);
}

void FarmStartMenu::make_dialogs() {
  // Without a parent the dialogs become children of the start screen itself.
  QWidget* beside = parentWidget() ? parentWidget() : this;
  _options = new FarmSavePanel(beside, driver(), _tweens, _mobile);
  _options->setObjectName(QStringLiteral("StartPreferences"));
  _credits = new FarmCreditsPanel(beside, driver(), _tweens);
  _credits->setObjectName(QStringLiteral("StartCreditsPanel"));
}

// Chooses the play button's wording each time the screen is shown, so a save made or removed since
// the last time is reflected.
void FarmStartMenu::present(bool has_save) {
  hints().bind(play_button, "text", has_save ? QStringLiteral("Continuar") : QStringLiteral("Começar"));
  quit_button->setVisible(!_mobile);
  open_shop();
}

void FarmStartMenu::enter_farm() {
  // The qualified call is needed: the override below does nothing, so a plain close_shop() would
  // leave the screen open.
  FarmModal::close_shop();
}

void FarmStartMenu::close_shop() {}

void FarmStartMenu::focus_first() {
  // While another dialog, such as the options, is on top, the focus stays there.
  if (!isVisible() || FarmModal::top() != this) return;
  trap_focus();
  play_button->setFocus(Qt::OtherFocusReason);
}

// The base lays the panel out first; this then changes only its horizontal position and keeps the
// height the base chose. In portrait, which includes a square window, the panel stays where the
// base put it and the farm gets the whole screen.
void FarmStartMenu::resize_panel() {
  FarmModal::resize_panel();
  // A resize can arrive before the constructor has made the shade.
  if (!_landscape_shade || !panel) return;
  shade->hide();
  auto* start_shade = static_cast<StartShade*>(_landscape_shade);
  start_shade->setGeometry(rect());
  start_shade->lower();
  const int width = this->width();
  const int height = this->height();
  _landscape = width > height;
  _farm_rect = rect();
  start_shade->gradient = _landscape;
  if (_landscape) {
    // With a 1600 by 900 window and a panel 480 wide, left is 112, the farm starts at 112 + 480 +
    // 32 = 624 and ends at 1536, so it is 912 wide. The fade ends at the same 624. In a narrow
    // window the width is held at 1 or more.
    const int left = static_cast<int>(std::lround(width * LANDSCAPE_LEFT));
    panel->move(left, panel->y());
    const int farm_left = left + panel->width() + FARM_GAP;
    start_shade->gradient_end = farm_left;
    _farm_rect = QRect(farm_left, 0, std::max(1, static_cast<int>(width * FARM_RIGHT) - farm_left), height);
  }
  start_shade->update();
  // Emitted on every layout, even when nothing changed, and after both members are set, so
  // landscape() and farm_rect() already agree with the signal.
  framing_changed.emit(_landscape, _farm_rect);
}

void FarmStartMenu::refresh_language() {
  const QString locale = Translation::locale();
  // The signal can fire with the locale unchanged; then there is nothing to rewrite.
  if (locale == _locale) return;
  _locale = locale;
  _version->setText(QString::fromStdString(FarmBuildInfo::version_line()));
  quit_button->setText(QString::fromStdString(brotelia::tr("Sair")));
}

}  // namespace brotelia
