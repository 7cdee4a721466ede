#pragma once
// Fit-out rules and placement geometry shared by the editor and the whole-house fit-out.

namespace orvu::autogen {}  // namespace orvu::autogen
