#pragma once
// The start screen's column over the slowly turning island: the title, the play button ("Começar", or
// "Continuar" with a save), "Opções", "Créditos", "Discord", the privacy link when one is set, "Sair"
// (not on phones) and the version line. Nothing but entering the farm closes it: Esc, the shade and a
// touch beside the column leave it open. In landscape the column moves left and the screen reports the
// area to its right, in which the island is framed. It owns the preferences-only farm menu ("Opções")
// and the credits; both are made beside it, on its parent.
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "core/signal.h"
#include "features/ui/farm_modal.h"
#include "features/ui/menu/farm_credits_panel.h"
#include "features/ui/menu/farm_save_panel.h"

class QLabel;
class QPushButton;

namespace brotelia {

class FarmStartMenu : public FarmModal {
 public:
  static constexpr const char* DISCORD_URL = "https://discord.gg/brotelia";
  static constexpr const char* LOGO_PATH = "ui/logo.png";
  static constexpr int WIDTH = 480;
  static constexpr int BUTTON_HEIGHT = 64;
  static constexpr double SHADE_ALPHA = 0.28;
  // The column's distance from the left edge in landscape, as a share of the width; the gap between
  // the column and the framed farm; the share of the width the farm may reach.
  static constexpr double LANDSCAPE_LEFT = 0.07;
  static constexpr int FARM_GAP = 32;
  static constexpr double FARM_RIGHT = 0.96;

  // `mobile`: phone (no "Sair", phone layout of the options).
  FarmStartMenu(QWidget* parent, FrameDriver& driver, TweenSystem& tweens, bool mobile);
  ~FarmStartMenu() override;

  std::function<void(const QString&)> open_url;
  // Where the logo picture is looked for; no title picture when the file is missing.
  QString logo_file;

  Signal<> play_requested;
  Signal<> quit_requested;
  Signal<bool, QRect> framing_changed;

  bool mobile() const { return _mobile; }
  QPushButton* play_button = nullptr;  // "StartPlay"
  QPushButton* quit_button = nullptr;  // "StartQuit"
  FarmSavePanel* options() const { return _options.data(); }
  FarmCreditsPanel* credits() const { return _credits.data(); }
  // The landscape gradient; shown exactly in landscape.
  QWidget* landscape_shade() const { return _landscape_shade; }
  // The latest framing reported.
  bool landscape() const { return _landscape; }
  QRect farm_rect() const { return _farm_rect; }

  void present(bool has_save);
  void enter_farm();
  // Does nothing: only entering the farm closes the start screen.
  void close_shop() override;
  void focus_first() override;
  void resize_panel() override;

 private:
  void build_column();
  QPushButton* column_button(const QString& name, const QString& text, std::function<void()> action);
  void make_dialogs();
  void refresh_language();

  TweenSystem& _tweens;
  bool _mobile = false;
  bool _landscape = false;
  QRect _farm_rect;
  QPointer<FarmSavePanel> _options;
  QPointer<FarmCreditsPanel> _credits;
  QWidget* _landscape_shade = nullptr;
  QLabel* _version = nullptr;
  QString _locale;
  ScopedConnection _language_link;
};

}  // namespace brotelia
