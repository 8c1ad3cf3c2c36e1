/*
 * Runs the farm menu as one modal dialog with three views in the same content area: menu, settings
 * and help. The constructor builds all of them once, and the show methods hide two and reveal the
 * third. Saving, loading and quitting are not done here; they leave as signals, and the risky ones
 * first pass through an inline question kept in _pending. Opening, closing and changing to
 * settings or help all call cancel, so a question does not outlive the view it was asked in. Esc
 * is caught by an application-wide filter and steps back through escape.
 */
#include "features/ui/menu/farm_save_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/text.h"
#include "engine/frame_driver.h"
#include "engine/project_settings.h"
#include "engine/translation.h"
#include "engine/user_data_folder.h"
#include "features/platform/farm_build_info.h"
#include "features/platform/farm_perf_monitor.h"
#include "features/save/farm_save_store.h"
#include "features/ui/dialogs/farm_settings_view.h"
#include "features/ui/farm_input_hints.h"
#include "features/ui/farm_preferences.h"
#include "features/ui/farm_skin.h"
#include "features/ui/input_actions.h"
#include "features/ui/menu/farm_start_menu.h"

namespace brotelia {

namespace {

QString qtext(const std::string& text) {
  return QString::fromStdString(text);
}

QString translated(const char* source) {
  return QString::fromStdString(tr(source));
}

// Ties an action's id to the button that asks for it and to the texts of its question. The texts
// are kept in the source language and translated when shown, so they follow a language change.
struct Confirmation {
  const char* action;
  const char* button;
  const char* question;
  const char* confirm;
};

// The button names must equal the object names given in build_menu, since ask finds the button by
// name to place the question under it.
constexpr Confirmation CONFIRMATIONS[] = {
    {"load", "LoadGameButton", "Carregar descarta mudanças posteriores ao último salvamento. Continuar?",
     "Carregar salvamento"},
    {"new", "NewGameButton",
     "Recomeçar substitui a fazenda atual. Uma cópia anterior será preservada. Continuar?", "Nova fazenda"},
    {"exit", "DiscardExitButton",
     "Sair sem salvar perde as mudanças desde o último salvamento. Sair mesmo assim?", "Sair sem salvar"},
};

// Gives null for an id without a row. An empty _pending also finds none, which refresh_language
// relies on when no question is open.
const Confirmation* confirmation_of(const QString& action) {
  for (const Confirmation& c : CONFIRMATIONS) {
    if (action == QLatin1String(c.action)) return &c;
  }
  return nullptr;
}

QString ink_label_style() {
  return QStringLiteral("QLabel { color: %1; }").arg(FarmSkin::css(FarmSkin::INK));
}

}  // namespace

// Esc belongs to the menu while it is the top dialog: it steps back one view instead of closing the
// whole dialog as the base rule would. Installed after the base's own key filter, so it runs first.
class FarmSavePanel::EscapeKeys : public QObject {
 public:
  explicit EscapeKeys(FarmSavePanel& panel) : QObject(&panel), _panel(panel) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // The filter sees the keys of the whole application, so it steps aside unless this menu is the
    // top dialog, is visible and shares the window of the widget receiving the key.
    if (FarmModal::top() != &_panel || !_panel.isVisible()) return false;
    if (static_cast<QWidget*>(watched)->window() != _panel.window()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!InputActions::matches(*key, InputActions::CLEAR_SELECTION)) return false;
    // Repeats are swallowed without acting. Otherwise holding Esc in the settings would go back to
    // the menu and then close it in one long press.
    if (!key->isAutoRepeat()) _panel.escape();
    return true;
  }

 private:
  FarmSavePanel& _panel;
};

