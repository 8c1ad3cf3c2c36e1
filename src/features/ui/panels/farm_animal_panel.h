#pragma once
// The dialog "Abrigo" of one placed animal shelter: buying animals of the species that live there, the
// shared feeder and the barn's feed beside it, and what every animal is doing. Every button calls the
// animal rules directly and is disabled whenever they would refuse. The dialog redraws itself every
// frame while it shows, and on every change of the animals, the barn or the wallet; times are real
// seconds at the clock's speed.
#include <QLabel>
#include <QPushButton>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/signal.h"
#include "features/ui/farm_modal.h"

namespace brotelia {

class FarmSession;
class GameClock;
struct AnimalDefinition;
struct ItemDefinition;

class FarmAnimalPanel : public FarmModal {
 public:
  static constexpr int PREFERRED_WIDTH = 640;
  // The feed units each feed button moves.
  static constexpr std::array<int, 2> FEED_STEPS = {1, 5};

  FarmAnimalPanel(QWidget* parent, FrameDriver& driver, TweenSystem& tweens);
  ~FarmAnimalPanel() override;

  struct BuyRow {
    Ref<AnimalDefinition> animal;
    QWidget* row = nullptr;
    QLabel* reason = nullptr;
    QPushButton* button = nullptr;  // "BuyAnimal_" + animal id
  };
  struct FeedRow {
    Ref<ItemDefinition> item;
    QWidget* row = nullptr;
    QLabel* label = nullptr;
    std::vector<QPushButton*> buttons;  // "Feed_<item>_<units>", one per FEED_STEPS entry
  };

  // Must come before the first opening; a second call replaces the first.
  void configure(FarmSession& session, GameClock& clock);
  // Shows the placed shelter `id`; nothing for an id that is not a shelter standing on the island.
  void open_instance(const std::string& id);
  // The shelter shown ("" before the first opening).
  const std::string& instance_id() const { return _instance_id; }
  void redraw();

  QLabel* heading() const { return _heading; }
  QLabel* production_status() const { return _production_status; }
  QLabel* balance_label() const { return _balance; }
  QLabel* feeder_line() const { return _feeder; }
  QLabel* animal_list() const { return _animal_list; }
  QLabel* status_line() const { return _status; }
  const std::vector<BuyRow>& buy_rows() const { return _buy_rows; }
  const std::vector<FeedRow>& feed_rows() const { return _feed_rows; }

 private:
  bool is_placed_shelter(const std::string& id) const;
  void rebuild_rows();

  FarmSession* _session = nullptr;
  GameClock* _clock = nullptr;
  std::string _instance_id;
  QLabel* _heading = nullptr;
  QLabel* _production_status = nullptr;
  QLabel* _balance = nullptr;
  QWidget* _buy_box = nullptr;
  QLabel* _animal_list = nullptr;
  QLabel* _feeder = nullptr;
  QWidget* _feed_box = nullptr;
  QLabel* _status = nullptr;
  std::vector<BuyRow> _buy_rows;
  std::vector<FeedRow> _feed_rows;
  std::vector<ScopedConnection> _links;
};

}  // namespace brotelia
