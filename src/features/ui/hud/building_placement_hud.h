#pragma once
// What the HUD shows while the player places, restores or moves an object: a paper label that follows
// the placement ghost with the object's name, its cost (or "Grátis"), why it cannot stand where the
// ghost is, how to leave, and a rotate button; and, when a new building is bought, the spend receipts:
// coin and material chips flying from the coin counter to the new building.
//
// The placement itself (ghost, anchor, rotation, committing) belongs to the interaction controller;
// this only reads it, every frame, and calls its rotate_placement.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/buildings/build_system.h"
#include "features/buildings/placeable_definition.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace brotelia {

class FarmSession;
class FrameDriver;
class InteractionController;
class IsometricCamera;
class ModelLibrary;
class PlaceableThumbnailCache;
class PointerGestures;
class TweenSystem;

class BuildingPlacementHUD : public QWidget {
 public:
  static constexpr int LABEL_WIDTH = 260;
  static constexpr int MAX_RECEIPTS = 6;
  static constexpr double FLIGHT_SECONDS = 0.55;
  static constexpr double FADE_SECONDS = 0.15;
  static constexpr double RECEIPT_SECONDS = 0.75;
  static inline const QColor REASON_COLOR{0xad, 0x30, 0x28};

  // A full-size layer over `parent` (the HUD's interface root), transparent to the pointer.
  BuildingPlacementHUD(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~BuildingPlacementHUD() override;

  // The wallet is the HUD's coin counter (the receipts start under it), the dock the hotbar's (the
  // label stays above it); either may be none. Hands the label to the controller so the ghost keeps
  // its anchor while the pointer rests on it.
  void configure(FarmSession& session, InteractionController& controller, IsometricCamera* camera,
                 QWidget* wallet, QWidget* dock);
  // Where the label learns the pointer (none: the pointer never holds the label up).
  void set_gestures(PointerGestures* gestures) { _gestures = gestures; }
  void set_models(ModelLibrary* models) { _models = models; }

  // A placement is under way.
  bool is_preview_active() const;
  // Why the object cannot go at the ghost's anchor and rotation, translated; empty when it can.
  QString reason() const;
  // The refusal of a building rule result as the player reads it, for a definition.
  QString result_text(BuildSystem::PlacementResult result, const Ref<PlaceableDefinition>& definition) const;
  // The spend receipt of a new building (connected to BuildSystem::purchased).
  void show_spend(const std::string& instance_id);

  // One frame of the label: visibility, texts on change, reason, rotate button and position.
  void update_label();

  QWidget* panel = nullptr;  // "PlacementLabel"
  QLabel* title_label = nullptr;
  QWidget* costs = nullptr;
  QLabel* reason_label = nullptr;  // "PlacementReason"
  QLabel* hint = nullptr;
  QPushButton* rotate_button = nullptr;  // "RotateBuilding"
  QWidget* receipts = nullptr;           // "BuildingSpendReceipts"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild_texts(const Ref<PlaceableDefinition>& definition, bool restoring);
  QWidget* chip(QWidget* parent, const std::string& item_id, std::int64_t amount, bool receipt);
  QPixmap picture(const std::string& item_id);
  void place_label();
  bool dialog_open() const;

  FrameDriver& _driver;
  TweenSystem& _tweens;
  FarmSession* _session = nullptr;
  InteractionController* _controller = nullptr;
  IsometricCamera* _camera = nullptr;
  PointerGestures* _gestures = nullptr;
  ModelLibrary* _models = nullptr;
  std::unique_ptr<ModelLibrary> _own_models;  // when none was handed in
  ModelLibrary& models();
  QPointer<QWidget> _wallet;
  QPointer<QWidget> _dock;
  PlaceableThumbnailCache* _thumbnails = nullptr;
  QHBoxLayout* _cost_row = nullptr;
  // What the texts were last built for.
  const PlaceableDefinition* _last_definition = nullptr;
  bool _last_restoring = false;
  bool _last_moving = false;
  QString _last_locale;
  bool _built_once = false;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
