#pragma once
// The land offer card: names the lot the player picked in the world, its size and what buying it may
// reveal, says why it cannot be bought yet and carries the buy button. The lot is always looked up
// again from the HUD's `purchase_cell`, so the card never shows a stale lot.
#include <QObject>
#include <QString>

#include "core/ref.h"
#include "features/expansion/expansion_system.h"

class QWidget;

namespace brotelia {

class FarmHUD;
struct LandArea;

class HudLandOffer : public QObject {
 public:
  static constexpr int WIDTH = 245;

  explicit HudLandOffer(FarmHUD& hud);

  FarmHUD& hud;

  // The card (hidden) with its details, buy button and "Cancelar", into `root`.
  void build(QWidget* root);
  void open_offer(const Ref<LandArea>& area);
  void close_offer();
  // Redraws the card for the lot at the HUD's purchase cell, or hides it.
  void refresh_purchase();
  // The buy button: buys the lot, closes the card on success, else reports why.
  void purchase_land();
  // Every frame: the card's height follows its text and its controls' least sizes.
  void keep_fitted();
  // The player's text for a purchase result (translated and filled in).
  QString expansion_reason(ExpansionSystem::Result result) const;
};

}  // namespace brotelia
