#pragma once
// What the interaction controller asks of the 3D world: which placed object, crop or land marker lies
// under a screen point, and where the placement ghost stands. The controller talks to the world only
// through this, so its rules run headless with a scripted world in tests.
#include <QPointF>
#include <string>
#include <vector>

#include "core/ref.h"
#include "features/grid/cell.h"

namespace brotelia {

struct LandArea;
struct PlaceableDefinition;

class InteractionPicks {
 public:
  virtual ~InteractionPicks() = default;

  // False when there is no scenery: no object is picked and placement clicks do nothing.
  virtual bool has_scenery() const = 0;
  // The placed object under the point ("" for none): the one a tap acts on.
  virtual std::string object_at(const QPointF& screen) const = 0;
  // The placed object the hover inspection shows ("" for none).
  virtual std::string inspect_at(const QPointF& screen) const = 0;
  // The shown crop under the point (the centre cell of a giant), INVALID_CELL of FarmGrid for none.
  virtual Cell crop_at(const QPointF& screen) const = 0;

  // False when there are no land markers.
  virtual bool has_offers() const = 0;
  // The purchasable land area whose marker lies under the point, or none.
  virtual Ref<LandArea> offer_at(const QPointF& screen) const = 0;
  virtual void set_offer_hover(const Ref<LandArea>& area) = 0;

  // The ghost of a moved object; an empty id hides the ghost. `valid` colours it.
  virtual void preview(const std::string& id, Cell anchor, int turns, bool valid) = 0;
  // The ghost of a new building or of one restored from storage.
  virtual void preview_build(const Ref<PlaceableDefinition>& definition, Cell anchor, bool valid, int level,
                             int turns) = 0;
  // The objects under the group outline.
  virtual std::vector<std::string> highlighted_ids() const = 0;
};

}  // namespace brotelia
