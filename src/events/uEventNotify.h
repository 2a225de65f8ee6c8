#pragma once

// After an event was saved, ended, restarted or deleted: the main window counts the running
// events again and every laundry screen reloads the events it prices by, so a reception never
// applies an event that has ended.
void NotifyEventsChanged();
