#include "appinfo/fonts.h"

#include <QFont>
#include <QStringList>

namespace orvu::appinfo {

void register_font_substitutions() {
  static const bool done = [] {
    QFont::insertSubstitutions(QString::fromUtf8(UI_FONT_FAMILY),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
                                QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei"),
                                QStringLiteral("WenQuanYi Zen Hei")});
    return true;
  }();
  (void)done;
}

}  // namespace orvu::appinfo
