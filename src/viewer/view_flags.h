// The bits of the application state's viewFlags: what the map window shows and which
// commands are open. Recomputed by the main window; read by painting and the pages.
#pragma once

#include <cstdint>

inline constexpr uint32_t VF_LINK_ACTIVE = 0x02;          // a related-map region is tapped
inline constexpr uint32_t VF_CAN_GO_BACK = 0x04;          // the map history holds a map
inline constexpr uint32_t VF_TAP_MARKER = 0x08;           // a marker at the tapped point
inline constexpr uint32_t VF_PLACE_USER_LOCATION = 0x10;  // the next tap places it
inline constexpr uint32_t VF_SHOW_NAV_WINDOW = 0x20;      // the navigation window is drawn
inline constexpr uint32_t VF_SHOW_USER_LOCATIONS = 0x40;  // user locations are drawn
inline constexpr uint32_t VF_ROUTE_MODE = 0x80;           // route menu bar, taps ignored
inline constexpr uint32_t VF_ROUTE_OVERVIEW = 0x100;      // whole route fitted, summary shown
