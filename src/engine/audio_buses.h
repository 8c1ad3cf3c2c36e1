#pragma once
// The mixer's buses as data: a name, a level in decibels and a mute switch each, "Master" always first.
// Sound output reads the gain of a voice's bus from here; the preferences write the levels.
#include <QString>
#include <vector>

#include "core/signal.h"

namespace brotelia {

class AudioBuses {
 public:
  static constexpr const char* MASTER = "Master";
  // The level of a bus turned all the way down.
  static constexpr double SILENT_DB = -80.0;

  AudioBuses();
  // The game's one mixer.
  static AudioBuses& shared();

  int bus_count() const { return static_cast<int>(_buses.size()); }
  // Index of the bus of that name, or -1.
  int find(const QString& name) const;
  // Appends a bus with that name at 0 dB, unmuted; an existing name gives the existing bus.
  int add_bus(const QString& name);
  QString name(int index) const;
  double volume_db(int index) const;
  bool muted(int index) const;
  // Out-of-range indices are ignored; a level below SILENT_DB (or NaN) is taken as SILENT_DB.
  void set_volume_db(int index, double db);
  void set_muted(int index, bool muted);
  // The bus a bus sends to (the master bus by default; -1 for the master itself). A send that would
  // close a loop, or names no bus, is refused.
  int output(int index) const;
  bool set_output(int index, int target);
  // The linear gain a voice on the bus plays at: its bus and every bus it sends to down to the master,
  // together; 0 when any of them is muted.
  double effective_gain(int index) const;
  // Back to the master bus alone (tests and a fresh start).
  void reset();

  // The slider curve: a player volume from 0 to 1 squared, in decibels (20·log10(v²)); SILENT_DB at 0
  // or below, and never quieter than SILENT_DB.
  static double volume_to_db(double volume);
  static double db_to_gain(double db);

  Signal<int> bus_changed;  // the index of a bus whose level or mute changed, or that was added

 private:
  struct Bus {
    QString name;
    double db = 0.0;
    bool muted = false;
    int output = 0;
  };
  bool valid(int index) const { return index >= 0 && index < bus_count(); }
  std::vector<Bus> _buses;
};

}  // namespace brotelia
