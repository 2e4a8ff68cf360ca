// The words mivo-tool prints when the system lets it down, beside each command's own.
#pragma once

namespace tool {

// To standard error: standard output itself is what failed.
inline constexpr char kOutputFailed[] = "mivo-tool: cannot write the output: ";
// "FOLDER" followed by one of these, for `maps`.
inline constexpr char kNoSuchFolder[] = ": no such folder";
inline constexpr char kNotAFolder[] = ": not a folder";
// Followed by the system's reason, for a standard input that cannot be read (a folder).
inline constexpr char kInputFailed[] = "cannot read the input: ";

}  // namespace tool
