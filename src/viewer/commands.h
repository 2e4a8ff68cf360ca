// Command numbers: every menu item, button, key and timer reaches a window as one of
// these. The main window and each screen have one command entry that takes them.
#pragma once

inline constexpr int IDM_OK = 1;  // the title-bar OK and the Enter key of lists
inline constexpr int IDM_OK_BUTTON = 1001;
inline constexpr int IDM_ABOUT = 4003;
inline constexpr int IDM_SELECT_MAP = 4050;
inline constexpr int IDM_DUMMY = 4051;
inline constexpr int IDM_QUIT = 4052;
inline constexpr int IDM_CANCEL = 4057;  // "Close" and "Back" of the screens
inline constexpr int IDM_INFO = 4098;
inline constexpr int IDM_BACK = 4100;
inline constexpr int IDM_FORWARD = 4101;
inline constexpr int IDM_ZOOM_IN = 4102;
inline constexpr int IDM_ZOOM_OUT = 4103;
inline constexpr int IDM_GO = 4107;
inline constexpr int IDM_SEARCH = 4108;
inline constexpr int IDM_BROWSE = 4109;
inline constexpr int IDM_END = 4113;
inline constexpr int IDM_START = 4136;
inline constexpr int IDM_CLOSE = 4168;
inline constexpr int IDM_OPTIONS = 4176;
inline constexpr int IDM_AUTO_LOAD_MAP = 4184;
inline constexpr int IDM_CLEANUP = 4185;
inline constexpr int IDM_USER_LOCATIONS = 4215;
inline constexpr int IDM_MARK_LOCATION = 4216;
inline constexpr int IDM_NEW_LOCATION = 4217;
inline constexpr int IDM_DELETE_LOCATION = 4218;
inline constexpr int IDM_MAIN_MENU = 4230;
inline constexpr int IDM_GOTO = 4233;
inline constexpr int IDM_GPS_SETUP = 4238;
inline constexpr int IDM_GPS_ON = 4239;
inline constexpr int IDM_GPS_OFF = 4240;
inline constexpr int IDM_GPS_UPDATE_MSG = 4241;
inline constexpr int IDM_GPS_LOCATE = 4242;
inline constexpr int IDM_LIVE_INFO = 4243;
inline constexpr int IDM_REFRESH = 4254;
inline constexpr int IDM_INFORMATION = 4255;
inline constexpr int IDM_ROUTE_FORWARD = 4267;
inline constexpr int IDM_ROUTE_BACKWARD = 4268;
inline constexpr int IDM_ROUTE_MODE_CANCEL = 4269;
inline constexpr int IDM_ROUTE = 4270;
inline constexpr int IDM_ALL_ON = 4299;
inline constexpr int IDM_ALL_OFF = 4300;
inline constexpr int IDM_REVERSE = 1091;
// The answers beyond one route.
inline constexpr int IDM_REACH_MAP = 4310;
inline constexpr int IDM_MEETING_PLACE = 4311;
inline constexpr int IDM_ROUTE_OTHER_ANSWER = 4312;

// Timers of the main window.
inline constexpr int kClickTimer = 1;  // 300 ms after a tap
inline constexpr int kGpsTimer = 2;    // polls the receiver
inline constexpr int kWheelTimer = 3;  // the wheel has rested
