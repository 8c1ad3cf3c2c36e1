#pragma once
// The interaction controller's view of the real 3D world: the scenery's object boxes, the crop view's
// crop boxes and the land markers, all hit by the camera ray through a screen point.
#include "features/interaction/interaction_picks.h"

namespace brotelia {

class InteractionController;

class ScenePicks : public InteractionPicks {
 public:
  // Reads the controller's scenery, crops, offers and camera rig on every call, so it follows them as
  // the composition root sets them.
  explicit ScenePicks(const InteractionController& controller) : _controller(controller) {}

  bool has_scenery() const override;
  std::string object_at(const QPointF& screen) const override;
  std::string inspect_at(const QPointF& screen) const override;
  Cell crop_at(const QPointF& screen) const override;
  bool has_offers() const override;
  Ref<LandArea> offer_at(const QPointF& screen) const override;
  void set_offer_hover(const Ref<LandArea>& area) override;
  void preview(const std::string& id, Cell anchor, int turns, bool valid) override;
  void preview_build(const Ref<PlaceableDefinition>& definition, Cell anchor, bool valid, int level,
                     int turns) override;
  std::vector<std::string> highlighted_ids() const override;

 private:
  const InteractionController& _controller;
};

}  // namespace brotelia
