#pragma once
// Key texts as the console delivers them: one character for a key that produces one, or
// character 0 followed by the PC keyboard scan code for any other key.

#include <string>
#include <string_view>

namespace maskfield::key {

// The key text of the extended key with `scan_code`; whether `k` is one; and its scan code.
inline std::string Extended(unsigned char scan_code) {
  return std::string{'\0', char(scan_code)};
}
inline bool IsExtended(std::string_view k) {
  return k.size() == 2 && k[0] == '\0';
}
inline unsigned char ScanCode(std::string_view k) {
  return static_cast<unsigned char>(k[1]);
}

namespace scan {
inline constexpr unsigned char kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                               kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

inline const std::string Enter = "\r";
inline const std::string Tab = "\t";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string CtrlE = "\x05";
inline const std::string Home = Extended(scan::kHome);
inline const std::string Up = Extended(scan::kUp);
inline const std::string PgUp = Extended(scan::kPgUp);
inline const std::string Left = Extended(scan::kLeft);
inline const std::string Right = Extended(scan::kRight);
inline const std::string End = Extended(scan::kEnd);
inline const std::string Down = Extended(scan::kDown);
inline const std::string PgDn = Extended(scan::kPgDn);
inline const std::string Ins = Extended(scan::kIns);
inline const std::string Del = Extended(scan::kDel);

}  // namespace maskfield::key
