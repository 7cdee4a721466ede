#pragma once
// The user agreement.

namespace orvu::legal {

inline constexpr char TITLE[] = "用户许可协议与免责声明";

}  // namespace orvu::legal
