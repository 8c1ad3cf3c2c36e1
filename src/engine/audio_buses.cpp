/*
 * Holds a tree of buses in a flat list, where each bus names its target by index and the master at
 * index 0 ends every path. Volume, mute and routing setters emit bus_changed only on a real
 * change. A voice's gain comes from walking the outputs up to the master.
 */
#include "engine/audio_buses.h"

#include <algorithm>
#include <cmath>

namespace brotelia {

AudioBuses::AudioBuses() {
  reset();
}

AudioBuses& AudioBuses::shared() {
  static AudioBuses buses;
  return buses;
}

void AudioBuses::reset() {
  _buses.clear();
  // Output -1 is what stops the walks in set_output and effective_gain.
  _buses.push_back(Bus{QLatin1String(MASTER), 0.0, false, -1});
}

int AudioBuses::find(const QString& name) const {
  for (int i = 0; i < bus_count(); ++i) {
    if (_buses[static_cast<std::size_t>(i)].name == name) return i;
  }
  return -1;
}

int AudioBuses::add_bus(const QString& name) {
  int existing = find(name);
  if (existing >= 0) return existing;
  _buses.push_back(Bus{name, 0.0, false, 0});
  int index = bus_count() - 1;
  bus_changed.emit(index);
  return index;
}

QString AudioBuses::name(int index) const {
  return valid(index) ? _buses[static_cast<std::size_t>(index)].name : QString();
}

double AudioBuses::volume_db(int index) const {
  return valid(index) ? _buses[static_cast<std::size_t>(index)].db : SILENT_DB;
}

bool AudioBuses::muted(int index) const {
  return valid(index) && _buses[static_cast<std::size_t>(index)].muted;
}

void AudioBuses::set_volume_db(int index, double db) {
  if (!valid(index)) return;
  // Written as a negated comparison so that NaN, which fails every comparison, also lands on
  // SILENT_DB.
  if (!(db >= SILENT_DB)) db = SILENT_DB;
  Bus& bus = _buses[static_cast<std::size_t>(index)];
  if (bus.db == db) return;
  bus.db = db;
  bus_changed.emit(index);
}

void AudioBuses::set_muted(int index, bool muted) {
  if (!valid(index)) return;
  Bus& bus = _buses[static_cast<std::size_t>(index)];
  if (bus.muted == muted) return;
  bus.muted = muted;
  bus_changed.emit(index);
}

int AudioBuses::output(int index) const {
  return valid(index) ? _buses[static_cast<std::size_t>(index)].output : -1;
}

bool AudioBuses::set_output(int index, int target) {
  if (!valid(index) || index == 0 || !valid(target)) return false;
  // Follows the target's own path to the master: if bus 2 already sends to 1, sending 1 to 2 meets
  // 1 again and is refused. A bus sent to itself fails on the first hop.
  for (int hop = target; hop >= 0; hop = output(hop)) {
    if (hop == index) return false;
  }
  Bus& bus = _buses[static_cast<std::size_t>(index)];
  if (bus.output != target) {
    bus.output = target;
    bus_changed.emit(index);
  }
  return true;
}

double AudioBuses::effective_gain(int index) const {
  if (!valid(index)) return 0.0;
  double gain = 1.0;
  // Sends never loop (set_output refuses), so the walk ends at the master.
  for (int hop = index; hop >= 0; hop = output(hop)) {
    if (muted(hop)) return 0.0;
    // Multiplying linear gains equals adding decibels: two buses at -20 dB give 0.1 * 0.1 = 0.01.
    gain *= db_to_gain(volume_db(hop));
  }
  return gain;
}

double AudioBuses::volume_to_db(double volume) {
  if (!(volume > 0.0)) return SILENT_DB;
  // A volume of 0.5 gives about -12 dB; 0.005 would give about -92 dB and is held at -80.
  return std::max(SILENT_DB, 20.0 * std::log10(volume * volume));
}

double AudioBuses::db_to_gain(double db) {
  // The floor itself maps to true silence, not to the 0.0001 the formula would give.
  if (!(db > SILENT_DB)) return 0.0;
  return std::pow(10.0, db / 20.0);
}

}  // namespace brotelia
