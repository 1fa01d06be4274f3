// Numeric ids of the program's texts (the same ids in every language module).
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsPasswordIncorrect = 32817;
inline constexpr int kIdsEnterProjectPassword = 33177;
inline constexpr int kIdsPathTooLong = 36788;

} // namespace vantrel::platform
