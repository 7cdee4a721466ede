#pragma once
// The product's font family and its stand-ins on systems that lack it.

namespace orvu::appinfo {

// The family every window and exported picture asks for.
inline constexpr char UI_FONT_FAMILY[] = "Microsoft YaHei UI";

// Maps UI_FONT_FAMILY to the installed CJK fonts (Noto Sans CJK SC,
// WenQuanYi, ...) so Chinese text renders. Safe to call more than once.
void register_font_substitutions();

}  // namespace orvu::appinfo
