#pragma once
// The command line split in two: what the platform and toolkit take (before a lone "--") and what is
// meant for the game itself (after it). Only the first lone "--" splits; a later one is a user argument.
#include <QStringList>

namespace brotelia {

class CommandLine {
 public:
  static constexpr const char* SEPARATOR = "--";

  // The whole argument list, the program first (as main's argv).
  explicit CommandLine(const QStringList& arguments);
  // The running application's arguments.
  static CommandLine from_application();

  const QString& program() const { return _program; }
  const QStringList& platform_arguments() const { return _platform; }
  const QStringList& user_arguments() const { return _user; }

 private:
  QString _program;
  QStringList _platform;
  QStringList _user;
};

}  // namespace brotelia
