#pragma once
// Characters of a label as the user sees them: one entry per Unicode code
// point, so a surrogate pair is never cut in two.

#include <QString>
#include <QStringList>

namespace orvu::mainwin {

inline QStringList text_chars(const QString& s) {
  QStringList out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size();) {
    const qsizetype n = (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    out << s.mid(i, n);
    i += n;
  }
  return out;
}

}  // namespace orvu::mainwin
