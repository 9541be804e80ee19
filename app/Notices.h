// The notices that the link thread and the logbook post to the main window. Notice 0: the
// status text has changed; notice 1: a graded landing, carried by copy; notice 2: the logbook
// cannot be kept; notice 3: the logbook has stored a landing (posted to the debrief's launcher).
#pragma once

inline constexpr int kNoticeStatus = 0;
inline constexpr int kNoticeReport = 1;
inline constexpr int kNoticeLogbook = 2;
inline constexpr int kNoticeLandingStored = 3;
