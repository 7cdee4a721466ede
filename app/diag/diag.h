#pragma once
// Plan diagnostics: findings about a plan and the marks that show them.

namespace orvu::diag {}  // namespace orvu::diag
