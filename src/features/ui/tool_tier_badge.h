#pragma once
// The small Roman-numeral badge in the bottom-right corner of a tool button: the tool's upgrade tier.
// Tiers 0 and 1 show nothing.
#include <QString>
#include <array>

#include "features/ui/outline_label.h"

namespace brotelia {

class ToolTierBadge : public OutlineLabel {
 public:
  static constexpr std::array<const char*, 7> NUMERALS = {"", "", "II", "III", "IV", "V", "VI"};
  static QString numeral(int level);
  // A hidden badge named "TierBadge" kept at the parent's bottom-right corner.
  static ToolTierBadge* attach(QWidget* parent, int font_size = 12);
  void show_level(int level);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ToolTierBadge(QWidget* parent);
  void place();
};

}  // namespace brotelia
