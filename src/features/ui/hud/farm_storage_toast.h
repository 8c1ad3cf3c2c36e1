#pragma once
// The toast at the top of the screen after an object went into the storage depot: which object, the
// seconds left to undo, and the button "Desfazer". It follows the building rules' undo receipt every
// frame; the main scene answers `undo_requested` with BuildSystem::undo_remove.
#include <QFrame>
#include <vector>

#include "core/signal.h"

class QLabel;
class QPushButton;

namespace brotelia {

class FarmSession;
class FrameDriver;

class FarmStorageToast : public QFrame {
 public:
  static constexpr int TOP = 92;

  // Built hidden under `parent` (the HUD's interface root).
  FarmStorageToast(QWidget* parent, FrameDriver& driver);
  ~FarmStorageToast() override;

  Signal<> undo_requested;

  void configure(FarmSession& session);
  // Follows the undo receipt (also every frame).
  void refresh();

  QLabel* message = nullptr;
  QPushButton* undo_button = nullptr;  // "UndoStoreButton"

 private:
  FrameDriver& _driver;
  FarmSession* _session = nullptr;
  bool _refresh_queued = false;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
