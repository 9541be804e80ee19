// The numbers of the windows' controls and resources, as the window templates give them.
#pragma once

// Resources.
inline constexpr int IDR_MAINFRAME = 128;       // the application icon
inline constexpr int IDB_APPROACH_12NM = 137;   // the three 12-mile starts
inline constexpr int IDB_APPROACH_RUNWAY = 138; // the runway and the straight-in starts
inline constexpr const char* IDS_ABOUTBOX = "&About Vrek1...";

// Standard commands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDC_STATIC = -1;

// Main window.
inline constexpr int IDC_RUNWAY = 1002;
inline constexpr int IDC_PATTERN_4NM = 1003;
inline constexpr int IDC_PATTERN_8NM = 1005;
inline constexpr int IDC_PATTERN_12NM = 1007;
inline constexpr int IDC_REPORT_LIST = 1010;
inline constexpr int IDC_AUTOMATIC_SAVE = 1011;
inline constexpr int IDC_PATTERN_12NM_LEFT = 1014;
inline constexpr int IDC_PATTERN_12NM_RIGHT = 1015;
inline constexpr int IDC_SET_POSITION = 1017;
inline constexpr int IDC_STATUS = 1018;
inline constexpr int IDC_TEST = 1019;
inline constexpr int IDC_SAVE_REPORT = 1020;
inline constexpr int IDC_METAR = 1021;
inline constexpr int IDC_SET_WEATHER = 1022;
inline constexpr int IDC_LOAD_METAR = 1023;
inline constexpr int IDC_METAR_LINK = 1024;
inline constexpr int IDC_AIRPORT = 1025;
inline constexpr int IDC_AIRPORT_LINK = 1026;
inline constexpr int IDC_ABOUT = 1027;

// Checklist.
inline constexpr int IDC_ILS_FREQUENCY = 1018;
