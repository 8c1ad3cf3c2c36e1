#pragma once
// A user folder of the test's own holding the default preferences; the real folder is back at the end.
#include <QTemporaryDir>

#include "engine/user_data_folder.h"
#include "features/ui/farm_preferences.h"

namespace brotelia::ui_test {

struct FreshUserFolder {
  QTemporaryDir tmp;

  FreshUserFolder() {
    UserDataFolder::set_override(tmp.path());
    FarmPreferences::load_settings({}, false);
  }
  ~FreshUserFolder() { UserDataFolder::set_override({}); }
};

}  // namespace brotelia::ui_test
