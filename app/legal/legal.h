#pragma once
// The user agreement and disclaimer, in a Markdown form for display and a
// plain form as its fallback.

#include <string>
#include <utility>
#include <vector>

namespace orvu::legal {

inline constexpr char TITLE[] = "用户许可协议与免责声明";
inline constexpr char EFFECTIVE_DATE[] = "2026年9月23日";
inline constexpr char AGREEMENT_VERSION[] = "1.1";
extern const char* const NOTICE;

using Section = std::pair<std::string, std::vector<std::string>>;
// The 13 sections, their slots filled.
const std::vector<Section>& SECTIONS();

std::vector<std::string> head_lines();
std::string markdown();
std::string plain_text();
// Every "**" removed, left to right without overlap.
std::string _strip(const std::string& s);
std::string _app_id();
// "用户许可协议与免责声明 v1.1（2026年9月23日）".
std::string brief();

}  // namespace orvu::legal
