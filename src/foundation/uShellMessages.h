#pragma once

#include "foundation/uMainWindowTarget.h" // UM_JOB_LOG_CHANGED, which the core posts
#include "foundation/uWindowMessage.h"

// The window messages between the screens, the main window and the web requests' answers.
inline constexpr int UM_CONFIG_CHANGED = WM_USER + 0x02;         // 0x402
inline constexpr int UM_CHILD_CLOSED = WM_USER + 0x03;           // 0x403
inline constexpr int UM_GRID_CELL_CLICK = WM_USER + 0x06;        // 0x406, a goods dialog's cell click after the click
inline constexpr int UM_GRID_MOUSE_UP = WM_USER + 0x07;          // 0x407, a grid's mouse-up after the click
inline constexpr int UM_CUSTOMER_CHANGED = WM_USER + 0x08;       // 0x408, wParam: customer Id
inline constexpr int UM_USER_CHANGED = WM_USER + 0x09;           // 0x409, to every screen
inline constexpr int UM_CUSTOMER_SEARCH = WM_USER + 0x0A;        // 0x40A
inline constexpr int UM_DELIVERY_COUNT_REFRESH = WM_USER + 0x0B; // 0x40B
inline constexpr int UM_EVENT_COUNT_REFRESH = WM_USER + 0x0C;    // 0x40C
inline constexpr int UM_RELEASE_COUNT_REFRESH = WM_USER + 0x0D;  // 0x40D
inline constexpr int UM_CALLER_ID_RESTART = WM_USER + 0x0E;      // 0x40E
inline constexpr int UM_PRINT_FORM_CHANGED = WM_USER + 0x0F;     // 0x40F
inline constexpr int UM_RSS_RECEIVED = WM_USER + 0x12;           // 0x412, answer of a notice feed
inline constexpr int UM_DB_BACKUP_SENT = WM_USER + 0x1C;         // 0x41C, never posted: the upload waits
inline constexpr int UM_USER_LIST_CHANGED = WM_USER + 0x1E;      // 0x41E
inline constexpr int UM_NOTIFICATION_RECEIVED = WM_USER + 0x20;  // 0x420, answer of the notification request
