#pragma once

// Whether this installation may put programs and controls into its library folder (lib/), as
// the caller-ID settings do before they install the telecom operator's control. The folder is
// made when missing; true when a file can be created in it.
bool HasAdminRights();
