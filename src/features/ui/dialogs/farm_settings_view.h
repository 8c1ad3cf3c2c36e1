#pragma once
// The settings view of the farm menu: one column of rows that edit the player's preferences (volumes,
// the window focus rule, language, interface size, fullscreen, motion and colours, objectives, offline
// growth, graphics, the phone toggles and the on-device statistics, which it can also export or copy).
// Every change is stored at once, one preference per change. The in-game menu and the start screen's
// options dialog build the same view; the dialog that holds it hides its other views while it shows.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "core/signal.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace brotelia {

class FarmModal;
class LocalTelemetry;

class FarmSettingsView : public QWidget {
 public:
  static constexpr const char* NOTHING_RECORDED =
      "Nada registrado ainda. Ligue a opção acima e jogue um pouco.";
  static constexpr const char* EXPORTED = "Relatório salvo em %s";
  static constexpr const char* EXPORT_FAILED = "Não foi possível salvar o relatório.";
  static constexpr const char* COPIED = "Relatório copiado. Cole no Discord.";
  static constexpr const char* VERSION = "Brotelia %s";

  // Built into `parent` (the dialog's content, usually) with the dialog's makers; hidden until opened.
  // `mobile` chooses the phone rows: no focus row, no frame cap, no export, and the phone toggles.
  FarmSettingsView(FarmModal& dialog, QWidget* parent, bool mobile);
  ~FarmSettingsView() override;

  // The on-device statistics log (may be absent: the toggle still stores the choice).
  LocalTelemetry* telemetry = nullptr;
  // Puts a text on the clipboard; the system clipboard by default.
  std::function<void(const QString&)> copy_text;

  // A graphics list or a phone toggle changed, after storing.
  Signal<> graphics_changed;
  // "Voltar ao menu".
  Signal<> back_requested;

  // Sets every control to the stored preference without storing anything, and empties the status line.
  void refresh();
  // Refreshes, then shows the view. The dialog then rebuilds its focus ring and focuses `focus_target`.
  void open();
  // "Language".
  QWidget* focus_target() const;
  bool mobile() const { return _mobile; }
  // The usable width of the dialog's content in unscaled units, from its own layout step
  // (`adapt_layout` of FarmModal): narrow widths put each label above its control.
  void adapt_layout(double width);
  static constexpr double NARROW_WIDTH = 430.0;
  // Writes again the texts that are filled in (the version label, the list choices).
  void refresh_language();
  // "Brotelia %s" with the game version ("dev" when none is configured).
  static QString version_text();

 private:
  struct Worded {
    QPointer<QObject> control;
    QByteArray property;
    QString source;
  };
  struct Choice {
    QComboBox* list = nullptr;
    std::vector<const char*> texts;
  };

  QWidget* row(const QString& text, QWidget* control, bool label_above = false);
  QComboBox* option_list(const QString& name, const std::vector<const char*>& texts);
  QPushButton* toggle(const QString& name, const QString& text, int min_height = 0);
  void add_volume(const char* bus, const QString& text);
  void add_graphics(const char* key, const QString& text, const std::vector<const char*>& texts);
  void word(QObject* control, const char* property, const QString& source);
  void set_status(const QString& text);
  bool log_empty() const;
  void export_report();
  void copy_report();
  void on_language_change();

  FarmModal& _dialog;
  bool _mobile;
  QLabel* _status = nullptr;
  QLabel* _version = nullptr;
  std::map<QString, QSlider*> _sliders;
  std::map<QString, QLabel*> _percents;
  std::map<QString, Choice> _choices;  // by control name
  std::map<QString, QPushButton*> _toggles;
  std::vector<Worded> _worded;
  std::vector<QBoxLayout*> _rows;  // the label-and-control rows
  QString _locale;
  ScopedConnection _preferences;
};

}  // namespace brotelia