FarmSavePanel::FarmSavePanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens, bool mobile)
    : FarmModal(parent, driver, tweens), _mobile(mobile) {
  // These three are plain members, so a caller can put its own functions in place of the clipboard
  // and the desktop services.
  copy_text = [](const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
  };
  open_path = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  open_url = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };

  build(QStringLiteral("Menu da fazenda"), WIDTH, QStringLiteral("CloseSaveHeader"));
  // Drops the connections from the header's close button to this panel, so a click runs close_menu
  // once and not the base's handler as well. This has to come before the new connection, which it
  // would otherwise remove too.
  disconnect(close_button, nullptr, this, nullptr);
  connect(close_button, &QPushButton::clicked, this, [this] { close_menu(); });
  build_menu();
  build_settings();
  build_help();
  FarmSkin::clickable_tree(this);

  _keys = new EscapeKeys(*this);
  if (qApp) qApp->installEventFilter(_keys);
  // Remembered so that refresh_language can tell a change of language from a change of another
  // preference.
  _locale = Translation::locale();
  _language_link = FarmPreferences::events.changed.connect([this] { refresh_language(); });
}

// The filter is taken out while the panel is still whole, since it asks the panel for its state on
// each key press it sees.
FarmSavePanel::~FarmSavePanel() {
  if (qApp && _keys) qApp->removeEventFilter(_keys);
}

// Makes a button, binds its text through the hints and appends it to the parent's layout, so the
// order of calls is the order on screen. The object name matters beyond styling: ask, focus_first
// and show_help look buttons up by it.
QPushButton* FarmSavePanel::menu_button(QWidget* parent, const QString& name, const QString& text,
                                        std::function<void()> action) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(_mobile ? PHONE_BUTTON_HEIGHT : BUTTON_HEIGHT);
  hints().bind(button, "text", text);
  connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
  add_to_layout(parent, button);
  return button;
}

void FarmSavePanel::warning_style(QPushButton* button) {
  button->setStyleSheet(QStringLiteral("QPushButton { color: #9c4228; %1 }")
                            .arg(FarmSkin::enamel(QColor(0xf9, 0xd1, 0xb2), QColor(0xb7, 0x68, 0x43))));
}

