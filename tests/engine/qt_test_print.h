/*
 * Overloads GoogleTest's PrintTo for three Qt types; they sit in the global namespace, like those
 * types, so that argument-dependent lookup finds them.
 */
#pragma once
// Readable Qt values in test failure messages.
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
inline void PrintTo(const QSize& s, std::ostream* os) {
  *os << s.width() << 'x' << s.height();
}
