#pragma once

#include "foundation/uMainWindowTarget.h" // UM_JOB_LOG_CHANGED, which the core posts
#include "foundation/uWindowMessage.h"

// The window messages between the screens, the main window and the web requests' answers.
inline constexpr int UM_CONFIG_CHANGED = WM_USER + 0x02;         // 0x402
inline constexpr int UM_CHILD_CLOSED = WM_USER + 0x03;           // 0x403
inline constexpr int UM_CHILD_REMOVE = WM_USER + 0x04;           // 0x404, a message tile was deleted on screen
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
inline constexpr int UM_TEMPLATE_CHOSEN = WM_USER + 0x11;        // 0x411, a message template tile was clicked
inline constexpr int UM_RSS_RECEIVED = WM_USER + 0x12;           // 0x412, answer of a notice feed
// Answers of the message service, each carrying its request record.
inline constexpr int UM_MSG_POINT_COST_RECEIVED = WM_USER + 0x16; // 0x416, point balance and prices
inline constexpr int UM_CALLBACK_CERT_REQUESTED = WM_USER + 0x17; // 0x417, sender-number code requested
inline constexpr int UM_CALLBACK_CERT_CHECKED = WM_USER + 0x18;   // 0x418, sender-number code checked
inline constexpr int UM_MSG_HIST_COUNT_RECEIVED = WM_USER + 0x19; // 0x419, messages per day
inline constexpr int UM_MSG_HIST_PAGE_RECEIVED = WM_USER + 0x1A;  // 0x41A, one day's messages
inline constexpr int UM_MSG_HIST_CANCELLED = WM_USER + 0x1B;      // 0x41B, reserved messages cancelled
inline constexpr int UM_DB_BACKUP_SENT = WM_USER + 0x1C;         // 0x41C, never posted: the upload waits
inline constexpr int UM_MSG_SENT = WM_USER + 0x1D;                // 0x41D, messages posted
inline constexpr int UM_USER_LIST_CHANGED = WM_USER + 0x1E;      // 0x41E
inline constexpr int UM_EVENTS_CHANGED = WM_USER + 0x1F;         // 0x41F, to the laundry host forms
inline constexpr int UM_NOTIFICATION_RECEIVED = WM_USER + 0x20;  // 0x420, answer of the notification request
