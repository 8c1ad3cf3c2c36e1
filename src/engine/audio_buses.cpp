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
  _buses.push_back(Bus{QLatin1String(MASTER), 0.0, false});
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
  _buses.push_back(Bus{name, 0.0, false});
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

double AudioBuses::effective_gain(int index) const {
  if (!valid(index) || muted(index) || muted(0)) return 0.0;
  double gain = db_to_gain(volume_db(index));
  if (index != 0) gain *= db_to_gain(volume_db(0));
  return gain;
}

double AudioBuses::volume_to_db(double volume) {
  if (!(volume > 0.0)) return SILENT_DB;
  return std::max(SILENT_DB, 20.0 * std::log10(volume * volume));
}

double AudioBuses::db_to_gain(double db) {
  if (!(db > SILENT_DB)) return 0.0;
  return std::pow(10.0, db / 20.0);
}

}  // namespace brotelia
