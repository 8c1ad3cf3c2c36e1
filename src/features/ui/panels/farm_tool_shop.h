#pragma once
// The "Ferramentas" tab of the shop: one card per tool with its level, the working area now beside the
// area after the next upgrade, the next level's cost and one button that buys a tool not owned yet,
// upgrades an owned one, or reads "Nível máximo" at the top. The button calls the tool upgrade rules;
// the outcome is reported as a sound cue key.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/tools/tool_definition.h"

class QGridLayout;

namespace brotelia {

class AreaPatternView;
class ContentRegistry;
class EconomySystem;
class InventorySystem;
class ToolTierBadge;
class ToolUpgradeSystem;

class FarmToolShop : public QScrollArea {
 public:
  // The purpose line of a tool not owned yet, by action.
  static const std::map<std::string, const char*, std::less<>> PURPOSES;

  explicit FarmToolShop(QWidget* parent = nullptr);
  ~FarmToolShop() override;

  // "buy" after a successful purchase or upgrade, "denied" when the rules refused.
  Signal<const std::string&> purchase_feedback;
  // A press on a refused button: the reason (already translated), for the dialog's message line.
  Signal<const std::string&> refused;

  struct Card {
    Ref<ToolDefinition> tool;
    QWidget* frame = nullptr;
    QLabel* title = nullptr;
    QLabel* icon = nullptr;
    QLabel* details = nullptr;
    QPushButton* button = nullptr;
    ToolTierBadge* badge = nullptr;
    AreaPatternView* current_area = nullptr;
    QLabel* arrow = nullptr;
    AreaPatternView* next_area = nullptr;
  };

  void configure(ToolUpgradeSystem& system, const ContentRegistry& registry, InventorySystem& inventory,
                 EconomySystem& economy);
  void refresh();
  void adapt_layout(double width, bool compact);

  const std::vector<Card>& cards() const { return _cards; }
  const Card* card(std::string_view tool_id) const;
  int columns() const { return _columns; }

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press(const Ref<ToolDefinition>& tool);
  void place_cards();

  ToolUpgradeSystem* _system = nullptr;
  const ContentRegistry* _registry = nullptr;
  InventorySystem* _inventory = nullptr;
  QWidget* _body = nullptr;
  QGridLayout* _grid = nullptr;
  int _columns = 3;
  std::vector<Card> _cards;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
