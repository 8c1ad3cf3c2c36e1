#pragma once
// The land offer card: names the lot the player picked in the world, its size and what buying it may
// reveal, says why it cannot be bought yet and carries the buy button. The lot is always looked up
// again from the HUD's `purchase_cell`, so the card never shows a stale lot.
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "core/ref.h"
#include "features/expansion/expansion_system.h"

class QBoxLayout;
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
  // The card's size at `width` (wider only for a word that cannot wrap): its buttons side by side when
  // they fit on one line, else one above the other, and the height its wrapped text then needs.
  QSize fitted_size(int width);
  // Whether the open card's size no longer matches its text and its controls' least sizes (the scale
  // and the touch sizes change them after a refresh): the HUD then lays out again.
  bool needs_fitting();
  // Puts the card at x 20, `width` wide, at the free top nearest `preferred` and at least `bottom`
  // above the screen's bottom edge; false (and the card untouched) when no top keeps it `gap` clear
  // of `obstacles`.
  bool place(int width, int preferred, int highest, const std::vector<QRect>& obstacles, int gap = 12,
             int bottom = 20);
  // The top nearest `preferred`, within [highest, lowest], at which `card` (its x and size) keeps
  // `gap` away from every obstacle; none when the obstacles leave no such room.
  static std::optional<int> free_top(QRect card, int preferred, int highest, int lowest,
                                     const std::vector<QRect>& obstacles, int gap = 12);
  // The player's text for a purchase result (translated and filled in).
  QString expansion_reason(ExpansionSystem::Result result) const;

 private:
  QBoxLayout* _buttons = nullptr;
};

}  // namespace brotelia
