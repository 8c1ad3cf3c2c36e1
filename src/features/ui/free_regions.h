#pragma once
// The room a HUD part may take on screen: what is left of an area once the other parts are taken out.
#include <QRect>
#include <vector>

namespace brotelia {

// The parts of `area` that none of `obstacles` touches, as overlapping rectangles each as large as it
// goes; a part lying inside another is dropped.
std::vector<QRect> free_regions(QRect area, const std::vector<QRect>& obstacles);

}  // namespace brotelia
