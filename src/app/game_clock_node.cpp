/*
 * Passes frame durations to the clock; time arriving while processing is off is dropped.
 */
#include "app/game_clock_node.h"

namespace brotelia {

GameClockNode::GameClockNode(QObject* parent) : QObject(parent), _clock(_time) {
  setObjectName(QString::fromLatin1(NAME));
}

void GameClockNode::frame(double real_seconds) {
  if (_processing) _clock.accumulate_frame(real_seconds);
}

}  // namespace brotelia