// Load, new farm and exit without saving go through ask; the other entries act or emit at once.
// The question block is made here but its place is temporary, since ask moves it under the button
// concerned.
void FarmSavePanel::build_menu() {
  _menu = new QWidget(content);
  _menu->setObjectName(QStringLiteral("MenuView"));
  _menu_box = new QVBoxLayout(_menu);
  _menu_box->setContentsMargins(0, 0, 0, 0);
  _menu_box->setSpacing(8);
  add_to_layout(content, _menu);

  caption(_menu, QStringLiteral("Jogo pausado enquanto o menu está aberto."), 15)
      ->setStyleSheet(ink_label_style());
  _status = new QLabel(_menu);
  _status->setObjectName(QStringLiteral("SaveStatus"));
  QFont status_font = _status->font();
  status_font.setPixelSize(14);
  _status->setFont(status_font);
  _status->setWordWrap(true);
  _status->setMinimumHeight(26);
  _status->setStyleSheet(ink_label_style());
  _menu_box->addWidget(_status);

  menu_button(_menu, QStringLiteral("SettingsButton"), QStringLiteral("Configurações"),
              [this] { show_settings(); });
  menu_button(_menu, QStringLiteral("AchievementsButton"), QStringLiteral("Conquistas"),
              [this] { achievements_requested.emit(); });
  menu_button(_menu, QStringLiteral("HelpFeedbackButton"), QStringLiteral("Ajuda e feedback"),
              [this] { show_help(); });
  if (!_mobile) {
    menu_button(_menu, QStringLiteral("PhotoModeButton"), QStringLiteral("Modo foto · P"),
                [this] { photo_requested.emit(); });
  }
  menu_button(_menu, QStringLiteral("SaveNowButton"), QStringLiteral("Salvar agora"),
              [this] { save_requested.emit(); });
  menu_button(_menu, QStringLiteral("LoadGameButton"), QStringLiteral("Carregar salvamento…"),
              [this] { ask(QStringLiteral("load")); });
  warning_style(menu_button(_menu, QStringLiteral("NewGameButton"), QStringLiteral("Nova fazenda…"),
                            [this] { ask(QStringLiteral("new")); }));
  auto* line = new QFrame(_menu);
  line->setObjectName(QStringLiteral("MenuSeparator"));
  line->setFixedHeight(2);
  line->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }")
                          .arg(FarmSkin::css(QColor(0xdc, 0xa7, 0x67))));
  _menu_box->addWidget(line);
  menu_button(_menu, QStringLiteral("StartMenuButton"), QStringLiteral("Menu inicial"),
              [this] { start_menu_requested.emit(); });
  menu_button(_menu, QStringLiteral("SaveQuitButton"), QStringLiteral("Salvar e sair"),
              [this] { quit_requested.emit(); });
  warning_style(menu_button(_menu, QStringLiteral("DiscardExitButton"), QStringLiteral("Sair sem salvar…"),
                            [this] { ask(QStringLiteral("exit")); }));

  // One block serves all three questions. Its text and confirm label are filled in by ask, which
  // is why the confirm button starts without a text.
  _confirm_block = new QWidget(_menu);
  _confirm_block->setObjectName(QStringLiteral("SaveConfirmation"));
  auto* block = new QVBoxLayout(_confirm_block);
  block->setContentsMargins(0, 0, 0, 0);
  block->setSpacing(6);
  _confirm_question = new QLabel(_confirm_block);
  _confirm_question->setObjectName(QStringLiteral("ConfirmQuestion"));
  QFont question_font = _confirm_question->font();
  question_font.setPixelSize(14);
  _confirm_question->setFont(question_font);
  _confirm_question->setWordWrap(true);
  _confirm_question->setStyleSheet(ink_label_style());
  block->addWidget(_confirm_question);
  auto* row = new QWidget(_confirm_block);
  // The row gets its layout before menu_button adds the two buttons to it.
  auto* row_box = new QHBoxLayout(row);
  row_box->setContentsMargins(0, 0, 0, 0);
  row_box->setSpacing(8);
  _confirm_button = menu_button(row, QStringLiteral("ConfirmSaveAction"), QString(), [this] { confirm(); });
  _confirm_button->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; %2 }")
          .arg(FarmSkin::css(FarmSkin::INK),
               FarmSkin::enamel(QColor(0xf4, 0xb7, 0xa0), QColor(0x9c, 0x42, 0x28))));
  _cancel_button =
      menu_button(row, QStringLiteral("CancelSaveAction"), QStringLiteral("Cancelar"), [this] { cancel(); });
  block->addWidget(row);
  _menu_box->addWidget(_confirm_block);
  // Starts hidden, and cancel reads that same hidden flag to tell whether a question was open.
  _confirm_block->hide();

  QPushButton* back = menu_button(_menu, QStringLiteral("CloseSaveButton"),
                                  QStringLiteral("Voltar à fazenda · Esc"), [this] { close_menu(); });
  FarmSkin::primary(back);
}

// _settings and _settings_view point to the same widget: the first is used for showing and hiding,
// the second for the calls particular to the settings.
void FarmSavePanel::build_settings() {
  _settings_view = new FarmSettingsView(*this, content, _mobile);
  _settings = _settings_view;
  add_to_layout(content, _settings);
  _settings_links.emplace_back(_settings_view->back_requested.connect([this] { show_menu(); }));
  _settings_links.emplace_back(_settings_view->graphics_changed.connect([this] { graphics_changed.emit(); }));
  _settings->hide();
}

void FarmSavePanel::adapt_layout(double width, bool compact) {
  FarmModal::adapt_layout(width, compact);
  // The check covers a layout pass that comes before build_settings has made the view.
  if (_settings_view) _settings_view->adapt_layout(width);
}

