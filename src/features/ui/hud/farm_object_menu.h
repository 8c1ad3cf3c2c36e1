#pragma once
// The small paper menu beside a picked object: its name, four icon buttons (open its dialog, move it,
// store it in the depot, upgrade it) and the upgrade's cost. It only emits requests; the main scene
// turns them into interaction-controller and building-rule calls, and the controller's
// object_context_changed comes back as show_object.
#include <QFrame>
#include <QPointer>
#include <string>
#include <vector>

#include "core/signal.h"

class QLabel;
class QPushButton;

namespace brotelia {

class FarmScenery;
class FarmSession;
class FrameDriver;
class IsometricCamera;

class FarmObjectMenu : public QFrame {
 public:
  static constexpr const char* STORE_NOTICE = "Guardar não reembolsa moedas ou materiais.";

  // Built hidden under `parent` (the HUD's interface root).
  FarmObjectMenu(QWidget* parent, FrameDriver& driver);
  ~FarmObjectMenu() override;

  Signal<const std::string&> open_requested;
  Signal<const std::string&> move_requested;
  Signal<const std::string&> store_requested;
  Signal<const std::string&> upgrade_requested;
  Signal<> close_requested;

  // The camera and the scenery place the menu beside the object; either may be none (then it stays put).
  void configure(FarmSession& session, IsometricCamera* camera, FarmScenery* scenery);
  // Shows the object (empty: closes).
  void show_object(const std::string& instance_id);
  void refresh();
  // The upgrade's cost as the menu writes it (translated; empty when fully upgraded).
  QString cost_text() const;
  // Pins the menu beside its object (every frame while shown).
  void pin();
  // The "clear_selection" action: closes the menu when it is shown; true when used.
  bool cancel_action();

  const std::string& instance_id() const { return _instance_id; }

  QLabel* title_label = nullptr;
  QPushButton* close_button = nullptr;    // "CloseObjectMenu"
  QPushButton* open_button = nullptr;     // "ContextOpen"
  QPushButton* move_button = nullptr;     // "ContextMove"
  QPushButton* store_button = nullptr;    // "ContextStore"
  QPushButton* upgrade_button = nullptr;  // "ContextUpgrade"
  QLabel* cost_label = nullptr;
  QLabel* store_notice = nullptr;  // "StoreNotice"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void apply_input_mode();
  // The smallest size that shows every line at the current width.
  void shrink();
  void queue_refresh();
  void focus_first_action();
  bool dialog_open() const;

  FrameDriver& _driver;
  FarmSession* _session = nullptr;
  IsometricCamera* _camera = nullptr;
  FarmScenery* _scenery = nullptr;
  std::string _instance_id;
  bool _refresh_queued = false;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
