#pragma once
// Which branch the counter shows and sells for, and the stored layout mode.
#include "branches/branch.h"

#include <QString>
#include <optional>

namespace PosBranch {
// The first branch whose id or branch code is `activeBranchId`; else the first branch ("all"
// lands here); else the built-in "Main Retail Store" (BR-MAIN).
Branch chipBranch(const BranchList& branches, const QString& activeBranchId);
Branch builtInBranch();
} // namespace PosBranch

namespace PosMode {
inline constexpr const char* kKey = "default_pos_mode";
// The stored mode when it is exactly "Touch" or "Keyboard"; nothing otherwise (also when the
// store cannot be read).
std::optional<QString> stored();
// Writes the mode, even when unchanged; a failure of the store is ignored.
void store(const QString& mode);
} // namespace PosMode