void FarmSavePanel::build_help() {
  _help = new QWidget(content);
  _help->setObjectName(QStringLiteral("HelpFeedback"));
  auto* box = new QVBoxLayout(_help);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(16);
  add_to_layout(content, _help);

  FarmSkin::sign(_help, QStringLiteral("Ajuda e feedback"));
  caption(
      _help,
      QStringLiteral("Achou um problema ou tem uma ideia? Copie as informações abaixo e mande no Discord, "
                     "contando o que aconteceu. A pasta de dados tem o save e os logs."),
      16)
      ->setStyleSheet(ink_label_style());

  // Flat and transparent, so it reads as a line of text, yet it is a real button: tap_version
  // counts its clicks to switch the performance monitor.
  _version_button = new QPushButton(qtext(FarmBuildInfo::version_line()), _help);
  _version_button->setObjectName(QStringLiteral("HelpVersion"));
  _version_button->setFlat(true);
  _version_button->setFocusPolicy(Qt::StrongFocus);
  _version_button->setCursor(Qt::PointingHandCursor);
  _version_button->setStyleSheet(
      QStringLiteral("QPushButton { color: %1; background: transparent; border: none; }")
          .arg(FarmSkin::css(FarmSkin::MUTED)));
  connect(_version_button, &QPushButton::clicked, this, [this] { tap_version(); });
  box->addWidget(_version_button);

  _build_info = new QLabel(qtext(FarmBuildInfo::short_line()), _help);
  _build_info->setObjectName(QStringLiteral("BuildInfo"));
  QFont info_font = _build_info->font();
  info_font.setPixelSize(13);
  _build_info->setFont(info_font);
  _build_info->setWordWrap(true);
  _build_info->setStyleSheet(ink_label_style());
  box->addWidget(_build_info);

  menu_button(_help, QStringLiteral("CopyBuildInfo"), QStringLiteral("Copiar informações"), [this] {
    if (copy_text) copy_text(qtext(FarmBuildInfo::copy_block()));
    _help_status->setText(translated("Informações copiadas."));
  });
  _copy_performance = menu_button(_help, QStringLiteral("CopyPerformance"), QStringLiteral("Copiar medição"),
                                  [this] { copy_performance(); });
  // Stays hidden until a monitor is attached and enabled; configure_perf and on_monitor_enabled
  // control it from then on.
  _copy_performance->hide();
  if (!_mobile) {
    menu_button(_help, QStringLiteral("OpenDataFolder"), QStringLiteral("Abrir pasta de dados"), [this] {
      if (open_path) open_path(QDir(UserDataFolder::path()).absolutePath());
    });
  }
  menu_button(_help, QStringLiteral("HelpDiscord"), QStringLiteral("Discord"), [this] {
    if (open_url) open_url(QString::fromLatin1(FarmStartMenu::DISCORD_URL));
  });
  // Read once while building. Without an address there is no button at all, and the address found
  // is copied into the click handler.
  const QString privacy = ProjectSettings::privacy_url();
  if (!privacy.isEmpty()) {
    menu_button(_help, QStringLiteral("HelpPrivacy"), QStringLiteral("Política de privacidade"),
                [this, privacy] {
                  if (open_url) open_url(privacy);
                });
  }
  _help_status = new QLabel(_help);
  _help_status->setObjectName(QStringLiteral("HelpStatus"));
  QFont status_font = _help_status->font();
  status_font.setPixelSize(13);
  _help_status->setFont(status_font);
  _help_status->setWordWrap(true);
  _help_status->setStyleSheet(ink_label_style());
  box->addWidget(_help_status);
  menu_button(_help, QStringLiteral("HelpBackToMenu"), QStringLiteral("Voltar ao menu"),
              [this] { show_menu(); });
  _help->hide();
}

// Asks whether the view itself was hidden, not whether it is on screen. The answer therefore holds
// while the whole dialog is closed, which isVisible would report as false. The two methods below
// work the same way.
bool FarmSavePanel::menu_shown() const {
  return _menu && !_menu->isHidden();
}

bool FarmSavePanel::settings_shown() const {
  return _settings && !_settings->isHidden();
}

bool FarmSavePanel::help_shown() const {
  return _help && !_help->isHidden();
}

QString FarmSavePanel::status() const {
  return _status ? _status->text() : QString();
}

// ---- opening, closing and the views ----

void FarmSavePanel::open_menu() {
  // The flag must be cleared before show_menu, which would otherwise close the dialog instead of
  // showing the menu. The focus set up by show_menu is deferred, so it is applied after open_shop
  // at the end has run.
  _preferences_only = false;
  _menu_focus = QStringLiteral("SettingsButton");
  show_menu();
  cancel();
  open_shop();
}

