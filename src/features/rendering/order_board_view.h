#pragma once
// The order boards on the island: one card per active order, a bell that rings every few seconds while
// some order can be delivered, and a celebration of every delivery (coins, the reward labels, a ring
// and a bounce) that waits while the orders dialog is open.
#include <QMatrix4x4>
#include <QVector3D>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/node.h"

class QImage;

namespace brotelia {

class FarmModal;
class FarmScenery;
class FarmSession;
class GameClock;
class MeshNode;
class TweenSystem;

class OrderBoardView : public Node {
 public:
  static constexpr std::array<const char*, 3> CARDS = {"Card_01_Cream", "Card_02_Blue", "Card_03_Pink"};
  static constexpr float RING_EVERY = 2.6f;
  static constexpr float RING_TIME = 0.7f;
  static constexpr float RING_ANGLE = 0.35f;
  static constexpr float BURST_DELAY = 0.4f;
  static constexpr float BURST_SECONDS = 1.6f;
  static constexpr const char* COIN = "assets/ui/coin.png";
  static constexpr const char* REPUTATION_TEXT = "+1 reputação";

  explicit OrderBoardView(std::string name = "OrderBoardView");
  ~OrderBoardView() override;

  FarmSession* session = nullptr;
  FarmScenery* scenery = nullptr;
  const GameClock* clock = nullptr;
  // The orders dialog; celebrations wait while it is open. May be null (nothing waits).
  const FarmModal* panel = nullptr;
  // Real-time animations of the bursts; without it the bursts show nothing.
  TweenSystem* tweens = nullptr;
  bool reduced_motion = false;

  void refresh();
  void refresh_cards();
  void on_completed(const Json& order);
  void on_panel_visibility();
  void ring();
  // Every frame: the bell.
  void advance(float delta);

  bool can_deliver() const { return _deliverable; }
  bool is_ringing() const { return _swing >= 0.0f; }
  std::vector<std::string> board_ids() const;
  int visible_cards(const std::string& id) const;
  int pending_celebrations() const { return int(_pending.size()); }
  float swing_angle() const;

  static std::shared_ptr<const QImage> coin_image();
  // Coins thrown for a reward: none without coins, else coins / 40 within 3..7.
  static int coin_count(std::int64_t reward_coins);

 private:
  // Held weakly: the scenery may rebuild a board's model before the next refresh.
  struct Bell {
    std::weak_ptr<Node> node;
    QMatrix4x4 rest;
    QVector3D pivot;
  };
  bool panel_open() const;
  void celebrate();
  void burst(const Json& order, const std::string& board, float delay);
  void apply_swing();

  std::map<std::string, std::weak_ptr<Node>> _boards;
  std::map<std::string, Bell> _bells;
  bool _deliverable = false;
  float _idle = 0.0f;
  float _swing = -1.0f;
  std::vector<Json> _pending;
};

}  // namespace brotelia
