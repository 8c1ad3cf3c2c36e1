/*
 * Sorts the arguments into two lists in one pass, keeping their order and dropping the separator.
 */
#include "engine/command_line.h"

#include <QCoreApplication>

namespace brotelia {

CommandLine::CommandLine(const QStringList& arguments) {
  if (arguments.isEmpty()) return;
  _program = arguments.front();
  bool user = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // For "app -a -- b -- c" the user list becomes "b", "--", "c".
    if (!user && a == QLatin1String(SEPARATOR)) {
      user = true;
      continue;
    }
    (user ? _user : _platform).push_back(a);
  }
}

CommandLine CommandLine::from_application() {
  return CommandLine(QCoreApplication::arguments());
}

}  // namespace brotelia
