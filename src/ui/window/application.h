// The program's names: the application name keys its data folder (recovery copies), the
// display name is what the desktop shows.
#pragma once

namespace korvalin {

// Call before the application object is created.
void nameApplication();

}  // namespace korvalin
