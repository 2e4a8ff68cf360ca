// The frame every HTML page of the application has: a small font, no top margin.
#pragma once

inline constexpr char16_t kPageStyle[] =
    u"<style> body {margin-top: 0px; margin-left: 2px}</style>";
inline constexpr char16_t kPageBody[] = u"<body topmargin=0 leftmargin=2>";
inline constexpr char16_t kPageFont[] = u"<font size=2>";
inline constexpr char16_t kPageEnd[] = u"</font></body>";
