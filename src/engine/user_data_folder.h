#pragma once
// The per-user data folder: preferences, saves, logs and statistics live here. On Linux it is the XDG
// data folder ("$XDG_DATA_HOME/Brotelia", else "~/.local/share/Brotelia"), the same place the save
// store falls back to by itself. Tests point it at a temporary folder.
#include <QString>

namespace brotelia {

class UserDataFolder {
 public:
  UserDataFolder() = delete;
  static constexpr const char* FOLDER_NAME = "Brotelia";

  static QString path();
  // A file or folder below it ("saves/farm_v1.json"); never outside it.
  static QString file(const QString& relative);
  // Creates the folder with its parents; false when that failed.
  static bool ensure();
  // Replaces the folder for the rest of the process; an empty path restores the platform's.
  static void set_override(const QString& path);
};

}  // namespace brotelia
