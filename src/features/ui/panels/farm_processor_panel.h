#pragma once
// The dialog "Processamento" of one placed processing building: its recipes with their inputs, outputs
// and batch time, the building's serial queue with the progress of each batch, and "Coletar" for a
// batch that waits because the barn had no room. Every button calls the processing rules directly and
// is disabled whenever they would refuse. The dialog redraws itself every frame while it shows, and on
// every change of the barn or of what can be queued; times are real seconds at the clock's speed.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <map>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/ui/farm_modal.h"

namespace brotelia {

class FarmSession;
class GameClock;
struct RecipeDefinition;

class FarmProcessorPanel : public FarmModal {
 public:
  static constexpr int PREFERRED_WIDTH = 700;
  static constexpr int MIN_SCROLL_HEIGHT = 300;

  FarmProcessorPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmProcessorPanel() override;

  struct RecipeRow {
    Ref<RecipeDefinition> recipe;
    QWidget* card = nullptr;
    QLabel* details = nullptr;
    QPushButton* button = nullptr;  // "Enqueue_" + recipe id
  };
  struct QueueRow {
    QLabel* label = nullptr;
    QProgressBar* bar = nullptr;
  };

  // Must come before the first opening; a second call replaces the first.
  void configure(FarmSession& session, GameClock& clock);
  // Shows the placed building `id`; nothing for an id that is not a placed object.
  void open_instance(const std::string& id);
  // The building shown ("" before the first opening).
  const std::string& instance_id() const { return _instance_id; }
  void redraw();
  void adapt_layout(double width, bool compact) override;

  QLabel* heading() const { return _heading; }
  QLabel* production_status() const { return _production_status; }
  QLabel* status_line() const { return _status; }
  QPushButton* collect_button() const { return _collect; }
  const std::map<std::string, RecipeRow>& recipe_rows() const { return _recipe_rows; }
  const std::vector<QueueRow>& queue_rows() const { return _queue_rows; }

  // "Farinha ×2, Ovo ×1 (mín. Prata)" for the inputs of a recipe; "Sem insumos" when there are none.
  std::string inputs_text(const RecipeDefinition& recipe) const;
  std::string outputs_text(const RecipeDefinition& recipe) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild_recipes();

  FarmSession* _session = nullptr;
  GameClock* _clock = nullptr;
  std::string _instance_id;
  QLabel* _heading = nullptr;
  QLabel* _production_status = nullptr;
  QScrollArea* _scroll = nullptr;
  QWidget* _recipe_box = nullptr;
  QWidget* _queue_box = nullptr;
  QLabel* _status = nullptr;
  QPushButton* _collect = nullptr;
  std::map<std::string, RecipeRow> _recipe_rows;
  std::vector<std::string> _recipe_order;
  std::vector<QueueRow> _queue_rows;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