// Opens the settings alone. The flag makes the way back from them close the dialog, as the player
// did not come through the menu.
void FarmSavePanel::open_preferences() {
  _preferences_only = true;
  open_shop();
  show_settings();
}

void FarmSavePanel::close_menu() {
  cancel();
  // The base version is named explicitly. A plain close_shop call would reach the override below,
  // which calls close_menu again, without end.
  FarmModal::close_shop();
}

// Sends closing through the base's method the same way as the menu's own buttons, so an open
// question is dropped then too.
void FarmSavePanel::close_shop() {
  close_menu();
}

void FarmSavePanel::show_menu() {
  // Reached from the settings' back button and from Esc. With only the preferences open there is
  // no menu to return to.
  if (_preferences_only) {
    close_menu();
    return;
  }
  _settings->hide();
  _help->hide();
  _menu->show();
  queue_layout();
  focus_later();
}

void FarmSavePanel::show_settings() {
  cancel();
  // Remembers the button that leads here, so that focus_first lands on it again when the player
  // returns to the menu.
  _menu_focus = QStringLiteral("SettingsButton");
  _menu->hide();
  _help->hide();
  if (_settings_view) {
    // Handed over on each visit, before the view opens, so a value set after construction still
    // arrives.
    _settings_view->telemetry = telemetry;
    _settings_view->open();
  }
  _settings->show();
  queue_layout();
  settings_requested.emit();
  trap_focus();
  focus_later();
}

void FarmSavePanel::show_help() {
  cancel();
  _menu_focus = QStringLiteral("HelpFeedbackButton");
  _menu->hide();
  _settings->hide();
  // The count starts afresh with each visit, so taps from an earlier visit do not add up with new
  // ones.
  _version_taps = 0;
  _help_status->clear();
  _build_info->setText(qtext(FarmBuildInfo::short_line()));
  _help->show();
  queue_layout();
  trap_focus();
  if (auto* copy = findChild<QWidget*>(QStringLiteral("CopyBuildInfo"))) copy->setFocus(Qt::OtherFocusReason);
}

// Waits for the driver's deferred call, because the view may have been shown before the dialog
// itself is open, and focus_first ignores a dialog that is not visible.
void FarmSavePanel::focus_later() {
  driver().call_deferred(this, [this] { focus_first(); });
}

