#pragma once

#include "foundation/uWindowMessage.h"

// Messages between the settings and home screens and the main window. Included by .cpp files
// only, so that the main window's own list can stand beside it.
namespace ScreenMessage {
inline constexpr int ConfigChanged = WM_USER + 0x02;       // shop configuration saved, design changed
inline constexpr int ChildClosed = WM_USER + 0x03;         // a screen opened by name went
inline constexpr int GridMouseUp = WM_USER + 0x07;         // a grid's mouse-up handled after the click
inline constexpr int PrintFormChanged = WM_USER + 0x0F;    // print layout saved
inline constexpr int JobLogChanged = WM_USER + 0x10;       // a customer job-log row was written
inline constexpr int RssReceived = WM_USER + 0x12;         // answer of a notice feed
inline constexpr int UserListChanged = WM_USER + 0x1E;     // users added or renamed
inline constexpr int NotificationReceived = WM_USER + 0x20; // answer of the notification request
}