// Chooses the target when it runs, not when it was queued, so after several quick changes of view
// the one now showing gets the focus. In the menu that is the button named in _menu_focus, for
// example the help button after a visit to the help.
void FarmSavePanel::focus_first() {
  if (!isVisible() || FarmModal::top() != this) return;
  trap_focus();
  QWidget* target = nullptr;
  if (help_shown()) {
    target = findChild<QWidget*>(QStringLiteral("CopyBuildInfo"));
  } else if (settings_shown()) {
    target = _settings_view ? _settings_view->focus_target() : nullptr;
  } else {
    target = _menu->findChild<QWidget*>(_menu_focus);
  }
  if (target && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

// Takes back one step per press. With a question open in the menu, the first Esc drops the
// question and the second closes the dialog; in the settings or the help, the first returns to the
// menu.
void FarmSavePanel::escape() {
  if (settings_shown() || help_shown()) {
    show_menu();
  } else if (!_pending.isEmpty()) {
    cancel();
  } else {
    close_menu();
  }
}

// ---- the inline confirmation ----

void FarmSavePanel::ask(const QString& action) {
  // An unknown action changes nothing. Asking while another question is open replaces it: the same
  // block gets the new texts and moves under the new button.
  const Confirmation* c = confirmation_of(action);
  if (!c) return;
  _pending = action;
  _confirm_question->setText(translated(c->question));
  _confirm_button->setText(translated(c->confirm));
  auto* source = _menu->findChild<QPushButton*>(QLatin1String(c->button));
  _return_focus = source;
  // The block is taken out before the button's index is read. With the block at index 8 and the
  // new-farm button at 9, removal moves the button to 8 and the block goes in at 9, right below
  // it. An index read beforehand would put the block at 10, below the separator line.
  _menu_box->removeWidget(_confirm_block);
  _menu_box->insertWidget(_menu_box->indexOf(source) + 1, _confirm_block);
  _confirm_block->show();
  queue_layout();
  trap_focus();
  // The focus goes to the harmless answer, so a Space pressed without reading declines.
  _cancel_button->setFocus(Qt::OtherFocusReason);
}

void FarmSavePanel::confirm() {
  // Copied first because cancel clears _pending. The signal goes out last, when the question is
  // already closed, so a handler may open or close this panel freely. With nothing pending no
  // signal is sent.
  const QString action = _pending;
  cancel();
  if (action == QLatin1String("load")) {
    load_requested.emit();
  } else if (action == QLatin1String("new")) {
    new_game_requested.emit();
  } else if (action == QLatin1String("exit")) {
    discard_exit_requested.emit();
  }
}

// Also called with no question open, by the opening, closing and view methods, so it has to be
// harmless then: the layout is queued only if the block was showing. Focus returns to the button
// that asked, provided it can still be seen.
void FarmSavePanel::cancel() {
  const bool was_open = !_confirm_block->isHidden();
  _pending.clear();
  _confirm_block->hide();
  if (was_open) queue_layout();
  trap_focus();
  if (_return_focus && _return_focus->isVisible()) _return_focus->setFocus(Qt::OtherFocusReason);
  _return_focus = nullptr;
}

// ---- the status line, the performance monitor, the language ----

void FarmSavePanel::set_status(const QString& message) {
  _status->setText(message);
  // Remembers whether the line shows the store's standard message. That one can be fetched again
  // in another language, while other messages are kept as they were given.
  _fresh_status = message == qtext(FarmSaveStore::fresh_message());
}

// May be called again with another monitor or with null. The old link is cut first, so a replaced
// monitor no longer changes this panel.
void FarmSavePanel::configure_perf(FarmPerfMonitor* monitor) {
  _monitor = monitor;
  _monitor_link.disconnect();
  if (_monitor)
    _monitor_link = _monitor->enabled_changed.connect([this](bool on) { on_monitor_enabled(on); });
  _copy_performance->setVisible(_monitor && _monitor->enabled());
}

void FarmSavePanel::tap_version() {
  if (!_monitor) return;
  // Counts up to VERSION_TAPS; the tap that reaches it resets the count and flips the monitor.
  // Without a monitor taps are not counted.
  if (++_version_taps < VERSION_TAPS) return;
  _version_taps = 0;
  _monitor->set_enabled(!_monitor->enabled());
}

// Follows the monitor's own signal, so the button and the message are right whoever switched it.
// The new layout and focus chain are needed only while the help is showing, because the button
// there has just appeared or gone.
void FarmSavePanel::on_monitor_enabled(bool on) {
  _version_taps = 0;
  _copy_performance->setVisible(on);
  _help_status->setText(translated(on ? "Medição de desempenho ligada" : "Medição de desempenho desligada"));
  if (help_shown()) {
    queue_layout();
    trap_focus();
  }
}

void FarmSavePanel::copy_performance() {
  // Checked again at the click, as the report is meant for a running measurement.
  if (!_monitor || !_monitor->enabled()) return;
  if (copy_text) copy_text(qtext(_monitor->report_text()));
  _help_status->setText(translated("Medição copiada."));
}

// Renews the texts that were put in directly with setText. The signal comes for other preferences
// too, so an unchanged locale ends here.
void FarmSavePanel::refresh_language() {
  const QString locale = Translation::locale();
  if (locale == _locale) return;
  _locale = locale;
  if (_fresh_status) _status->setText(qtext(FarmSaveStore::fresh_message()));
  _build_info->setText(qtext(FarmBuildInfo::short_line()));
  _version_button->setText(qtext(FarmBuildInfo::version_line()));
  // An open question is translated again from its action id, and the player's pending choice is
  // kept.
  if (const Confirmation* c = confirmation_of(_pending)) {
    _confirm_question->setText(translated(c->question));
    _confirm_button->setText(translated(c->confirm));
  }
}

}  // namespace brotelia
